// Fuzz target for the preview cache's index reader: any bytes must read
// without a crash, within the file's size, and give records the format allows.
#include "frontpage/CacheIndexReader.h"

#include <algorithm>
#include <cstring>

namespace
{
class Bytes : public CacheByteSource
{
public:
    Bytes(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}
    size_t read(void* destination, size_t count) override
    {
        // Short reads, as a stream may give them.
        count = std::min({count, m_size - m_at, (size_t)7919});
        std::memcpy(destination, m_data + m_at, count);
        m_at += count;
        return count;
    }

private:
    const unsigned char* m_data;
    size_t m_size;
    size_t m_at = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    Bytes source(data, size);
    CacheIndexReader reader(source, size);
    const auto records = reader.read();
    if (reader.bytesRead() > size || records.size() > size / CacheIndexReader::minRecordBytes)
        __builtin_trap();
    for (const auto& record : records)
        if (record.key.size() > CacheIndexReader::maxKeyBytes ||
            record.key.find('\0') != std::string::npos)
            __builtin_trap();
    return 0;
}
