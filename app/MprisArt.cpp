#include "MprisArt.h"

#include "frontpage/ImageCatalog.h"

#include <iostream>
#include <unistd.h>

MprisArt::MprisArt(juce::File folder) : m_folder(std::move(folder)) {}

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
    const juce::File file = m_folder.getChildFile(".moravio-art." + juce::String(getpid()) + "." +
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
