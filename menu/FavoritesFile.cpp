/*
 * Keeps favourite folders in a text file, one path per line, that several processes may change.
 * load remembers what it read as the base; save reads the file again under a lock and applies only
 * the removals and additions made since that base, so entries added elsewhere survive. Call load
 * first, since without a base no removal is noticed. Lines whose bytes the text conversion alters
 * are remembered in m_rawLines, and bytesOf gives those bytes back for writing and for stat.
 */
#include "FavoritesFile.h"

#include "FolderListing.h"
#include "SafeFileReplace.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace
{
// Lines are compared byte for byte: two folders may differ only by case, or
// only in bytes that are not valid UTF-8.
bool sameBytes(const juce::String& a, const juce::String& b)
{
    return std::strcmp(a.toRawUTF8(), b.toRawUTF8()) == 0;
}

int indexOf(const juce::StringArray& list, const juce::String& path)
{
    for (int i = 0; i < list.size(); ++i)
        if (sameBytes(list[i], path))
            return i;
    return -1;
}
} // namespace

FavoritesFile::FavoritesFile(const juce::File& file) : m_file(file) {}

juce::StringArray FavoritesFile::read()
{
    juce::StringArray paths;
    juce::MemoryBlock bytes;
    if (!m_file.existsAsFile() || !m_file.loadFileAsData(bytes))
        return paths;
    const char* data = static_cast<const char*>(bytes.getData());
    const size_t size = bytes.getSize();
    size_t start = 0;
    while (start < size)
    {
        const void* newline = std::memchr(data + start, '\n', size - start);
        size_t end = newline != nullptr ? (size_t)(static_cast<const char*>(newline) - data) : size;
        const size_t next = end + 1;
        // Drops the CR of a CR LF line end. The first test keeps an empty line from looking at the
        // byte before its start.
        if (end > start && data[end - 1] == '\r')
            --end;
        const juce::String line = readableName(data + start, end - start);
        // When the readable text differs from the file's bytes, the bytes are kept so that save
        // can write the line back unchanged.
        if (line.toStdString() != std::string(data + start, end - start))
            m_rawLines[line] = std::string(data + start, end - start);
        if (line.containsNonWhitespaceChars())
            paths.add(line);
        start = next;
    }
    return paths;
}

juce::StringArray FavoritesFile::load()
{
    m_base = read();
    return m_base;
}

juce::StringArray FavoritesFile::save(const juce::StringArray& favourites)
{
    juce::InterProcessLock lock(SafeFileReplace::lockNameFor(m_file));
    // Waits at most 3000 ms. The save goes on either way, so the result records whether the lock
    // has to be released.
    const bool locked = lock.enter(3000);
    juce::StringArray merged = read();
    // With base A, B, favourites A, C and a file now holding A, B, D, this loop removes B and the
    // next adds C, giving A, D, C.
    for (const auto& path : m_base)
        if (indexOf(favourites, path) < 0)
        {
            const int i = indexOf(merged, path);
            if (i >= 0)
                merged.remove(i);
        }
    for (const auto& path : favourites)
        if (canHold(path) && indexOf(merged, path) < 0)
            merged.add(path);

    juce::MemoryOutputStream text;
    for (int i = 0; i < merged.size(); ++i)
    {
        if (i > 0)
            text.writeByte('\n');
        const std::string bytes = bytesOf(merged[i]);
        text.write(bytes.data(), bytes.size());
    }
    const bool written =
        SafeFileReplace::replaceWithData(m_file, text.getData(), text.getDataSize());
    if (locked)
        lock.exit();
    // The base stays as it was, so a later save works out the same changes again.
    if (!written)
        return favourites;
    m_base = merged;
    return merged;
}

bool FavoritesFile::canHold(const juce::String& path)
{
    // A line break would split the path in two at the next read, and read skips blank lines.
    return path.containsNonWhitespaceChars() && !path.containsChar('\n') &&
           !path.containsChar('\r');
}

std::string FavoritesFile::bytesOf(const juce::String& path) const
{
    const auto raw = m_rawLines.find(path);
    return raw != m_rawLines.end() ? raw->second : path.toStdString();
}

bool FavoritesFile::isKnownMissing(const juce::String& path) const
{
#if defined(_WIN32)
    return !juce::File(path).exists();
#else
    struct stat info;
    if (::stat(bytesOf(path).c_str(), &info) == 0)
        return false;
    // Only these errors prove absence. Others, such as a denied permission, leave the question
    // open and give false.
    return errno == ENOENT || errno == ENOTDIR;
#endif
}
