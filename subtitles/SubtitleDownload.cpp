#include "SubtitleDownload.h"

#include "ZipEntrySorter.h"
#include "files/MediaFiles.h"

#include <iostream>
#include <map>

namespace
{
bool startsWithBytes(const juce::MemoryBlock& body, const char* prefix)
{
    const size_t length = strlen(prefix);
    return body.getSize() >= length && memcmp(body.getData(), prefix, length) == 0;
}

juce::String suggestedExtension(const juce::MemoryBlock& body)
{
    if (startsWithBytes(body, "PK\x03\x04"))
        return ".zip";
    if (startsWithBytes(body, "[Script Info]") ||
        startsWithBytes(body, "\xEF\xBB\xBF[Script Info]"))
        return ".ass";
    return ".srt";
}

bool isUsableFolder(const juce::File& folder)
{
    return folder.isDirectory() && folder.hasWriteAccess();
}

// The subtitle extensions for ranking an archive: every one but "txt", then "txt".
std::vector<std::set<juce::String>> rankingSets()
{
    std::set<juce::String> subtitles = subtitleExtensions();
    subtitles.erase("txt");
    return {subtitles, {"txt"}};
}

juce::File writePlainFile(const juce::MemoryBlock& body, const juce::String& fileName,
                          const juce::File& folder)
{
    const juce::File target = folder.getChildFile(fileName);
    if (!target.isAChildOf(folder) || target.isSymbolicLink())
    {
        std::cerr << "Moravio: not writing a download through " << target.getFullPathName() << "\n";
        return {};
    }
    juce::FileOutputStream out(target, 16384);
    if (out.failedToOpen() || !out.setPosition(0) || out.truncate().failed())
    {
        std::cerr << "Moravio: could not write " << target.getFullPathName() << "\n";
        return {};
    }
    if (!out.write(body.getData(), body.getSize()))
        return {};
    out.flush();
    return body.getSize() > 0 ? target : juce::File();
}

juce::File unpackArchive(juce::ZipFile& zip, const juce::File& folder)
{
    std::map<const juce::ZipFile::ZipEntry*, int> indexOf;
    juce::Array<const juce::ZipFile::ZipEntry*> sorted;
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        indexOf[zip.getEntry(i)] = i;
        sorted.add(zip.getEntry(i));
    }
    const ZipEntrySorter sorter(rankingSets());
    sorted.sort(sorter);

    std::vector<int> chosen;
    if (sorter.rank(*sorted.getFirst()) < 2)
        chosen.push_back(indexOf[sorted.getFirst()]);
    else
        for (int i = 0; i < zip.getNumEntries(); ++i)
            chosen.push_back(i);

    juce::File extracted;
    int count = 0;
    for (const int index : chosen)
    {
        const auto& entry = *zip.getEntry(index);
        if (!isSafeArchiveEntry(entry))
        {
            std::cerr << "Moravio: skipped an archive entry outside its folder or not named in "
                         "UTF-8\n";
            continue;
        }
        const juce::File target = folder.getChildFile(entry.filename.replaceCharacter('\\', '/'));
        const juce::Result result = zip.uncompressEntry(index, folder, false);
        if (result.failed() || !target.isAChildOf(folder))
            continue;
        extracted = target;
        ++count;
    }
    return count == 1 ? extracted : juce::File();
}
} // namespace

juce::String safeFileName(const juce::String& raw, const juce::MemoryBlock& body)
{
    juce::String name =
        raw.fromLastOccurrenceOf("/", false, false).fromLastOccurrenceOf("\\", false, false);
    juce::String printable;
    for (auto p = name.getCharPointer(); !p.isEmpty(); ++p)
        if (*p >= 0x20 && *p != 0x7F)
            printable += *p;
    name = juce::File::createLegalFileName(printable);
    while (name.isNotEmpty() && (name[0] == '.' || name[0] == ' '))
        name = name.substring(1);
    while (name.isNotEmpty() && (name.getLastCharacter() == '.' || name.getLastCharacter() == ' '))
        name = name.dropLastCharacters(1);
    if (name.isEmpty())
        name = "subtitle" + suggestedExtension(body);
    return name;
}

juce::String downloadFileName(const juce::String& address, const juce::StringPairArray& headers,
                              const juce::MemoryBlock& body)
{
    const juce::String path =
        address.upToFirstOccurrenceOf("?", false, false).upToFirstOccurrenceOf("#", false, false);
    juce::String name = path.fromLastOccurrenceOf("/", false, false);
    for (int i = 0; i < headers.size(); ++i)
    {
        const juce::String value = headers.getAllValues()[i];
        if (!headers.getAllKeys()[i].equalsIgnoreCase("Content-Disposition"))
            continue;
        // Several headers of one name arrive joined with ","; each is looked at.
        for (const auto& one : juce::StringArray::fromTokens(value, ",", "\""))
            if (one.trimStart().startsWith("attachment"))
                name = one.fromLastOccurrenceOf("=", false, false)
                           .trimCharactersAtStart("\" ")
                           .trimCharactersAtEnd("\" ");
    }
    return safeFileName(name, body);
}

juce::File downloadFolder(const juce::String& lastOpenPath, const juce::File& media)
{
    if (juce::File::isAbsolutePath(lastOpenPath) && isUsableFolder(juce::File(lastOpenPath)))
        return juce::File(lastOpenPath);
    if (media != juce::File() && isUsableFolder(media.getParentDirectory()))
        return media.getParentDirectory();
    return juce::File::getCurrentWorkingDirectory();
}

bool isSafeArchiveEntry(const juce::ZipFile::ZipEntry& entry)
{
    if (!ZipEntrySorter::hasReadableName(entry))
        return false;
    const juce::String path = entry.filename.replaceCharacter('\\', '/');
    if (entry.isSymbolicLink || path.isEmpty() || path.startsWithChar('/'))
        return false;
    if (path.length() >= 2 && juce::CharacterFunctions::isLetter(path[0]) && path[1] == ':')
        return false;
    for (const auto& part : juce::StringArray::fromTokens(path, "/", ""))
        if (part == "..")
            return false;
    return true;
}

juce::File storeSubtitle(const juce::MemoryBlock& body, const juce::String& fileName,
                         const juce::File& folder)
{
    if (body.isEmpty())
        return {};
    juce::MemoryInputStream in(body, false);
    juce::ZipFile zip(in);
    if (zip.getNumEntries() > 0)
        return unpackArchive(zip, folder);
    return writePlainFile(body, fileName, folder);
}
