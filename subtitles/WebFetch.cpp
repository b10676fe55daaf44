/*
 * Fetches a web reply into memory and turns its bytes into text. The fetch takes only http and
 * https addresses and reads in blocks up to a fixed limit, so a body may stop in the middle of a
 * character. The text conversion allows for that: it tries a UTF-16 byte order mark, then UTF-8
 * with an incomplete last character left off, then Latin-1, which accepts whatever bytes there
 * are.
 */
#include "WebFetch.h"

#include <climits>
#include <cstring>
#include <iostream>

bool isWebAddress(const juce::String& address)
{
    const juce::String trimmed = address.trim();
    return trimmed.startsWithIgnoreCase("http://") || trimmed.startsWithIgnoreCase("https://");
}

FetchedReply fetchWebAddress(const juce::String& address, int timeoutMs)
{
    FetchedReply reply;
    if (!isWebAddress(address))
    {
        std::cerr << "Moravio: not fetching an address that is not http or https\n";
        return reply;
    }
    const juce::URL url(address.trim());
    auto options = juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress)
                       .withConnectionTimeoutMs(timeoutMs)
                       .withResponseHeaders(&reply.headers);
    std::unique_ptr<juce::InputStream> stream = url.createInputStream(options);
    if (stream == nullptr)
        return reply;
    reply.opened = true;
    reply.body.ensureSize(10000);
    reply.body.setSize(0);
    char buffer[16384];
    while (reply.body.getSize() < maxReplyBytes)
    {
        // The last read is shortened to the room left, so the body never passes maxReplyBytes.
        const int wanted = (int)juce::jmin(sizeof(buffer), maxReplyBytes - reply.body.getSize());
        const int n = stream->read(buffer, wanted);
        if (n <= 0)
            break;
        reply.body.append(buffer, (size_t)n);
    }
    return reply;
}

namespace
{
// The length of the longest prefix that does not end inside a UTF-8 sequence.
size_t withoutCutCharacter(const unsigned char* bytes, size_t size)
{
    // Steps back over continuation bytes (10xxxxxx) to the last lead byte, at most four bytes as
    // no UTF-8 sequence is longer. With C3 as the final byte, a length of 2 runs past size and C3
    // is dropped.
    size_t start = size;
    for (int back = 0; back < 4 && start > 0; ++back)
    {
        --start;
        const unsigned char c = bytes[start];
        if ((c & 0xC0) != 0x80)
        {
            const size_t length = c < 0x80         ? 1
                                  : (c >> 5) == 6  ? 2
                                  : (c >> 4) == 14 ? 3
                                  : (c >> 3) == 30 ? 4
                                                   : 1;
            return start + length > size ? start : size;
        }
    }
    return size;
}
} // namespace

juce::String replyText(const juce::MemoryBlock& body)
{
    const auto* bytes = static_cast<const unsigned char*>(body.getData());
    size_t size = body.getSize();
    if (size == 0)
        return {};
    // This comes before the search for a zero byte, since UTF-16 holds one in each ASCII character
    // and the text would be cut there.
    if (size >= 2 &&
        ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        return juce::String::createStringFromData(bytes,
                                                  (int)juce::jmin(size, (size_t)INT_MAX / 2));
    if (const void* zero = std::memchr(bytes, 0, size))
        size = (size_t)(static_cast<const unsigned char*>(zero) - bytes);
    const size_t whole = withoutCutCharacter(bytes, size);
    const auto* text = reinterpret_cast<const char*>(bytes);
    if (juce::CharPointer_UTF8::isValidString(text, (int)whole))
        return juce::String::fromUTF8(text, (int)whole);
    std::string latin1;
    latin1.reserve(size * 2);
    for (size_t i = 0; i < size; ++i)
    {
        const unsigned char c = bytes[i];
        if (c < 0x80)
            latin1 += (char)c;
        else
        {
            // 0xE9 becomes C3 A9, its two-byte UTF-8 form.
            latin1 += (char)(0xC0 | (c >> 6));
            latin1 += (char)(0x80 | (c & 0x3F));
        }
    }
    return juce::String::fromUTF8(latin1.data(), (int)latin1.size());
}
