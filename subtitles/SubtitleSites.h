#pragma once

#include "SubtitleServices.h"

#include <string>
#include <vector>

// Finding the direct download of a subtitle on the site that holds it, from
// the links and pages the search service points to. Patterns are Perl
// syntax, matched ignoring case. A pattern that cannot be compiled, or that
// grows too complex to match on a large page, counts as no match (one line
// on standard error). Pure functions; any thread.

struct SubtitleSite
{
    juce::String name;         // the "site" value naming it in the service's replies
    std::string pattern;       // its first group is what the address is built from
    std::string addressFormat; // Boost.Format text with one "%s"
    bool onLinkItself = false; // matched on the link, not on the page behind it
};

// OpenSubtitles (on the link itself), then Podnapisi, Subscene, Undertexter.
std::vector<SubtitleSite> subtitleSites(const SubtitleServices& services);

// The first group of the pattern's leftmost match in text (zero-terminated);
// false when there is none or the pattern fails.
bool firstGroup(const std::string& pattern, const char* text, std::string& group);

// The link on the service's page whose address holds the site name (taken
// as a pattern, so "." matches any character); empty when none.
std::string subtitleLinkOnPage(const char* page, const juce::String& site);

// The download address this site gives for the text, or empty: when the
// site value is not the site's name (exact comparison), the pattern does not
// match, or the address cannot be formed.
std::string siteDownloadAddress(const SubtitleSite& site, const juce::String& siteValue,
                                const char* text);
