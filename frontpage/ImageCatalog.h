#pragma once

#include "ImageCatalogCache.h"

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

// The front page's preview pictures, kept in memory for the whole run and on
// disk in the cache file between runs. Every picture is keyed by the item's
// full path (UTF-8), so items of the same name in other folders keep
// pictures of their own; a key of an older cache file that is a bare name
// matches no item and ages out of the file. The memory map only grows: a key keeps the first picture
// stored under it, even a null one.
//
// Threads: any (message thread, the background task thread, the
// thumbnailer's engine thread). m_lock (re-entrant) guards the map and is
// held while a missing picture is read from disk. Lock order: m_lock, then
// the cache's lock.
class ImageCatalog
{
public:
    // On "thumbnails" in the current working directory.
    ImageCatalog();
    explicit ImageCatalog(const juce::File& cacheFile);
    // Saves the cache when pictures were made during the run.
    virtual ~ImageCatalog();

    static std::string keyOf(const juce::File& item);

    // The picture in memory for the item's key (even a null one); otherwise
    // the one on disk, which is then kept in memory; otherwise a null image.
    juce::Image get(const juce::File& item);
    // Whether the item's key has a picture in memory, even a null one.
    bool holds(const juce::File& item) const;
    // Keeps the picture unless the key already has one.
    void storeImageInCache(const juce::File& item, const juce::Image& image);
    // The same, for a newly made picture: the cache will be saved.
    void storeImageInCacheAndSetChanged(const juce::File& item, const juce::Image& image);
    // Reads the items' pictures from disk into memory, from the first item,
    // while less than budgetMs (ms) have passed; marks the items whose
    // picture is valid as known.
    void preload(juce::Array<std::pair<juce::File, bool>>& items, long long budgetMs);
    // Saves the cache when a new picture was stored since the last save. The
    // flag is cleared whether the save worked or not.
    void maySaveCache();

    ImageCatalogCache& getCache() { return *m_cache; }

private:
    void store(const std::string& key, const juce::Image& image, bool fromFile);

    mutable juce::CriticalSection m_lock;
    std::map<std::string, juce::Image> m_images; // m_lock
    std::set<std::string> m_readFromFile;        // m_lock: pictures read from the cache file
    bool m_changed = false;                      // m_lock
    std::unique_ptr<ImageCatalogCache> m_cache;
};
