#pragma once

#include <juce_core/juce_core.h>

#include <set>
#include <vector>

// What the player makes of a file by its extension.
enum class MediaKind
{
    none,
    video,
    playlist,
    subtitle,
};

// The extension sets of files/MediaFiles.h, read once, and the kind of a
// file or extension by them. Immutable after construction: any thread.
class MediaKinds
{
public:
    MediaKinds();

    // The kind of an extension (with or without one leading dot, in any
    // case); none for an extension of no set.
    MediaKind kindOf(const juce::String& extension) const;
    // The kind of a file by its extension alone (folders included).
    MediaKind kindOf(const juce::File& file) const;

    const std::set<juce::String>& subtitles() const { return m_subtitles; }
    // The sets in the order files sort by in a listing: video, subtitle,
    // playlist (see FileSorter).
    const std::vector<std::set<juce::String>>& sortOrder() const { return m_sortOrder; }

private:
    std::set<juce::String> m_videos;
    std::set<juce::String> m_playlists;
    std::set<juce::String> m_subtitles;
    std::vector<std::set<juce::String>> m_sortOrder;
};
