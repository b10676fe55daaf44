/*
 * Runs tables of file, folder and address names through MediaTitle and compares what it reads out
 * of each: title, year, season, episode, episode title and caption. Film names go through
 * fromName, which gets a bare name; episodes, look-alikes and captions go through fromPath, which
 * may also draw on the folders above. Each row is parsed on its own, so rows can be added or
 * reordered freely. The checks are EXPECTs that print the row's input, so one failing row is named
 * and the rest still run.
 */
#include "files/MediaTitle.h"

#include <gtest/gtest.h>

namespace
{
const MediaTitle::Kind file = MediaTitle::Kind::file;
const MediaTitle::Kind folder = MediaTitle::Kind::folder;

// Several rows hold bytes above 127, such as an accented letter or the middle dot of a caption.
// JUCE's plain const char* constructor is meant for ASCII, so these are decoded explicitly, inputs
// and expected texts alike.
juce::String utf8(const char* text)
{
    return juce::String(juce::CharPointer_UTF8(text));
}
} // namespace

// Release names as they are found on disks and servers: the title a person
// would write, the year apart, the tags gone.
TEST(MediaTitle, FilmNamesGiveTheirTitleAndYear)
{
    const struct
    {
        const char* name;
        // The kind decides whether a last extension is dropped: "The Long Road.mkv" as a file
        // loses ".mkv", while "Holiday.mkv" as a folder becomes "Holiday mkv".
        MediaTitle::Kind kind;
        // Letter case is kept as found: "the.long.road" stays in lower case. Dots between words
        // become spaces, but the one in "Dr. Strangelove", already followed by a space, stays.
        const char* title;
        // 0 means no year was found. With two candidates the later one is the year:
        // "Blade.Runner.2049.2017" gives 2017 and leaves 2049 in the title. A number that is the
        // whole name, as in "1917.mkv", is the title.
        int year;
    } cases[] = {
        {"The.Long.Road.2019.1080p.BluRay.x264-GRP.mkv", file, "The Long Road", 2019},
        {"The Long Road (2019).mkv", file, "The Long Road", 2019},
        {"The Long Road (2019) [1080p].mp4", file, "The Long Road", 2019},
        {"The_Long_Road_2019_720p_WEB-DL_AAC2.0_H.264.mkv", file, "The Long Road", 2019},
        {"the.long.road.2019.2160p.uhd.bluray.remux.hdr.hevc.dts-hd.ma.7.1-grp.mkv", file,
         "the long road", 2019},
        {"The.Long.Road.EXTENDED.1080p.BluRay.x265.mkv", file, "The Long Road", 0},
        {"The.Long.Road.2019.EXTENDED.REPACK.1080p.mkv", file, "The Long Road", 2019},
        {"The Long Road.avi", file, "The Long Road", 0},
        {"Night Train.XviD.avi", file, "Night Train", 0},
        {"[GRP] The Long Road (2019) [1080p] [ABCD1234].mkv", file, "The Long Road", 2019},
        {"The.Long.Road.[2019].DVDRip.avi", file, "The Long Road", 2019},
        {"The.Long.Road.(Directors.Cut).2019.mkv", file, "The Long Road (Directors.Cut)", 2019},
        {"The Long Road (BluRay 1080p).mkv", file, "The Long Road", 0},
        {"2001.A.Space.Odyssey.1968.1080p.BluRay.mkv", file, "2001 A Space Odyssey", 1968},
        {"1917 (2019).mkv", file, "1917", 2019},
        {"1917.mkv", file, "1917", 0},
        {"Blade.Runner.2049.2017.1080p.mkv", file, "Blade Runner 2049", 2017},
        {"The.French.Connection.1971.1080p.mkv", file, "The French Connection", 1971},
        {"Charlottes.Web.2006.DVDRip.XviD.avi", file, "Charlottes Web", 2006},
        {"Dr. Strangelove (1964).mkv", file, "Dr. Strangelove", 1964},
        {"Spider-Man.2002.720p.mkv", file, "Spider-Man", 2002},
        {"Film.DD5.1.x264.mkv", file, "Film", 0},
        {"Le.Voyage.2015.FRENCH.1080p.mkv", file, "Le Voyage", 2015},
        {"Ame\xcc\x81lie.2001.1080p.mkv", file, "Ame\xcc\x81lie", 2001},
        {"Am\xc3\xa9lie - 2001 - 720p.mkv", file, "Am\xc3\xa9lie", 2001},
        // Names of tags alone keep their own words rather than nothing.
        {"1080p.mkv", file, "1080p", 0},
        {"[GRP].mkv", file, "[GRP]", 0},
        // A folder keeps what follows its last dot.
        {"Mr. Robot", folder, "Mr. Robot", 0},
        {"Vol.2", folder, "Vol 2", 0},
        {"Holiday 2019.summer", folder, "Holiday", 2019},
        {"Holiday.mkv", folder, "Holiday mkv", 0},
        // An extension is a short run of letters and digits after the last dot.
        {"Road 2.5", file, "Road 2.5", 0},
        {"Road.summer edition.mkv", file, "Road summer edition", 0},
    };
    for (const auto& c : cases)
    {
        const MediaTitle title = MediaTitle::fromName(utf8(c.name), c.kind);
        EXPECT_EQ(title.title(), utf8(c.title)) << c.name;
        EXPECT_EQ(title.year(), c.year) << c.name;
        // Numbers in film names, such as "DD5.1", "Vol.2" or "Road 2.5", must not be taken for
        // episode numbers.
        EXPECT_FALSE(title.isEpisode()) << c.name;
    }
}

// Episodes in the forms they are named in: the series title, the numbers and
// the episode's own title when the name has one; from the folders above when
// the file's name alone does not say.
TEST(MediaTitle, EpisodesGiveTheSeriesSeasonAndEpisode)
{
    const struct
    {
        // Paths come with slashes, with backslashes and as web addresses. In the address row "%20"
        // must become a space and "?x=1" must not reach the extension or the title.
        const char* path;
        MediaTitle::Kind kind;
        // The file's own series name wins over its folder's: "Other/Coast.Guard.S01E02.mkv" gives
        // "Coast Guard". Only a name without one, as in "Series/S01E02.mkv", takes the folder's.
        const char* title;
        int season;
        // -1 means no episode. A double episode reports its first number, so "S01E02E03" gives 2.
        // A bare "02" counts as an episode here because the folder above names a season.
        int episode;
        // Empty when only tags follow the numbers; in "S01E02.The.Storm.1080p.WEB-DL" the title
        // ends where the tags begin.
        const char* episodeTitle;
    } cases[] = {
        {"Coast.Guard.S01E02.720p.HDTV.x264-GRP.mkv", file, "Coast Guard", 1, 2, ""},
        {"Coast.Guard.s1e2.mkv", file, "Coast Guard", 1, 2, ""},
        {"Coast.Guard.S01E02E03.mkv", file, "Coast Guard", 1, 2, ""},
        {"Coast.Guard.S01.E02.mkv", file, "Coast Guard", 1, 2, ""},
        {"Coast Guard - S01E02 - The Storm.mkv", file, "Coast Guard", 1, 2, "The Storm"},
        {"Coast.Guard.S01E02.The.Storm.1080p.WEB-DL.mkv", file, "Coast Guard", 1, 2, "The Storm"},
        {"Coast.Guard.2019.S03E10.mkv", file, "Coast Guard", 3, 10, ""},
        {"Coast Guard 1x02.avi", file, "Coast Guard", 1, 2, ""},
        {"Coast_Guard_2x103_The_Storm.avi", file, "Coast Guard", 2, 103, "The Storm"},
        {"Coast Guard Season 1 Episode 2.mkv", file, "Coast Guard", 1, 2, ""},
        {"[GRP] Coast Guard S01E02 [1080p].mkv", file, "Coast Guard", 1, 2, ""},
        {"/videos/Coast Guard/Season 1/Episode 2.mkv", file, "Coast Guard", 1, 2, ""},
        {"/videos/Coast Guard/Season 01/02 - The Storm.mkv", file, "Coast Guard", 1, 2,
         "The Storm"},
        {"/videos/Coast Guard/Saison 2/E05.mkv", file, "Coast Guard", 2, 5, ""},
        {"/videos/Coast.Guard.S01.1080p.BluRay/Coast.Guard.E02.mkv", file, "Coast Guard", 1, 2, ""},
        {"/videos/Coast.Guard.S01.1080p.BluRay/02.mkv", file, "Coast Guard", 1, 2, ""},
        {"/videos/Other/Coast.Guard.S01E02.mkv", file, "Coast Guard", 1, 2, ""},
        {"/videos/Series/S01E02.mkv", file, "Series", 1, 2, ""},
        {"http://192.168.1.2:8200/Coast%20Guard/Season%201/Episode%202.mkv?x=1", file,
         "Coast Guard", 1, 2, ""},
        {"C:\\Videos\\Coast Guard\\Season 1\\Episode 2.mkv", file, "Coast Guard", 1, 2, ""},
        // A season folder: a season and no episode.
        {"/videos/Coast Guard/Season 1", folder, "Coast Guard", 1, -1, ""},
        {"/videos/Coast.Guard.S02.720p", folder, "Coast Guard", 2, -1, ""},
    };
    for (const auto& c : cases)
    {
        const MediaTitle title = MediaTitle::fromPath(utf8(c.path), c.kind);
        EXPECT_EQ(title.title(), utf8(c.title)) << c.path;
        EXPECT_EQ(title.season(), c.season) << c.path;
        EXPECT_EQ(title.episode(), c.episode) << c.path;
        EXPECT_EQ(title.episodeTitle(), utf8(c.episodeTitle)) << c.path;
    }
}

// Names that only look like episodes or seasons stay films, and numbers too
// long to be episode numbers are no episode.
TEST(MediaTitle, LookAlikesAreNoEpisodes)
{
    const struct
    {
        const char* path;
        // Rejected numbers stay in the title as words: "Film.1920x1080" resembles the "1x02" form,
        // and the eleven-digit season would not fit a 32-bit int.
        const char* title;
    } cases[] = {
        {"/videos/Films/Se7en.1995.1080p.mkv", "Se7en"},
        {"/videos/Films/Film.1920x1080.mkv", "Film 1920x1080"},
        {"/videos/Films/Film.S99999999999E1.mkv", "Film S99999999999E1"},
        {"/videos/Films/E.T.1982.mkv", "E T"},
        {"/videos/Season 1/Making of.mkv", "Making of"},
        {"/videos/Films/300.2006.mkv", "300"},
    };
    for (const auto& c : cases)
    {
        const MediaTitle title = MediaTitle::fromPath(c.path, file);
        EXPECT_EQ(title.title(), c.title) << c.path;
        EXPECT_FALSE(title.isEpisode()) << c.path;
        // "Season 1/Making of.mkv" has no episode number, so its folder's season must not be
        // carried over either.
        EXPECT_EQ(title.season(), -1) << c.path;
    }
}

TEST(MediaTitle, CaptionsAsAPersonWouldWriteThem)
{
    const struct
    {
        const char* path;
        MediaTitle::Kind kind;
        // Season and episode are padded to at least two digits and never cut: "S1E120" gives
        // "S01E120". A part that is unknown is left out, as in "E07" or "S01".
        const char* caption;
    } cases[] = {
        {"The.Long.Road.2019.1080p.BluRay.x264-GRP.mkv", file, "The Long Road (2019)"},
        {"The Long Road.mkv", file, "The Long Road"},
        {"Coast.Guard.S01E02.720p.mkv", file, "Coast Guard \xc2\xb7 S01E02"},
        {"Coast.Guard.S1E120.mkv", file, "Coast Guard \xc2\xb7 S01E120"},
        {"Coast.Guard.E07.mkv", file, "Coast Guard \xc2\xb7 E07"},
        {"/videos/Coast Guard/Season 1", folder, "Coast Guard \xc2\xb7 S01"},
        {"", file, ""},
    };
    for (const auto& c : cases)
    {
        const MediaTitle title = MediaTitle::fromPath(utf8(c.path), c.kind);
        EXPECT_EQ(title.caption(), utf8(c.caption)) << c.path;
    }
    // The code is the caption's last part without the series title, and is empty for a film.
    EXPECT_EQ(MediaTitle::fromName("Coast.Guard.S01E02.mkv", file).episodeCode(), "S01E02");
    EXPECT_EQ(MediaTitle::fromName("The Long Road.mkv", file).episodeCode(), "");
}
