#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the index at the head of a preview cache file: a little-endian int32
// count N, then N records of a zero-terminated UTF-8 key, an int64 data
// offset and an int64 timestamp (ms since 1970). Kept free of the toolkit so
// that the reader can be fuzzed on its own. Any thread; no shared state.
//
// The file comes from disk and may be damaged: the reader takes what it can
// read completely and stops at the first incomplete record. It never
// allocates more than the file holds: a count larger than the file could hold
// is cut to what fits, and a key longer than maxKeyBytes ends the reading.
struct CacheIndexRecord
{
    std::string key;
    int64_t offset = 0;
    int64_t timestamp = 0;
};

// Where the reader takes its bytes from.
class CacheByteSource
{
public:
    virtual ~CacheByteSource() = default;
    // Copies up to `count` bytes into `destination`; returns how many were
    // copied (0 at the end of the data or on a read failure).
    virtual size_t read(void* destination, size_t count) = 0;
};

class CacheIndexReader
{
public:
    // File names are far shorter; anything longer is no key.
    static constexpr size_t maxKeyBytes = 4096;
    // A record takes at least a zero byte and two int64s.
    static constexpr uint64_t minRecordBytes = 17;

    // fileSize: the size of the whole file in bytes, which bounds the count.
    CacheIndexReader(CacheByteSource& source, uint64_t fileSize);

    // The records in file order, and the number of bytes the index took.
    std::vector<CacheIndexRecord> read();
    uint64_t bytesRead() const { return m_bytesRead; }

private:
    bool readExactly(void* destination, size_t count);
    // int32_t or int64_t, little-endian.
    template <typename Int> bool readLittleEndian(Int& value);
    bool readKey(std::string& key);
    bool fill();

    CacheByteSource& m_source;
    uint64_t m_fileSize;
    uint64_t m_bytesRead = 0;
    std::vector<char> m_buffer;
    size_t m_position = 0;
    size_t m_available = 0;
};
