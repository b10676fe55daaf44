#pragma once

#include <juce_core/juce_core.h>

// The web services the subtitle search talks to, as the installation's
// settings name them: the search service's endpoint and API key, the site
// addresses downloads are built on, and the "site" values by which the
// service's replies name the four sites it indexes. Plain data; any thread.
struct SubtitleServices
{
    juce::String searchEndpoint; // no trailing "/"
    juce::String apiKey;         // secret: never printed
    juce::String openSubtitlesDownloadHost;
    juce::String podnapisiSite;
    juce::String subsceneSite;
    juce::String openSubtitlesName;
    juce::String podnapisiName;
    juce::String subsceneName;
    juce::String undertexterName;

    // The search service's domain name ("subtitleseeker.com" for
    // "https://api.subtitleseeker.com"), shown in the menu.
    juce::String serviceName() const;
};
