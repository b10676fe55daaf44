/*
 * Parses the cache index from a byte source through a 32768-byte buffer. read() takes the count
 * and then the records, while readKey and readExactly draw on fill(), which refills the buffer
 * once it is used up, so a key or number may straddle two blocks. m_bytesRead grows by what is
 * consumed, not by what is buffered, so it tells where the index ends even when the source has
 * been read further. Nothing rewinds, so a reader serves for one pass.
 */
#include "CacheIndexReader.h"

#include <algorithm>
#include <cstring>

namespace
{
const size_t bufferBytes = 32768;
}

CacheIndexReader::CacheIndexReader(CacheByteSource& source, uint64_t fileSize)
    : m_source(source), m_fileSize(fileSize), m_buffer(bufferBytes)
{
}

bool CacheIndexReader::fill()
{
    if (m_position < m_available)
        return true;
    m_position = 0;
    m_available = m_source.read(m_buffer.data(), m_buffer.size());
    return m_available > 0;
}

bool CacheIndexReader::readExactly(void* destination, size_t count)
{
    auto* out = static_cast<char*>(destination);
    while (count > 0)
    {
        if (!fill())
            return false;
        const size_t n = std::min(count, m_available - m_position);
        std::memcpy(out, m_buffer.data() + m_position, n);
        m_position += n;
        m_bytesRead += n;
        out += n;
        count -= n;
    }
    return true;
}

template <typename Int> bool CacheIndexReader::readLittleEndian(Int& value)
{
    unsigned char bytes[sizeof(Int)];
    if (!readExactly(bytes, sizeof bytes))
        return false;
    uint64_t v = 0;
    // Builds the value from the last byte down, whatever the host's byte order: 2C 01 00 00 gives
    // 0, 0, 1 and then 0x012C, which is 300.
    for (size_t i = sizeof bytes; i-- > 0;)
        v = (v << 8) | bytes[i];
    value = (Int)v;
    return true;
}

bool CacheIndexReader::readKey(std::string& key)
{
    key.clear();
    for (;;)
    {
        if (!fill())
            return false;
        const char* start = m_buffer.data() + m_position;
        const size_t left = m_available - m_position;
        const void* zero = std::memchr(start, 0, left);
        const size_t n = zero ? (size_t)(static_cast<const char*>(zero) - start) : left;
        // Checked before appending, so the key cannot outgrow the limit; exactly maxKeyBytes is
        // still accepted.
        if (key.size() + n > maxKeyBytes)
            return false;
        key.append(start, n);
        // The terminating zero is consumed but is not part of the key.
        const size_t taken = zero ? n + 1 : n;
        m_position += taken;
        m_bytesRead += taken;
        if (zero)
            return true;
    }
}

std::vector<CacheIndexRecord> CacheIndexReader::read()
{
    std::vector<CacheIndexRecord> records;
    int32_t count = 0;
    if (!readLittleEndian(count) || count <= 0)
        return records;
    const uint64_t fits = m_fileSize / minRecordBytes;
    // A 170-byte file can hold at most 10 records, so a count of 1000 is cut to 10.
    const uint64_t wanted = std::min<uint64_t>((uint64_t)count, fits);
    for (uint64_t i = 0; i < wanted; ++i)
    {
        CacheIndexRecord record;
        // The || chain fixes the order in which the fields are read, and a record that breaks off
        // is dropped whole.
        if (!readKey(record.key) || !readLittleEndian(record.offset) ||
            !readLittleEndian(record.timestamp))
            break;
        records.push_back(std::move(record));
    }
    return records;
}
