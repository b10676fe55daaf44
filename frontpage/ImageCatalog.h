#pragma once

#include "ImageCatalogCache.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

// The front page's preview pictures: on disk in the cache file between runs,
// and in memory only as far as they are needed. Every picture is keyed by the
// item's full path (UTF-8), so items of the same name in other folders keep
// pictures of their own; a key of an older cache file that is a bare name
// matches no item and ages out of the file. A key keeps the first picture
// stored under it during a run, even a null one (a tile that could not get a
// picture is remembered for the run).
//
// Memory: pictures made during the run are kept as made (posters no larger
// than maxKeptWidth x maxKeptHeight) until the cache is saved; pictures read
// for display are decoded on demand, scaled to fit the bounds set by
// setDecodeBounds (the tile's picture area), and kept least recently used
// first out within the budget set by setDecodedBudget. The cache file keeps
// every picture; only decoded ones are dropped.
//
// Threads: any (message thread, the background task thread). m_lock
// (re-entrant) guards every member and is held while a missing picture is
// read from disk. Lock order: m_lock, then the cache's lock.
class ImageCatalog
{
public:
    // Pictures larger than this (a poster as it arrives) are scaled down to
    // fit before they are kept and saved.
    static constexpr int maxKeptWidth = 1000;
    static constexpr int maxKeptHeight = 1500;
    // The decoded pictures' budget until setDecodedBudget is called (bytes).
    static constexpr size_t defaultDecodedBudget = 32u << 20;

    // On "thumbnails" in the current working directory.
    ImageCatalog();
    explicit ImageCatalog(const juce::File& cacheFile);
    // Saves the cache when pictures were made during the run.
    virtual ~ImageCatalog();

    static std::string keyOf(const juce::File& item);

    // The item's picture, scaled to the decode bounds: from memory, else
    // decoded from the pictures made this run or from disk (and then kept
    // among the decoded ones); a null image when there is none.
    juce::Image get(const juce::File& item);
    // Whether the run knows the item's key: a picture was made or read for
    // it, or it is remembered without one.
    bool holds(const juce::File& item) const;
    // Whether the key is remembered without a picture for the run.
    bool isKnownWithoutPicture(const juce::File& item) const;
    // Whether the item's picture is among the decoded ones.
    bool isDecoded(const juce::File& item) const;
    // Whether a picture exists for the item (made this run or in the cache
    // file), without decoding it.
    bool hasPicture(const juce::File& item) const;
    // Keeps the picture unless the key already has one (a null one: the key
    // is remembered without a picture).
    void storeImageInCache(const juce::File& item, const juce::Image& image);
    // The same, for a newly made picture: the cache will be saved.
    void storeImageInCacheAndSetChanged(const juce::File& item, const juce::Image& image);
    // Decodes the items' pictures (see get), from the first item, while less
    // than budgetMs (ms) have passed; marks the items whose picture is valid
    // as known.
    void preload(juce::Array<std::pair<juce::File, bool>>& items, long long budgetMs);
    // Saves the cache when a new picture was stored since the last save. The
    // flag is cleared whether the save worked or not; once saved, the pictures
    // made are no longer held as made.
    void maySaveCache();
    // How many pictures made this run wait for a save.
    int unsavedCount() const;

    // The size (pixels) decoded pictures are scaled to fit, keeping their
    // proportions and never enlarged; 0 x 0 (the default) keeps them as they
    // are. A change drops the decoded pictures.
    void setDecodeBounds(int width, int height);
    // The bytes decoded pictures may take together (at least one picture is
    // kept).
    void setDecodedBudget(size_t bytes);
    size_t decodedBudget() const;
    // What the decoded pictures take now (bytes), and how many there are.
    size_t decodedBytes() const;
    int decodedCount() const;

    ImageCatalogCache& getCache() { return *m_cache; }

private:
    struct Decoded
    {
        juce::Image image;
        size_t bytes = 0;
        std::list<std::string>::iterator recent; // in m_recent
    };
    void store(const std::string& key, const juce::Image& image, bool changed);
    juce::Image keepDecoded(const std::string& key, const juce::Image& image);
    void dropToBudget();

    mutable juce::CriticalSection m_lock;
    std::map<std::string, juce::Image> m_made; // m_lock: made this run, not yet saved
    std::set<std::string> m_withoutPicture;    // m_lock: remembered without one
    std::set<std::string> m_readFromFile;      // m_lock: used this run, picture in the file
    std::map<std::string, Decoded> m_decoded;  // m_lock
    std::list<std::string> m_recent;           // m_lock: decoded keys, most recent first
    size_t m_decodedBytes = 0;                 // m_lock
    size_t m_budget = defaultDecodedBudget;    // m_lock
    int m_boundsWidth = 0, m_boundsHeight = 0; // m_lock
    bool m_changed = false;                    // m_lock
    std::unique_ptr<ImageCatalogCache> m_cache;
};
