// Which file follows an episode at its end.
#include "app/NextEpisode.h"
#include "files/MediaKinds.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// The next by season and episode numbers, within the folder or in the next
// season's folder; by name for episodes without a season; none for a film or
// the last episode.
TEST(NextEpisode, FollowsTheNumbersThenTheNextSeasonNeverAFilm)
{
    const moravio::test::ScopedWorkingDirectory cwd;
    const juce::File root = cwd.folder();
    for (const char* name :
         {"Coast Guard/Season 1/Coast.Guard.S01E01.720p.mkv",
          "Coast Guard/Season 1/Coast.Guard.S01E10.mkv",
          "Coast Guard/Season 1/Coast.Guard.S01E02.mkv",
          "Coast Guard/Season 1/Other.Show.S01E03.mkv",
          "Coast Guard/Season 1/Coast.Guard.S01E05.srt", "Coast Guard/Season 2/01 - Return.mkv",
          "Coast Guard/Season 2/02 - Storm.mkv", "Anime/Show.E7.mkv", "Anime/Show.E10.mkv",
          "Anime/Show.E8.txt", "Films/A Film (2019).mkv", "Films/B Film (2020).mkv"})
    {
        const juce::File file = root.getChildFile(name);
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
        ASSERT_TRUE(file.create());
    }
    const struct
    {
        const char* ended;
        const char* next;
    } cases[] = {
        {"Coast Guard/Season 1/Coast.Guard.S01E01.720p.mkv",
         "Coast Guard/Season 1/Coast.Guard.S01E02.mkv"},
        {"Coast Guard/Season 1/Coast.Guard.S01E02.mkv",
         "Coast Guard/Season 1/Coast.Guard.S01E10.mkv"},
        {"Coast Guard/Season 1/Coast.Guard.S01E10.mkv", "Coast Guard/Season 2/01 - Return.mkv"},
        {"Coast Guard/Season 2/01 - Return.mkv", "Coast Guard/Season 2/02 - Storm.mkv"},
        {"Coast Guard/Season 2/02 - Storm.mkv", ""},
        {"Coast Guard/Season 1/Other.Show.S01E03.mkv", ""},
        {"Anime/Show.E7.mkv", "Anime/Show.E10.mkv"},
        {"Anime/Show.E10.mkv", ""},
        {"Films/A Film (2019).mkv", ""},
    };
    const MediaKinds kinds;
    for (const auto& c : cases)
    {
        const juce::File next = NextEpisode::after(root.getChildFile(c.ended), kinds);
        EXPECT_EQ(next, juce::String(c.next).isEmpty() ? juce::File() : root.getChildFile(c.next))
            << c.ended << " gave " << next.getFullPathName();
    }
}
