/*
 * Turns a media file's name into a poster picture with two blocking web requests. findPoster
 * builds the request address from the cleaned title, reads a bounded part of the reply, picks the
 * poster's address out of that text and downloads a bounded amount from there for
 * SafeImageDecoder. A step that yields nothing ends the search with a null image, so later steps
 * rely on what earlier ones checked.
 */
#include "PosterFinder.h"

#include "SafeImageDecoder.h"

#include <boost/regex.hpp>

#include <cstring>

namespace
{
std::unique_ptr<juce::InputStream> open(const juce::String& address)
{
    // createWithoutParsing keeps the query inside the address as it was built, so the escapes made
    // by cleanTitle are not taken apart and made again.
    const auto url = juce::URL::createWithoutParsing(address);
    return url.createInputStream(
        juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress)
            .withConnectionTimeoutMs(PosterFinder::timeoutMs));
}

// A longer body is cut at limit bytes without an error; a stream that gives nothing yields an
// empty block.
juce::MemoryBlock readAtMost(juce::InputStream& in, int limit)
{
    juce::MemoryOutputStream out(1000);
    out.writeFromInputStream(in, limit);
    return out.getMemoryBlock();
}

bool isWebAddress(const juce::String& address)
{
    return address.startsWithIgnoreCase("http://") || address.startsWithIgnoreCase("https://");
}
} // namespace

// For example, "50% off.now" becomes "50%25%20off%20now"; replacing "%" last would turn each "%20"
// into "%2520".
juce::String PosterFinder::cleanTitle(const juce::String& title)
{
    // "%" first, so that the escapes added after it stay as they are. The
    // characters that would end the title's query value or the address are
    // escaped too.
    return title.replace("%", "%25")
        .replace(" ", "%20")
        .replace("_", "%20")
        .replace(".", "%20")
        .replace(juce::String::fromUTF8("\xC3\xA9"), "e")
        .replace(juce::String::fromUTF8("\xC3\xB4"), "o")
        .replace(juce::String::fromUTF8("\xC3\xA0"), "a")
        .replace("&", "%26")
        .replace("#", "%23")
        .replace("?", "%3F")
        .replace("+", "%2B")
        .replace("=", "%3D");
}

juce::String PosterFinder::requestAddress(const juce::File& media, const Service& service)
{
    juce::String address =
        service.endpoint + "/?i=&t=" + cleanTitle(media.getFileNameWithoutExtension());
    if (service.key.isNotEmpty())
        address << "&apikey=" << juce::URL::addEscapeChars(service.key, true);
    return address;
}

juce::String PosterFinder::posterAddress(const juce::MemoryBlock& reply)
{
    // The reply is read as text: it ends at its first zero byte.
    const auto* begin = static_cast<const char*>(reply.getData());
    const size_t size = std::min<size_t>(reply.getSize(), (size_t)maxReplyBytes);
    const void* zero = std::memchr(begin, 0, size);
    const auto* end = zero ? static_cast<const char*>(zero) : begin + size;
    // The capture runs up to the next quote, so an empty value matches and gives an empty address.
    // Being static, the expression is compiled once.
    static const boost::regex field("\"Poster\":\"([^\"]*)",
                                    boost::regex::perl | boost::regex::icase);
    boost::cmatch match;
    if (!boost::regex_search(begin, end, match, field))
        return {};
    return juce::String::fromUTF8(match[1].first, (int)match[1].length());
}

juce::Image PosterFinder::findPoster(const juce::File& media)
{
    return findPoster(media, Service());
}

juce::Image PosterFinder::findPoster(const juce::File& media, const Service& service)
{
    if (media.getFileNameWithoutExtension().isEmpty())
        return {};
    auto reply = open(requestAddress(media, service));
    if (reply == nullptr)
        return {};
    const juce::MemoryBlock data = readAtMost(*reply, maxReplyBytes);
    // posterAddress searches the block's memory directly, so an empty reply must not reach it.
    if (data.getSize() == 0)
        return {};
    const juce::String address = posterAddress(data);
    // The address comes from the web: only a web address is opened, never a
    // local file or another scheme.
    if (!isWebAddress(address))
        return {};
    auto picture = open(address);
    if (picture == nullptr)
        return {};
    const juce::MemoryBlock bytes = readAtMost(*picture, maxPictureBytes);
    return SafeImageDecoder::decode(bytes.getData(), bytes.getSize());
}
