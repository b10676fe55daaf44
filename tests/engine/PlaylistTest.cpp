#include "engine/VLCWrapper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using moravio::test::clipPath;
using moravio::test::pumpFor;
using moravio::test::pumpUntil;
using moravio::test::ScopedWorkingDirectory;

TEST(Playlist, PlaylistFileIsListedAndReplacedByItsEntries)
{
    ScopedWorkingDirectory cwd;
    const juce::File m3u = cwd.folder().getChildFile("three.m3u");
    m3u.replaceWithText(juce::String(clipPath("pattern.mkv")) + "\n" + clipPath("tone.mkv") + "\n" +
                        clipPath("audio.mp3") + "\n");
    VLCWrapper wrapper;
    EXPECT_EQ(wrapper.addPlayListItem(clipPath("twoaudio.mkv")), 0);
    EXPECT_EQ(wrapper.addPlayListItem(m3u.getFullPathName().toStdString(), true), 1);

    // Entries of a playlist file are named as the file lists them (here full
    // paths); the clip added directly is named after its file. The playlist
    // holds the entries, so indices match the names.
    const std::vector<std::string> expected = {"twoaudio.mkv", clipPath("pattern.mkv"),
                                               clipPath("tone.mkv"), clipPath("audio.mp3")};
    EXPECT_EQ(wrapper.getCurrentPlayList(), expected);

    // Played, each entry plays once, in order.
    wrapper.playPlayListItem(1);
    std::vector<std::string> played;
    moravio::test::pumpUntil(
        [&]
        {
            const std::string key = wrapper.getCurrentPlayListItemKey();
            if (wrapper.isPlaying() && (played.empty() || played.back() != key))
                played.push_back(key);
            return played.size() > 3 || (played.size() == 3 && wrapper.isEnded());
        },
        30000);
    pumpFor(500); // nothing more starts
    EXPECT_EQ(played, (std::vector<std::string>{"pattern.mkv", "tone.mkv", "audio.mp3"}));
    EXPECT_EQ(wrapper.getCurrentPlayList(), expected);
    wrapper.Stop();
}

TEST(Playlist, MissingFilesAndClearing)
{
    VLCWrapper wrapper;
    wrapper.addPlayListItem("/nonexistent/film.mkv");
    wrapper.addPlayListItem(clipPath("pattern.mkv"));
    EXPECT_EQ(wrapper.getCurrentPlayList(), (std::vector<std::string>{"film.mkv", "pattern.mkv"}));
    wrapper.removePlaylistItem(0);
    EXPECT_EQ(wrapper.getCurrentPlayList(), (std::vector<std::string>{"pattern.mkv"}));
    wrapper.clearPlayList();
    EXPECT_TRUE(wrapper.getCurrentPlayList().empty());
    EXPECT_EQ(wrapper.getCurrentPlayListItem(), "");
}

TEST(Playlist, ListingWhileAPlaylistFilePlaysKeepsWhatComesNext)
{
    // A playlist file that went in as it is (as one inside another does):
    // the engine plays its entries. Listing meanwhile must leave the item
    // being played, and so what plays next, where they are.
    ScopedWorkingDirectory cwd;
    const juce::File m3u = cwd.folder().getChildFile("two.m3u");
    m3u.replaceWithText(juce::String(clipPath("pattern.mkv")) + "\n" + clipPath("audio.mp3") +
                        "\n");
    VLCWrapper wrapper;
    wrapper.addPlayListItem(m3u.getFullPathName().toStdString());
    wrapper.addPlayListItem(clipPath("tone.mkv"));
    wrapper.playPlayListItem(0);
    ASSERT_TRUE(
        pumpUntil([&] { return wrapper.getCurrentPlayListItemKey() == "pattern.mkv"; }, 10000));
    EXPECT_EQ(wrapper.getCurrentPlayList(), (std::vector<std::string>{"two.m3u", "tone.mkv"}));
    EXPECT_TRUE(
        pumpUntil([&] { return wrapper.getCurrentPlayListItemKey() == "audio.mp3"; }, 10000));
    wrapper.Stop();
}
