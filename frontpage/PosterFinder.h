#pragma once

#include <juce_graphics/juce_graphics.h>

// Finds a movie poster for a media file on the poster web service (an OMDb
// style API): the title comes from the file name, the service's reply names
// the poster's address, and the picture there is downloaded and decoded.
//
// Threads: any; it blocks for both requests (1000 ms connection time-out
// each, plus the transfer) and keeps nothing.
class PosterFinder
{
public:
    // Where the service is: a setting of the installation.
    struct Service
    {
        // Scheme and host (and port), no trailing slash.
        juce::String endpoint{"http://www.omdbapi.com"};
        // Sent as "apikey" after the other query keys, only when not empty.
        // Never logged.
        juce::String key;
    };

    static constexpr int timeoutMs = 1000;
    static constexpr int maxReplyBytes = 100000;
    static constexpr int maxPictureBytes = 16 * 1024 * 1024;

    // The decoded poster, or a null image when there is none (empty title,
    // no connection, no poster field, an address that is not http or https,
    // a picture that does not decode). Nothing is reported to the user.
    static juce::Image findPoster(const juce::File& media, const Service& service);
    // On the default service, without a key.
    static juce::Image findPoster(const juce::File& media);

    // The cleaned title of the request ("The%20Big%20Movie%20one"), and the
    // request address.
    static juce::String cleanTitle(const juce::String& title);
    static juce::String requestAddress(const juce::File& media, const Service& service);
    // The poster address in a reply ("" when there is none); only the first
    // maxReplyBytes of the reply are searched.
    static juce::String posterAddress(const juce::MemoryBlock& reply);
};
