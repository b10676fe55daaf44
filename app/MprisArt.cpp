#include "MprisArt.h"

#include "files/FolderListing.h"
#include "files/RunningProcess.h"
#include "frontpage/ImageCatalog.h"

#include <iostream>
#include <unistd.h>

namespace
{
const juce::String artPrefix = ".moravio-art.";

// The pid in a picture's name (".moravio-art.<pid>.<n>.png"), or 0.
int pidInName(const juce::String& name)
{
    if (!name.startsWith(artPrefix) || !name.endsWith(".png"))
        return 0;
    const juce::String pid =
        name.substring(artPrefix.length()).upToFirstOccurrenceOf(".", false, false);
    return pid.isNotEmpty() && pid.containsOnly("0123456789") && pid.length() < 10
               ? pid.getIntValue()
               : 0;
}
} // namespace

MprisArt::MprisArt(juce::File folder) : m_folder(std::move(folder))
{
    removeLeftovers();
}

int MprisArt::removeLeftovers() const
{
    int removed = 0;
    for (const FolderEntry& entry : readFolder(m_folder, false))
    {
        const int pid = pidInName(entry.file.getFileName());
        if (pid > 0 && pid != (int)getpid() && entry.reachable && !entry.isFolder &&
            !entry.file.isSymbolicLink() && !isProcessRunning(pid) && entry.file.deleteFile())
            ++removed;
    }
    return removed;
}

MprisArt::~MprisArt()
{
    forget();
}

void MprisArt::forget()
{
    if (m_file != juce::File())
        m_file.deleteFile();
    m_file = juce::File();
    m_url.clear();
}

std::string MprisArt::urlFor(const std::string& path, ImageCatalog& catalog)
{
    if (path == m_path)
        return m_url;
    forget();
    m_path = path;
    if (path.empty() || !juce::File::isAbsolutePath(juce::String::fromUTF8(path.c_str())))
        return {};
    const juce::Image picture = catalog.get(juce::File(juce::String::fromUTF8(path.c_str())));
    if (!picture.isValid())
        return {};
    const juce::File file = m_folder.getChildFile(artPrefix + juce::String(getpid()) + "." +
                                                  juce::String(++m_turn) + ".png");
    juce::PNGImageFormat png;
    bool written = false;
    {
        juce::FileOutputStream out(file);
        written = out.openedOk() && out.truncate().wasOk() && png.writeImageToStream(picture, out);
        out.flush();
        written = written && out.getStatus().wasOk();
    }
    if (!written)
    {
        file.deleteFile();
        std::cerr << "Moravio: the playing item's picture could not be written for the desktop ("
                  << file.getFullPathName() << ")\n";
        return {};
    }
    m_file = file;
    m_url = juce::URL(file).toString(false).toStdString();
    return m_url;
}
