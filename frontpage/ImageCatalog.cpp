/*
 * Looks a picture up in stages: the decoded copies first, then the keys remembered without one,
 * then the pictures made this run, and the cache file last. What a lookup finds is scaled to the
 * decode bounds and put at the front of a recency list, whose tail is dropped once the byte budget
 * is exceeded. New pictures wait in m_made until maySaveCache writes them out; their keys then
 * move to m_readFromFile, and later decodes read the file.
 */
#include "ImageCatalog.h"

namespace
{
// The picture scaled down to fit width x height, keeping its proportions;
// as it is when it fits, or when a bound is 0.
juce::Image fitted(const juce::Image& image, int width, int height)
{
    if (!image.isValid() || width <= 0 || height <= 0 ||
        (image.getWidth() <= width && image.getHeight() <= height))
        return image;
    // The smaller ratio makes both sides fit: 1000 x 1500 into 200 x 200 gives min(0.2, 0.133), so
    // 133 x 200.
    const double scale =
        juce::jmin((double)width / image.getWidth(), (double)height / image.getHeight());
    // At least 1 pixel, since a very flat picture would round to nothing: 3000 x 1 into 300 x 300
    // gives a height of 0.1.
    const int w = juce::jmax(1, juce::roundToInt(image.getWidth() * scale));
    const int h = juce::jmax(1, juce::roundToInt(image.getHeight() * scale));
    return image.rescaled(w, h, juce::Graphics::highResamplingQuality);
}

size_t bytesOf(const juce::Image& image)
{
    if (!image.isValid())
        return 0;
    // An estimate: row padding is left out, and any format but RGB counts as 4 bytes.
    const int pixelBytes = image.getFormat() == juce::Image::RGB ? 3 : 4;
    return (size_t)image.getWidth() * (size_t)image.getHeight() * (size_t)pixelBytes;
}
} // namespace

ImageCatalog::ImageCatalog()
    : ImageCatalog(juce::File::getCurrentWorkingDirectory().getChildFile("thumbnails"))
{
}

ImageCatalog::ImageCatalog(const juce::File& cacheFile)
    : m_cache(std::make_unique<ImageCatalogCache>(cacheFile))
{
}

ImageCatalog::~ImageCatalog()
{
    maySaveCache();
}

std::string ImageCatalog::keyOf(const juce::File& item)
{
    return item.getFullPathName().toStdString();
}

juce::Image ImageCatalog::get(const juce::File& item)
{
    const std::string key = keyOf(item);
    const juce::ScopedLock lock(m_lock);
    const auto decoded = m_decoded.find(key);
    if (decoded != m_decoded.end())
    {
        // Splicing moves the list node itself, so the iterator kept in the entry stays valid.
        m_recent.splice(m_recent.begin(), m_recent, decoded->second.recent);
        return decoded->second.image;
    }
    if (m_withoutPicture.count(key) > 0)
        return {};
    const auto made = m_made.find(key);
    if (made != m_made.end())
        return keepDecoded(key, made->second);
    const juce::Image image = m_cache->loadCachedFile(key, m_boundsWidth, m_boundsHeight);
    if (!image.isValid())
        return {};
    // Marks the key as used, so that the next save carries its picture over with a fresh
    // timestamp.
    m_readFromFile.insert(key);
    return keepDecoded(key, image);
}

// The key must not be decoded yet, or it would be listed and counted twice; get() checks this
// under the same lock.
juce::Image ImageCatalog::keepDecoded(const std::string& key, const juce::Image& image)
{
    const juce::ScopedLock lock(m_lock);
    Decoded entry;
    entry.image = fitted(image, m_boundsWidth, m_boundsHeight);
    entry.bytes = bytesOf(entry.image);
    m_recent.push_front(key);
    entry.recent = m_recent.begin();
    m_decodedBytes += entry.bytes;
    const juce::Image kept = entry.image;
    m_decoded[key] = std::move(entry);
    dropToBudget();
    return kept;
}

void ImageCatalog::dropToBudget()
{
    // The most recent picture stays, whatever it takes.
    while (m_decodedBytes > m_budget && m_recent.size() > 1)
    {
        // Each listed key has a decoded entry, so the find succeeds; list, map and byte count must
        // change together. With 32 MiB and pictures of 480,000 bytes, 69 fit and the 70th pushes
        // out the oldest.
        const auto oldest = m_decoded.find(m_recent.back());
        m_decodedBytes -= oldest->second.bytes;
        m_decoded.erase(oldest);
        m_recent.pop_back();
    }
}

bool ImageCatalog::holds(const juce::File& item) const
{
    const std::string key = keyOf(item);
    const juce::ScopedLock lock(m_lock);
    // The file is not asked: a picture on disk that was not read this run gives false.
    return m_withoutPicture.count(key) > 0 || m_made.count(key) > 0 ||
           m_readFromFile.count(key) > 0 || m_decoded.count(key) > 0;
}

bool ImageCatalog::isKnownWithoutPicture(const juce::File& item) const
{
    const juce::ScopedLock lock(m_lock);
    return m_withoutPicture.count(keyOf(item)) > 0;
}

bool ImageCatalog::isDecoded(const juce::File& item) const
{
    const juce::ScopedLock lock(m_lock);
    return m_decoded.count(keyOf(item)) > 0;
}

bool ImageCatalog::hasPicture(const juce::File& item) const
{
    const std::string key = keyOf(item);
    const juce::ScopedLock lock(m_lock);
    if (m_withoutPicture.count(key) > 0)
        return false;
    return m_made.count(key) > 0 || m_decoded.count(key) > 0 || m_cache->hasPicture(key);
}

void ImageCatalog::store(const std::string& key, const juce::Image& image, bool changed)
{
    const juce::ScopedLock lock(m_lock);
    // A picture on disk not yet read this run does not count here, so the new one takes its place
    // at the next save.
    if (m_withoutPicture.count(key) > 0 || m_made.count(key) > 0 || m_decoded.count(key) > 0 ||
        m_readFromFile.count(key) > 0)
        return; // the first picture stays
    if (!image.isValid())
    {
        // Leaves m_changed alone, as there is nothing to write.
        m_withoutPicture.insert(key);
        return;
    }
    m_made.emplace(key, fitted(image, maxKeptWidth, maxKeptHeight));
    m_changed = m_changed || changed;
}

void ImageCatalog::storeImageInCache(const juce::File& item, const juce::Image& image)
{
    store(keyOf(item), image, false);
}

void ImageCatalog::storeImageInCacheAndSetChanged(const juce::File& item, const juce::Image& image)
{
    store(keyOf(item), image, true);
}

void ImageCatalog::preload(juce::Array<std::pair<juce::File, bool>>& items, long long budgetMs)
{
    const int64_t start = juce::Time::currentTimeMillis();
    for (auto& item : items)
    {
        // Checked between pictures only, so one slow decode can overrun the budget; a budget of 0
        // decodes none.
        if (juce::Time::currentTimeMillis() - start >= budgetMs)
            break;
        if (get(item.first).isValid())
            item.second = true;
    }
}

void ImageCatalog::maySaveCache()
{
    std::map<std::string, juce::Image> made;
    std::set<std::string> readFromFile;
    {
        const juce::ScopedLock lock(m_lock);
        if (!m_changed)
            return;
        // Copied so that the file is written without holding m_lock. The flag is cleared before
        // the write, so a picture stored meanwhile sets it again.
        made = m_made;
        readFromFile = m_readFromFile;
        m_changed = false;
    }
    if (!m_cache->saveCache(made, readFromFile))
        return;
    // Everything saved is now in the file as it will be read back: the
    // pictures made need not be held any more (the decoded ones stay).
    const juce::ScopedLock lock(m_lock);
    // Goes through the copy, not m_made: pictures added during the write stay for the next save.
    for (const auto& [key, image] : made)
    {
        m_readFromFile.insert(key);
        m_made.erase(key);
    }
}

int ImageCatalog::unsavedCount() const
{
    const juce::ScopedLock lock(m_lock);
    return (int)m_made.size();
}

void ImageCatalog::setDecodeBounds(int width, int height)
{
    const juce::ScopedLock lock(m_lock);
    if (width == m_boundsWidth && height == m_boundsHeight)
        return;
    m_boundsWidth = width;
    m_boundsHeight = height;
    // The old copies have the wrong size; the next get() scales again from m_made or the file.
    m_decoded.clear();
    m_recent.clear();
    m_decodedBytes = 0;
}

void ImageCatalog::setDecodedBudget(size_t bytes)
{
    const juce::ScopedLock lock(m_lock);
    m_budget = bytes;
    dropToBudget();
}

size_t ImageCatalog::decodedBudget() const
{
    const juce::ScopedLock lock(m_lock);
    return m_budget;
}

size_t ImageCatalog::decodedBytes() const
{
    const juce::ScopedLock lock(m_lock);
    return m_decodedBytes;
}

int ImageCatalog::decodedCount() const
{
    const juce::ScopedLock lock(m_lock);
    return (int)m_decoded.size();
}
