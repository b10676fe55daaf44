#include "PosterFinder.h"

#include "ImageCatalog.h"
#include "SafeImageDecoder.h"
#include "files/MediaTitle.h"
#include "net/WebFetch.h"

#include <boost/regex.hpp>

#include <cstring>

namespace
{
// A poster is decoded no larger than the catalog keeps it (a JPEG at the
// smallest of libjpeg's scales that still covers that size), so that a
// huge picture never takes its full size in memory.
juce::Image decodePoster(const void* data, size_t size)
{
    return SafeImageDecoder::decode(data, size, ImageCatalog::maxKeptWidth,
                                    ImageCatalog::maxKeptHeight);
}

juce::Image decodeFile(const juce::File& file)
{
    if (!file.existsAsFile() || file.getSize() > PosterFinder::maxPictureBytes)
        return {};
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes))
        return {};
    return decodePoster(bytes.getData(), bytes.getSize());
}

FetchResult fetch(const juce::String& address, int deadlineMs, int maxBytes, FetchCancel* cancel)
{
    FetchRequest request;
    request.url = address;
    request.deadlineMs = deadlineMs;
    request.maxBytes = (size_t)maxBytes;
    return fetchWeb(request, cancel);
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
    const MediaTitle title =
        MediaTitle::fromName(media.getFileName(), media.isDirectory() ? MediaTitle::Kind::folder
                                                                      : MediaTitle::Kind::file);
    juce::String address = service.endpoint + "/?i=&t=" + cleanTitle(title.title());
    if (title.year() > 0)
        address << "&y=" << title.year();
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

juce::Image PosterFinder::localArtwork(const juce::File& entry)
{
    juce::Array<juce::File> candidates;
    if (entry.isDirectory())
        candidates = {entry.getChildFile("poster.jpg"), entry.getChildFile("folder.jpg")};
    else
    {
        const juce::String base = entry.getFileNameWithoutExtension();
        candidates = {entry.getSiblingFile(base + "-poster.jpg"),
                      entry.getSiblingFile(base + ".jpg"), entry.getSiblingFile(base + ".png")};
    }
    for (const auto& candidate : candidates)
        if (const juce::Image picture = decodeFile(candidate); picture.isValid())
            return picture;
    return {};
}

juce::Image PosterFinder::pictureFile(const juce::File& file)
{
    return decodeFile(file);
}

juce::Image PosterFinder::findPoster(const juce::File& media)
{
    return findPoster(media, Service());
}

juce::Image PosterFinder::findPoster(const juce::File& media, const Service& service,
                                     FetchCancel* cancel, FetchFailure* failure)
{
    if (const juce::Image local = localArtwork(media); local.isValid())
    {
        if (failure != nullptr)
            *failure = FetchFailure::none;
        return local;
    }
    return servicePoster(media, service, cancel, failure);
}

juce::Image PosterFinder::servicePoster(const juce::File& media, const Service& service,
                                        FetchCancel* cancel, FetchFailure* failure)
{
    if (failure != nullptr)
        *failure = FetchFailure::none;
    if (media.getFileNameWithoutExtension().isEmpty())
        return {};
    const FetchResult reply =
        fetch(requestAddress(media, service), replyDeadlineMs, maxReplyBytes, cancel);
    if (!reply.ok() || reply.body.isEmpty())
    {
        // The address holds the key: only the reason is printed.
        if (failure != nullptr)
            *failure = reply.failure;
        return {};
    }
    const juce::String address = posterAddress(reply.body);
    // The address comes from the web: only a web address is opened, never a
    // local file or another scheme.
    if (!isWebAddress(address))
        return {};
    const FetchResult picture = fetch(address, pictureDeadlineMs, maxPictureBytes, cancel);
    if (!picture.ok())
    {
        if (failure != nullptr)
            *failure = picture.failure;
        return {};
    }
    return decodePoster(picture.body.getData(), picture.body.getSize());
}
