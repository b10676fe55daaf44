#pragma once

#include "net/FetchCancel.h"
#include "net/FetchRequest.h"

#include <juce_graphics/juce_graphics.h>

// Finds a poster for a front-page entry: local artwork first (poster.jpg or
// folder.jpg in a folder; <base>-poster.jpg, <base>.jpg or <base>.png
// beside a file), then the poster web service (an OMDb style API), asked with
// the cleaned title and the year apart (files/MediaTitle); the service's
// reply names the poster's address, and the picture there is downloaded and
// decoded. Requests go through net/ with an overall deadline each.
//
// Threads: any but the message thread; it blocks for the requests (cancel
// ends them at once) and keeps nothing.
class PosterFinder
{
public:
    // Where the service is: a setting of the installation.
    struct Service
    {
        // Scheme and host (and port), no trailing slash.
        juce::String endpoint{"https://www.omdbapi.com"};
        // Sent as "apikey" after the other query keys, only when not empty.
        // Never logged.
        juce::String key;
    };

    static constexpr int replyDeadlineMs = 5000;
    static constexpr int pictureDeadlineMs = 8000;
    static constexpr int maxReplyBytes = 100000;
    static constexpr int maxPictureBytes = 16 * 1024 * 1024;

    // The decoded poster, or a null image when there is none (no artwork, no
    // connection, no poster field, an address that is not http or https, a
    // picture that does not decode). Nothing is shown to the user; failure
    // (may be null) tells why the service gave none (none when it answered
    // without a poster, or was not asked).
    static juce::Image findPoster(const juce::File& media, const Service& service,
                                  FetchCancel* cancel = nullptr, FetchFailure* failure = nullptr);
    // On the default service, without a key.
    static juce::Image findPoster(const juce::File& media);
    // The service's poster alone, as findPoster gives it when the media has
    // no local artwork (for a caller that has looked for that already).
    static juce::Image servicePoster(const juce::File& media, const Service& service,
                                     FetchCancel* cancel = nullptr,
                                     FetchFailure* failure = nullptr);

    // The local artwork of an entry (a folder or a file), or a null image.
    static juce::Image localArtwork(const juce::File& entry);
    // A picture file (JPEG or PNG, at most maxPictureBytes) decoded as
    // posters are, near the size the catalog keeps; a null image otherwise.
    static juce::Image pictureFile(const juce::File& file);

    // A value escaped for the request's query ("The%20Big%20Movie").
    static juce::String cleanTitle(const juce::String& title);
    // The request address: the cleaned title of the name, and its year apart.
    static juce::String requestAddress(const juce::File& media, const Service& service);
    // The poster address in a reply ("" when there is none).
    static juce::String posterAddress(const juce::MemoryBlock& reply);
};
