#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Reading the search service's XML replies: a root "results" holding
// "items" holding "item" elements, each field the text of the item's first
// child of that name. Pure functions; any thread. Each returns false when
// the reply is not of that shape (not XML, another root, no item); a reply
// with a document type or entity definitions, a processing instruction
// after the declaration, or nesting deeper than any reply has, counts as not
// XML and is never expanded.

struct SeekerTitle
{
    juce::String label; // "Title (year)", "Title S<season>E<episode> (year)" for an episode
    juce::String imdb;
};

struct SeekerSubtitle
{
    juce::String label; // "site: release"
    juce::String url;
    juce::String site;
};

// Every "&" of the reply is read as "n" first, so a bare ampersand in a
// title keeps the document readable. Items without a title are left out.
bool parseSeekerTitles(const juce::String& reply, bool isEpisode, std::vector<SeekerTitle>& titles);
// The lang of each item, as received; items without one are left out.
bool parseSeekerLanguages(const juce::String& reply, juce::StringArray& languages);
bool parseSeekerSubtitles(const juce::String& reply, std::vector<SeekerSubtitle>& subtitles);
