#include "ImageCatalogCache.h"

#include "CacheIndexReader.h"
#include "SafeImageDecoder.h"
#include "files/SafeFileReplace.h"
#include "files/StoredFileLock.h"

#include <algorithm>
#include <iostream>

namespace
{
class StreamSource : public CacheByteSource
{
public:
    explicit StreamSource(juce::InputStream& in) : m_in(in) {}
    size_t read(void* destination, size_t count) override
    {
        // One call delivers at most 1 << 20 = 1,048,576 bytes, which keeps the cast to int in
        // range. Larger requests get a short count; 0 means end or error.
        const int n = m_in.read(destination, (int)std::min<size_t>(count, 1 << 20));
        return n > 0 ? (size_t)n : 0;
    }

private:
    juce::InputStream& m_in;
};

// A JPEG stream starts with SOI and ends with EOI.
bool looksLikeJpeg(const juce::MemoryBlock& bytes)
{
    const auto* b = static_cast<const unsigned char*>(bytes.getData());
    const size_t n = bytes.getSize();
    // Four bytes are the least that can hold both two-byte markers without overlap.
    return n >= 4 && b[0] == 0xFF && b[1] == 0xD8 && b[n - 2] == 0xFF && b[n - 1] == 0xD9;
}

// Saves take the lock on the message thread when the player closes, so the
// wait is as short as the settings' saves.
const int lockTimeoutMs = 3000;
} // namespace

ImageCatalogCache::ImageCatalogCache(const juce::File& file)
    : m_file(file), m_clock([] { return juce::Time::currentTimeMillis(); })
{
    // Left by a player killed while saving.
    SafeFileReplace::removeLeftovers(m_file);
    loadCacheIndex();
}

void ImageCatalogCache::setClock(std::function<int64_t()> clock)
{
    // Times are in milliseconds, as the stored timestamps are. saveCache() calls the clock without
    // the lock, so replace it before another thread can save.
    m_clock = std::move(clock);
}

void ImageCatalogCache::loadCacheIndex()
{
    const juce::ScopedLock lock(m_lock);
    m_index.clear();
    juce::FileInputStream in(m_file);
    if (!in.openedOk() || in.getTotalLength() <= 0)
        return;
    const int64_t size = in.getTotalLength();
    StreamSource source(in);
    CacheIndexReader reader(source, (uint64_t)size);
    const auto records = reader.read();
    std::vector<int64_t> offsets;
    for (const auto& r : records)
    {
        const bool hasPicture = r.offset != noPicture;
        if (hasPicture && (r.offset < 4 || r.offset >= size))
            continue; // before the first record or past the end: no picture there
        Entry entry;
        entry.offset = r.offset;
        entry.timestamp = r.timestamp;
        if (m_index.emplace(r.key, entry).second && hasPicture)
            offsets.push_back(r.offset);
    }
    std::sort(offsets.begin(), offsets.end());
    for (auto& [key, entry] : m_index)
    {
        if (entry.offset == noPicture)
            continue;
        const auto next = std::upper_bound(offsets.begin(), offsets.end(), entry.offset);
        entry.length = (next == offsets.end() ? size : *next) - entry.offset;
    }
}

juce::Image ImageCatalogCache::loadCachedFile(const std::string& key, int fitWidth, int fitHeight)
{
    const juce::ScopedLock lock(m_lock);
    const auto found = m_index.find(key);
    if (found == m_index.end() || found->second.offset == noPicture)
        return {};
    juce::FileInputStream in(m_file);
    if (!in.openedOk() || !in.setPosition(found->second.offset) || in.isExhausted())
        return {};
    juce::MemoryBlock bytes;
    if (in.readIntoMemoryBlock(bytes, (ssize_t)found->second.length) <= 0)
        return {};
    return SafeImageDecoder::decode(bytes.getData(), bytes.getSize(), fitWidth, fitHeight);
}

bool ImageCatalogCache::hasPicture(const std::string& key) const
{
    const juce::ScopedLock lock(m_lock);
    const auto found = m_index.find(key);
    return found != m_index.end() && found->second.offset != noPicture;
}

bool ImageCatalogCache::saveCache(const std::map<std::string, juce::Image>& inMemory,
                                  const std::set<std::string>& fromFile)
{
    // Another player's save in between would be lost: the whole read,
    // merge and replacement happen under the file's lock.
    StoredFileLock fileLock(m_file);
    if (fileLock.acquire(lockTimeoutMs) != StoredFileLock::Result::locked)
        return false;
    const int64_t now = m_clock();
    std::map<std::string, Pending> entries;
    {
        const juce::ScopedLock lock(m_lock);
        // What the file holds now: another player may have replaced it (its
        // size and time alone may not show it), and its offsets are then the
        // ones to read with.
        loadCacheIndex();
        for (const auto& [key, image] : inMemory)
        {
            if (!image.isValid())
                continue;
            Pending pending;
            pending.timestamp = now;
            pending.image = image;
            const auto indexed = m_index.find(key);
            if (fromFile.count(key) > 0 && indexed != m_index.end())
                pending.source = indexed->second;
            entries.emplace(key, std::move(pending));
        }
        for (const auto& key : fromFile)
        {
            const auto indexed = m_index.find(key);
            if (indexed == m_index.end() || indexed->second.offset == noPicture)
                continue;
            Pending pending;
            pending.timestamp = now;
            pending.source = indexed->second;
            entries.emplace(key, std::move(pending)); // kept when inMemory has it
        }
        for (const auto& [key, entry] : m_index)
        {
            if (inMemory.count(key) > 0 || fromFile.count(key) > 0 ||
                entry.timestamp < now - keepForMs || entry.offset == noPicture)
                continue;
            Pending pending;
            pending.timestamp = entry.timestamp;
            pending.source = entry;
            entries.emplace(key, std::move(pending));
        }
    }

    SafeFileReplace replace(m_file);
    if (replace.stream() != nullptr)
        writeFile(*replace.stream(), entries); // a failed write fails the commit
    const juce::ScopedLock lock(m_lock);
    if (!replace.commit())
        return false;
    loadCacheIndex();
    return true;
}

// Copies the stored block when it can, else encodes the image. False means the entry has no
// picture or its writing failed; the caller then rewinds the output.
bool ImageCatalogCache::writePicture(juce::InputStream* in, Pending& pending,
                                     juce::MemoryBlock& buffer, juce::OutputStream& out) const
{
    const Entry& source = pending.source;
    juce::Image image = pending.image;
    if (in != nullptr && source.offset != noPicture && source.length > 0 &&
        in->setPosition(source.offset))
    {
        buffer.setSize((size_t)source.length);
        const int n = in->read(buffer.getData(), (int)source.length);
        if (n == (int)source.length)
        {
            // Copying byte for byte spares the picture another lossy encoding at each save.
            if (looksLikeJpeg(buffer))
                return out.write(buffer.getData(), buffer.getSize());
            // Not a whole JPEG stream where the index says: kept only if it
            // still decodes.
            if (!image.isValid())
                image = SafeImageDecoder::decode(buffer.getData(), (size_t)n);
        }
    }
    if (!image.isValid())
        return false;
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality(jpegQuality);
    return jpeg.writeImageToStream(image, out);
}

void ImageCatalogCache::writeFile(juce::OutputStream& out,
                                  std::map<std::string, Pending>& entries) const
{
    out.writeInt((int)entries.size());
    for (auto& [key, pending] : entries)
    {
        out.writeString(juce::String::fromUTF8(key.data(), (int)key.size()));
        pending.placeholderPosition = out.getPosition();
        out.writeInt64(noPicture);
        out.writeInt64(pending.timestamp);
    }
    // The blocks to copy lie in the same order in the current file (read
    // while it is open, even if it is replaced meanwhile).
    auto file = std::make_unique<juce::FileInputStream>(m_file);
    std::unique_ptr<juce::BufferedInputStream> in;
    if (file->openedOk())
        in = std::make_unique<juce::BufferedInputStream>(file.release(), 1 << 18, true);
    juce::MemoryBlock buffer;
    for (auto& [key, pending] : entries)
    {
        const int64_t start = out.getPosition();
        if (writePicture(in.get(), pending, buffer, out))
            pending.offset = start;
        else if (!out.setPosition(start)) // an entry without picture: nothing written
            break;
    }
    const int64_t end = out.getPosition();
    for (auto& [key, pending] : entries)
    {
        if (pending.offset == noPicture)
            continue;
        if (!out.setPosition(pending.placeholderPosition))
            break;
        out.writeInt64(pending.offset);
    }
    out.setPosition(end);
}

std::vector<std::string> ImageCatalogCache::indexKeys() const
{
    const juce::ScopedLock lock(m_lock);
    std::vector<std::string> keys;
    // Keys come out in sorted order, as the map holds them.
    for (const auto& entry : m_index)
        keys.push_back(entry.first);
    return keys;
}

size_t ImageCatalogCache::indexSize() const
{
    const juce::ScopedLock lock(m_lock);
    return m_index.size();
}
