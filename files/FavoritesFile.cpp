#include "files/FavoritesFile.h"

#include "files/FolderListing.h"
#include "files/SafeFileReplace.h"
#include "files/StoredFileLock.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sys/stat.h>

namespace
{
const int lockTimeoutMs = 3000;

// Lines are compared byte for byte: two folders may differ only by case, or
// only in bytes that are not valid UTF-8.
bool sameBytes(const juce::String& a, const juce::String& b)
{
    return std::strcmp(a.toRawUTF8(), b.toRawUTF8()) == 0;
}

// (MemoryBlock's own comparison hands memcmp the null data of an empty block.)
bool sameBytes(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() &&
           (a.getSize() == 0 || std::memcmp(a.getData(), b.getData(), a.getSize()) == 0);
}

int indexOf(const juce::StringArray& list, const juce::String& path)
{
    for (int i = 0; i < list.size(); ++i)
        if (sameBytes(list[i], path))
            return i;
    return -1;
}
} // namespace

FavoritesFile::FavoritesFile(const juce::File& file) : m_file(file)
{
    // Left by a player killed while saving.
    SafeFileReplace::removeLeftovers(m_file);
    SafeFileReplace::removeLeftovers(badCopy());
}

juce::File FavoritesFile::badCopy() const
{
    return m_file.getSiblingFile(m_file.getFileName() + ".bad");
}

juce::StringArray FavoritesFile::parse(const juce::MemoryBlock& bytes)
{
    juce::StringArray paths;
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
        const juce::String line = readableName(data + start, end - start);
        if (line.toStdString() != std::string(data + start, end - start))
            m_rawLines[line] = std::string(data + start, end - start);
        if (line.containsNonWhitespaceChars())
            paths.add(line);
        start = next;
    }
    return paths;
}

FavoritesFile::Disk FavoritesFile::readDisk(juce::MemoryBlock& bytes) const
{
    bytes.reset();
    const bool read = m_file.existsAsFile() && m_file.loadFileAsData(bytes);
    if (read && sameBytes(bytes, m_baseBytes))
        return Disk::readable;
    // (An emptied list is written as a blank line: an empty file is not one.)
    if (!read || bytes.getSize() == 0)
        return Disk::absent;
    const char* data = static_cast<const char*>(bytes.getData());
    const size_t size = bytes.getSize();
    // A path holds no zero byte, and every favourite is a full path.
    if (std::memchr(data, '\0', size) != nullptr)
        return Disk::bad;
    for (size_t start = 0; start < size;)
    {
        const void* newline = std::memchr(data + start, '\n', size - start);
        const size_t end =
            newline != nullptr ? (size_t)(static_cast<const char*>(newline) - data) : size;
        const std::string line(data + start, end - start);
        const size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line[0] != '/' && line[0] != '~')
            return Disk::bad;
        start = end + 1;
    }
    // What was read or written before, cut inside a line.
    const char* base = static_cast<const char*>(m_baseBytes.getData());
    if (size < m_baseBytes.getSize() && std::memcmp(base, data, size) == 0 && base[size] != '\n' &&
        base[size] != '\r')
        return Disk::bad;
    return Disk::readable;
}

juce::StringArray FavoritesFile::load()
{
    m_baseBytes.reset();
    if (m_file.existsAsFile())
        m_file.loadFileAsData(m_baseBytes);
    m_base = parse(m_baseBytes);
    return m_base;
}

juce::StringArray FavoritesFile::merge(const juce::StringArray& favourites)
{
    juce::MemoryBlock bytes;
    const Disk disk = readDisk(bytes);
    juce::StringArray merged;
    if (disk == Disk::readable)
    {
        // What the disk holds, with this player's own changes since its last
        // read or write: what it removed goes, what it added is appended.
        merged = parse(bytes);
        for (const auto& path : m_base)
            if (indexOf(favourites, path) < 0)
            {
                const int i = indexOf(merged, path);
                if (i >= 0)
                    merged.remove(i);
            }
        for (const auto& path : favourites)
            if (indexOf(m_base, path) < 0 && indexOf(merged, path) < 0)
                merged.add(path);
    }
    else
    {
        // Nothing readable from another player: this player's list whole.
        if (disk == Disk::bad)
        {
            SafeFileReplace::replaceWithData(badCopy(), bytes.getData(), bytes.getSize());
            std::cerr << "Moravio: " << m_file.getFullPathName()
                      << " is not a readable favourites file; a copy is kept as "
                      << badCopy().getFileName() << "\n";
        }
        merged = favourites;
    }
    juce::StringArray held;
    for (const auto& path : merged)
        if (canHold(path))
            held.add(path);
    return held;
}

juce::StringArray FavoritesFile::save(const juce::StringArray& favourites)
{
    // Skipped: the base stays, so the next save merges this one's changes.
    StoredFileLock lock(m_file);
    if (lock.acquire(lockTimeoutMs) != StoredFileLock::Result::locked)
        return favourites;
    const juce::StringArray merged = merge(favourites);
    juce::MemoryOutputStream text;
    for (int i = 0; i < merged.size(); ++i)
    {
        if (i > 0)
            text.writeByte('\n');
        const std::string bytes = bytesOf(merged[i]);
        text.write(bytes.data(), bytes.size());
    }
    if (merged.isEmpty())
        text.writeByte('\n');
    if (!SafeFileReplace::replaceWithData(m_file, text.getData(), text.getDataSize()))
        return favourites;
    m_base = merged;
    m_baseBytes = text.getMemoryBlock();
    return merged;
}

bool FavoritesFile::canHold(const juce::String& path)
{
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
    return errno == ENOENT || errno == ENOTDIR;
#endif
}
