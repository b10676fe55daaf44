/*
 * Seeds a 64-bit sum with the file's size, then lets addChunk add the words of the first and the
 * last chunk to it; either read failing discards the sum.
 */
#include "MovieHash.h"

#include <iostream>
#include <vector>

namespace
{
// Adds the chunk's little-endian words to sum; false when it cannot be read.
bool addChunk(juce::FileInputStream& in, std::int64_t position, std::uint64_t& sum)
{
    std::vector<unsigned char> bytes((size_t)MovieHash::chunkBytes);
    if (!in.setPosition(position) || in.read(bytes.data(), (int)bytes.size()) != (int)bytes.size())
        return false;
    for (size_t word = 0; word < bytes.size(); word += 8)
    {
        std::uint64_t value = 0;
        // Built byte by byte so that the machine's byte order plays no part: bytes 02 01 and six
        // zeros give 0x0102.
        for (size_t b = 0; b < 8; ++b)
            value |= (std::uint64_t)bytes[word + b] << (8 * b);
        sum += value;
    }
    return true;
}
} // namespace

juce::String MovieHash::hex() const
{
    return juce::String::toHexString(value).paddedLeft('0', 16);
}

std::optional<MovieHash> MovieHash::of(const juce::File& file)
{
    const std::int64_t size = file.getSize();
    // Below chunkBytes the last chunk would start before the file does; at exactly 65536 both
    // chunks start at 0.
    if (!file.existsAsFile() || size < chunkBytes)
        return std::nullopt;
    juce::FileInputStream in(file);
    MovieHash hash;
    hash.size = size;
    hash.value = (std::uint64_t)size;
    if (in.failedToOpen() || !addChunk(in, 0, hash.value) ||
        !addChunk(in, size - chunkBytes, hash.value))
    {
        std::cerr << "Moravio: could not read the video to hash it\n";
        return std::nullopt;
    }
    return hash;
}
