/*
 * Reads the direct children of a folder with their kinds, and turns raw name bytes into text that
 * juce::String can hold. listFolder() filters what readFolder() returns. Outside Windows,
 * readFolder() walks the directory itself and passes names through readableName(), which decodes
 * strict UTF-8 and falls back to Latin-1. On Windows the listing comes from JUCE and its entries
 * are marked reachable.
 */
#include "files/FolderListing.h"

#if !defined(_WIN32)
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace
{
// Well-formed UTF-8 without NUL, overlong forms or surrogates: exactly what
// juce::String reads back byte for byte. (JUCE's own check lets overlong
// forms through, and "\xC0\x80" reads as a NUL.)
bool isStrictUtf8(const char* text, size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < size)
    {
        const unsigned char lead = bytes[i];
        size_t extra = 0;
        unsigned char low = 0x80, high = 0xBF; // range of the first continuation byte
        if (lead == 0)
            return false;
        // Leads from 0x80 to 0xC1 match no branch and are refused: continuation bytes cannot lead,
        // and 0xC0 and 0xC1 could only spell overlong forms.
        if (lead < 0x80)
            extra = 0;
        else if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            extra = 2;
            // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F
            // would be a surrogate (ED A0 80 is U+D800).
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            extra = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            // F4 8F BF BF is U+10FFFF, the last code point, so a higher second byte is refused.
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        else
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if (i + k >= size)
                return false;
            const unsigned char c = bytes[i + k];
            if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF))
                return false;
        }
        i += extra + 1;
    }
    return true;
}
} // namespace

juce::String readableName(const char* bytes, size_t size)
{
    if (isStrictUtf8(bytes, size))
        return juce::String::fromUTF8(bytes, (int)size);
    juce::String latin1;
    // A Latin-1 byte takes at most two bytes in UTF-8: 0xE9 becomes C3 A9.
    latin1.preallocateBytes(size * 2);
    for (size_t i = 0; i < size; ++i)
        latin1 += juce::String::charToString((juce::juce_wchar)(unsigned char)bytes[i]);
    return latin1;
}

std::vector<FolderEntry> readFolder(const juce::File& folder, bool ignoreHidden)
{
    std::vector<FolderEntry> entries;
#if defined(_WIN32)
    const int flags =
        juce::File::findFilesAndDirectories | (ignoreHidden ? juce::File::ignoreHiddenFiles : 0);
    for (const auto& child : folder.findChildFiles(flags, false, "*"))
        entries.push_back({child, child.isDirectory(), true});
#else
    DIR* dir = ::opendir(folder.getFullPathName().toRawUTF8());
    if (dir == nullptr)
        return entries;
    // The descriptor belongs to dir and closedir() closes it, so it must not be closed separately.
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir))
    {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (ignoreHidden && name[0] == '.')
            continue;
        // Kinds other than those tested below keep the defaults: not a folder, reachable.
        FolderEntry read;
        if (entry->d_type == DT_DIR)
            read.isFolder = true;
        else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
        {
            // The one question about this entry, relative to the folder.
            struct stat info;
            const bool found = ::fstatat(dirFd, name, &info, 0) == 0;
            // info is filled in only when the call succeeds, so found has to be tested first.
            read.isFolder = found && S_ISDIR(info.st_mode);
            read.reachable = found;
        }
        const size_t length = std::strlen(name);
        read.reachable = read.reachable && isStrictUtf8(name, length);
        read.file = folder.getChildFile(readableName(name, length));
        entries.push_back(std::move(read));
    }
    ::closedir(dir);
#endif
    return entries;
}

juce::Array<juce::File> listFolder(const juce::File& folder, int whatToLookFor, bool ignoreHidden)
{
    // Hidden entries are governed by ignoreHidden alone; other bits of whatToLookFor have no
    // effect here.
    const bool wantFiles = (whatToLookFor & juce::File::findFiles) != 0;
    const bool wantFolders = (whatToLookFor & juce::File::findDirectories) != 0;
    juce::Array<juce::File> children;
    for (auto& entry : readFolder(folder, ignoreHidden))
        if (entry.isFolder ? wantFolders : wantFiles)
            children.add(std::move(entry.file));
    return children;
}
