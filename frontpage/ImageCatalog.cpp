#include "ImageCatalog.h"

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
    const auto found = m_images.find(key);
    if (found != m_images.end())
        return found->second;
    juce::Image image = m_cache->loadCachedFile(key);
    if (image.isValid())
        store(key, image, true);
    return image;
}

bool ImageCatalog::holds(const juce::File& item) const
{
    const juce::ScopedLock lock(m_lock);
    return m_images.count(keyOf(item)) > 0;
}

void ImageCatalog::store(const std::string& key, const juce::Image& image, bool fromFile)
{
    const juce::ScopedLock lock(m_lock);
    if (m_images.emplace(key, image).second && fromFile)
        m_readFromFile.insert(key);
}

void ImageCatalog::storeImageInCache(const juce::File& item, const juce::Image& image)
{
    store(keyOf(item), image, false);
}

void ImageCatalog::storeImageInCacheAndSetChanged(const juce::File& item, const juce::Image& image)
{
    const juce::ScopedLock lock(m_lock);
    storeImageInCache(item, image);
    m_changed = true;
}

void ImageCatalog::preload(juce::Array<std::pair<juce::File, bool>>& items, long long budgetMs)
{
    const int64_t start = juce::Time::currentTimeMillis();
    for (auto& item : items)
    {
        if (juce::Time::currentTimeMillis() - start >= budgetMs)
            break;
        const std::string key = keyOf(item.first);
        {
            // A picture already in memory needs no second read.
            const juce::ScopedLock lock(m_lock);
            const auto found = m_images.find(key);
            if (found != m_images.end() && found->second.isValid())
            {
                item.second = true;
                continue;
            }
        }
        const juce::Image image = m_cache->loadCachedFile(key);
        if (!image.isValid())
            continue;
        store(key, image, true);
        item.second = true;
    }
}

void ImageCatalog::maySaveCache()
{
    std::map<std::string, juce::Image> images;
    std::set<std::string> readFromFile;
    {
        const juce::ScopedLock lock(m_lock);
        if (!m_changed)
            return;
        images = m_images;
        readFromFile = m_readFromFile;
        m_changed = false;
    }
    if (!m_cache->saveCache(images, readFromFile))
        return;
    // Everything saved is now in the file as it will be read back.
    const juce::ScopedLock lock(m_lock);
    for (const auto& [key, image] : images)
        if (image.isValid())
            m_readFromFile.insert(key);
}
