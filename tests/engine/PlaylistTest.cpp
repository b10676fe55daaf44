#include "engine/VLCWrapper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using moravio::test::clipPath;
using moravio::test::ScopedWorkingDirectory;

TEST(Playlist, PlaylistFileIsListedAndReplacedByItsEntries)
{
    ScopedWorkingDirectory cwd;
    const juce::File m3u = cwd.folder().getChildFile("three.m3u");
    m3u.replaceWithText(juce::String(clipPath("pattern.mkv")) + "\n" + clipPath("tone.mkv") + "\n" +
                        clipPath("audio.mp3") + "\n");
    VLCWrapper wrapper;
    EXPECT_EQ(wrapper.addPlayListItem(m3u.getFullPathName().toStdString()), 0);
    EXPECT_EQ(wrapper.addPlayListItem(clipPath("twoaudio.mkv")), 1);

    // Entries of a playlist file are named as the file lists them (here full
    // paths); the clip added directly is named after its file.
    const std::vector<std::string> expected = {clipPath("pattern.mkv"), clipPath("tone.mkv"),
                                               clipPath("audio.mp3"), "twoaudio.mkv"};
    EXPECT_EQ(wrapper.getCurrentPlayList(), expected);
    // The playlist itself now holds the entries, so indices match the names.
    EXPECT_EQ(wrapper.getCurrentPlayList(), expected);
    wrapper.playPlayListItem(1);
    ASSERT_TRUE(moravio::test::pumpUntil([&] { return wrapper.isPlaying(); }, 10000));
    EXPECT_EQ(wrapper.getCurrentPlayListItem(), clipPath("tone.mkv"));
    EXPECT_EQ(wrapper.getCurrentPlayListItemIndex(), 1);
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
