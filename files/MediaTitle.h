#pragma once

#include <juce_core/juce_core.h>

// The title a person would write for a file or folder name, as release names
// spell them: "The.Long.Road.2019.1080p.BluRay.x264-GRP.mkv" gives the title
// "The Long Road" and the year 2019; "Coast.Guard.S01E02.720p.mkv" (or
// 1x02, or "Coast Guard/Season 1/Episode 2.mkv") gives the series "Coast
// Guard", season 1, episode 2. Resolution, source, codec, audio and edition
// tags, a leading [group] and everything after the first such tag are
// dropped; dots and underscores become spaces (a dot between two digits, or
// before a space, stays). The one title cleaner: captions, poster lookups
// and subtitle searches all read it. An immutable value; pure functions, any
// thread.
class MediaTitle
{
public:
    enum class Kind
    {
        file,   // the last extension is dropped
        folder, // the whole name is read, text after a dot included
    };

    // From a bare file or folder name (no path).
    static MediaTitle fromName(const juce::String& name, Kind kind);
    // From a path or address ('/' or '\' between its parts): the last part
    // read as fromName() does; when that names no season, a parent folder
    // such as "Season 1" or "Coast.Guard.S01" gives it, and the folder above
    // a bare "Season 1" the series title, so "Coast Guard/Season 1/Episode
    // 2.mkv" and "Coast Guard/Season 1/02 - Pilot.mkv" are episodes.
    static MediaTitle fromPath(const juce::String& path, Kind kind);

    // The title, or the series title of an episode; never empty unless the
    // name was (a name of tags alone keeps its own words).
    const juce::String& title() const { return m_title; }
    // The year of release, 0 when the name has none.
    int year() const { return m_year; }
    // The season and episode numbers, -1 when the name has none (a season
    // folder has a season and no episode).
    int season() const { return m_season; }
    int episode() const { return m_episode; }
    bool isEpisode() const { return m_season >= 0 && m_episode >= 0; }
    // The episode's own title from the name ("Coast.Guard.S01E02.The.Storm"
    // gives "The Storm"), empty when it has none.
    const juce::String& episodeTitle() const { return m_episodeTitle; }

    // "The Long Road (2019)", "The Long Road", "Coast Guard · S01E02",
    // "Coast Guard · S01" (a season), with two digits at least for each
    // number.
    juce::String caption() const;
    // "S01E02", "S01", or empty when the name names no season.
    juce::String episodeCode() const;

private:
    juce::String m_title;
    juce::String m_episodeTitle;
    int m_year = 0;
    int m_season = -1;
    int m_episode = -1;
};
