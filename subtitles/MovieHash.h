#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

// The 64-bit hash by which subtitle services index a video file: the file's
// size in bytes plus the sum, as unsigned 64-bit little-endian words with
// wrap-around, of its first 64 KiB and its last 64 KiB (which overlap in a
// file shorter than 128 KiB). Any thread; reads 128 KiB of the file.
struct MovieHash
{
    std::uint64_t value = 0;
    std::int64_t size = 0; // bytes

    // The value as 16 lower-case hex digits.
    juce::String hex() const;

    static constexpr std::int64_t chunkBytes = 65536;

    // Nothing for a file shorter than 64 KiB, one that is not there or that
    // cannot be read whole (one line on standard error for a read failure).
    static std::optional<MovieHash> of(const juce::File& file);
};
