/*
 * Checks how a title becomes a search query and how the season and episode are read from it. The
 * query made by normalizeSubtitleQuery is what isTVEpisode then receives, so the marker is judged
 * by its "+" separators. The first test walks a table of titles; the second covers a non-ASCII
 * letter and a title that was not normalised.
 */
#include "subtitles/TitleAnalysis.h"

#include <gtest/gtest.h>

namespace
{
// season and episode_ count only where episode is true; otherwise the test expects the outputs
// untouched.
struct TitleCase
{
    const char* title;
    const char* query;
    bool episode;
    int season;
    int episode_;
};

// A marker needs a "+" on both sides, so "Show+S01E02" at the end of the text is no episode. Of
// two markers the first wins, and leading zeros do not count towards the size of a number.
const TitleCase titleCases[] = {
    {"The.Show.S02E05.720p.mkv", "The+Show+S02E05+720p+mkv", true, 2, 5},
    {"the show s2e15 final.avi", "the+show+s2e15+final+avi", true, 2, 15},
    {"Show_S01E09_x.mkv", "Show+S01E09+x+mkv", true, 1, 9},
    {"Show+S03E04+x", "Show+S03E04+x", true, 3, 4},
    {"Show S01E02", "Show+S01E02", false, 0, 0},
    {"Show.S01E02E03.mkv", "Show+S01E02E03+mkv", false, 0, 0},
    {"Show.S01E02x.mkv", "Show+S01E02x+mkv", false, 0, 0},
    {"Show.1x02.mkv", "Show+1x02+mkv", false, 0, 0},
    {"Show.Season.1.Episode.2.mkv", "Show+Season+1+Episode+2+mkv", false, 0, 0},
    {"A.S01E01.B.S03E04.mkv", "A+S01E01+B+S03E04+mkv", true, 1, 1},
    {"100% Movie.avi", "100%25+Movie+avi", false, 0, 0},
    {"A - B", "A+-+B", false, 0, 0},
    {"Tom & Jerry #1?.avi", "Tom+&+Jerry+#1?+avi", false, 0, 0},
    {"", "", false, 0, 0},
    {"???", "???", false, 0, 0},
    // Numbers past a 32-bit int: not an episode, and nothing ends.
    {"Show.S99999999999E01.mkv", "Show+S99999999999E01+mkv", false, 0, 0},
    {"Show.S01E2147483648.mkv", "Show+S01E2147483648+mkv", false, 0, 0},
    {"Show.S01E2147483647.mkv", "Show+S01E2147483647+mkv", true, 1, 2147483647},
    {"Show.S0000000000000000000003E04.mkv", "Show+S0000000000000000000003E04+mkv", true, 3, 4},
};
} // namespace

TEST(TitleAnalysis, NormalisesAndFindsTheEpisodeMarker)
{
    for (const auto& c : titleCases)
    {
        const juce::String query = normalizeSubtitleQuery(juce::String::fromUTF8(c.title));
        EXPECT_EQ(query, juce::String(c.query)) << c.title;
        // Start values that no row expects, and that differ, show whether a failed match wrote to
        // either output.
        int season = -7;
        int episode = -8;
        EXPECT_EQ(isTVEpisode(query, season, episode), c.episode) << c.title;
        EXPECT_EQ(season, c.episode ? c.season : -7) << c.title;
        EXPECT_EQ(episode, c.episode ? c.episode_ : -8) << c.title;
    }
}

TEST(TitleAnalysis, KeepsNonAsciiLettersAndLooksOnlyAtTheNormalisedText)
{
    // The escape \xa9 ends at the "o" because that is no hex digit; a letter from a to f there
    // would be read as part of it.
    const juce::String title = juce::String::fromUTF8("L\xc3\xa9on.S01E02.mkv");
    const juce::String query = normalizeSubtitleQuery(title);
    EXPECT_EQ(query, juce::String::fromUTF8("L\xc3\xa9on+S01E02+mkv"));
    int season = 0;
    int episode = 0;
    EXPECT_TRUE(isTVEpisode(query, season, episode));
    EXPECT_EQ(season, 1);
    EXPECT_EQ(episode, 2);
    // The raw title has no "+" around the marker.
    EXPECT_FALSE(isTVEpisode(title, season, episode));
}
