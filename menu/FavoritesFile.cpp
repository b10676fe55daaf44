#include "FavoritesFile.h"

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

juce::StringArray FavoritesFile::read() const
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
        if (end > start && data[end - 1] == '\r')
            --end;
        // A byte range keeps its bytes, valid UTF-8 or not.
        const juce::String line(juce::CharPointer_UTF8(data + start),
                                juce::CharPointer_UTF8(data + end));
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
    const bool locked = lock.enter(3000);
    juce::StringArray merged = read();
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
        const char* bytes = merged[i].toRawUTF8();
        text.write(bytes, std::strlen(bytes));
    }
    const bool written =
        SafeFileReplace::replaceWithData(m_file, text.getData(), text.getDataSize());
    if (locked)
        lock.exit();
    if (!written)
        return favourites;
    m_base = merged;
    return merged;
}

bool FavoritesFile::canHold(const juce::String& path)
{
    return path.containsNonWhitespaceChars() && !path.containsChar('\n') &&
           !path.containsChar('\r');
}

bool FavoritesFile::isKnownMissing(const juce::File& folder)
{
#if defined(_WIN32)
    return !folder.exists();
#else
    struct stat info;
    if (::stat(folder.getFullPathName().toRawUTF8(), &info) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
#endif
}
