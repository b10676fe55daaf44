#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The preview cache file ("thumbnails"): its index, reading one picture and
// rewriting the whole file. All integers little-endian:
//   int32 N; N records in ascending byte order of key: UTF-8 key + zero byte,
//   int64 data offset (noPicture for an entry without one), int64 timestamp
//   (ms since 1970-01-01 UTC, when the picture was last kept while in use);
//   then the N pictures, one JPEG stream each, in the same order.
// A picture block carries no length: it runs to the next block's offset or
// to the end of the file.
//
// Threads: any. m_lock (re-entrant) guards the index and every read of the
// file; it is not held while a new file is written, only while it is moved
// into place and the index reloaded. A save holds the file's StoredFileLock
// from reading the index to replacing the file, so that two players saving
// at once keep each other's pictures. Lock order: the catalog's lock, the
// file's lock, then m_lock.
class ImageCatalogCache
{
public:
    static constexpr int64_t noPicture = 4294967295LL; // 0x00000000FFFFFFFF
    static constexpr int64_t keepForMs = 1036800000LL; // 12 days
    static constexpr float jpegQuality = 0.4f;         // JUCE's 0-to-1 scale

    // Reads the index of `file` at once (none when it is missing or damaged),
    // after removing the temporary files of players killed while saving.
    explicit ImageCatalogCache(const juce::File& file);

    // Rebuilds the index from the file; what cannot be read completely is
    // left out (see CacheIndexReader). Entries whose offset lies outside the
    // file are dropped.
    void loadCacheIndex();

    // The picture stored under key, or a null image (no entry, no picture,
    // unreadable file, undecodable data). With bounds, decoded no larger than
    // needed to fit them (see SafeImageDecoder::decode).
    juce::Image loadCachedFile(const std::string& key, int fitWidth = 0, int fitHeight = 0);
    // Whether the index has a picture under key (nothing is read).
    bool hasPicture(const std::string& key) const;

    // Rewrites the file with every valid picture of inMemory and every
    // indexed entry whose key is in fromFile (pictures of this file used
    // during the run), both with the timestamp now, and every other indexed
    // entry not in inMemory used within the last keepForMs that can still be
    // read (old timestamp). Pictures already in the file are copied as they
    // are, not decoded and encoded again: the indexed ones, and those of
    // inMemory whose key is in fromFile. The index is read again first, as
    // another player may have replaced the file. The new file is written completely
    // to a temporary file of this process's own and moved over the cache as
    // SafeFileReplace does; on any failure the cache stays as it was and one
    // line goes to stderr. A lock not taken within 3 s skips the save.
    // Returns whether the cache was replaced.
    bool saveCache(const std::map<std::string, juce::Image>& inMemory,
                   const std::set<std::string>& fromFile = {});

    // The clock (ms since 1970) of saves; tests inject their own.
    void setClock(std::function<int64_t()> clock);

    // The indexed keys in index order, and the size of the index.
    std::vector<std::string> indexKeys() const;
    size_t indexSize() const;
    const juce::File& getFile() const { return m_file; }

private:
    struct Entry
    {
        int64_t offset = noPicture;
        int64_t timestamp = 0;
        int64_t length = 0; // bytes up to the next block or the end; 0 without picture
    };
    // One entry of a file being written: the bytes to copy or the picture to
    // encode.
    struct Pending
    {
        int64_t timestamp = 0;
        Entry source;      // the block to copy from the current file, if it has one
        juce::Image image; // encoded when there is no block, or it is no whole JPEG stream
        int64_t placeholderPosition = 0;
        int64_t offset = noPicture; // in the new file
    };

    // Writes the whole file; a failed write is left for the stream's owner
    // to find. Ends at the end of the file.
    void writeFile(juce::OutputStream& out, std::map<std::string, Pending>& entries) const;
    // Writes the entry's picture: the source block as it is when it is a
    // whole JPEG stream, else the picture (or the block decoded) encoded.
    // False when nothing could be written for it.
    bool writePicture(juce::InputStream* in, Pending& pending, juce::MemoryBlock& buffer,
                      juce::OutputStream& out) const;

    const juce::File m_file;
    juce::CriticalSection m_lock;
    std::map<std::string, Entry> m_index; // m_lock
    std::function<int64_t()> m_clock;     // set before use
};
