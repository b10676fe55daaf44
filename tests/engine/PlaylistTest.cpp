// The program's own playlist on the real engine: playlist files and folders
// expand into their entries, entries play in the order they are listed at
// every depth, and what cannot be played is skipped.
#include "engine/VLCWrapper.h"
#include "support/TestSupport.h"

#include <vlc/vlc.h>

#include <gtest/gtest.h>

#include <atomic>

using moravio::test::clipPath;
using moravio::test::pumpFor;
using moravio::test::pumpUntil;
using moravio::test::ScopedWorkingDirectory;

namespace
{
// A wrapper that moves on through its playlist as the player window's does.
struct PostingWrapper : VLCWrapper
{
    PostingWrapper() { setPost(moravio::test::messageThreadPost()); }
    ~PostingWrapper() { Stop(); }
};

juce::File writeList(const juce::File& folder, const char* name,
                     std::initializer_list<juce::String> entries)
{
    const juce::File file = folder.getChildFile(name);
    juce::String text;
    for (const auto& entry : entries)
        text << entry << "\n";
    EXPECT_TRUE(file.replaceWithText(text));
    return file;
}

std::string pathOf(const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

// The keys of the items that start playing, in order, until `done` holds
// (or 30 s pass).
std::vector<std::string>
playedUntil(VLCWrapper& wrapper, const std::function<bool(const std::vector<std::string>&)>& done)
{
    std::vector<std::string> played;
    pumpUntil(
        [&]
        {
            const std::string key = wrapper.getCurrentPlayListItemKey();
            if (wrapper.isPlaying() && (played.empty() || played.back() != key))
                played.push_back(key);
            return done(played);
        },
        30000);
    return played;
}
} // namespace

TEST(Playlist, PlaylistFileIsListedAndReplacedByItsEntries)
{
    ScopedWorkingDirectory cwd;
    const juce::File m3u =
        writeList(cwd.folder(), "three.m3u",
                  {clipPath("pattern.mkv"), clipPath("tone.mkv"), clipPath("audio.mp3")});
    PostingWrapper wrapper;
    EXPECT_EQ(wrapper.addPlayListItem(clipPath("twoaudio.mkv")), 0);
    EXPECT_EQ(wrapper.addPlayListItem(pathOf(m3u), true), 1);

    // Entries of a playlist file are named as the file lists them (here full
    // paths); the clip added directly is named after its file. The playlist
    // holds the entries once the file is read, so indices match the names.
    const std::vector<std::string> expected = {"twoaudio.mkv", clipPath("pattern.mkv"),
                                               clipPath("tone.mkv"), clipPath("audio.mp3")};
    EXPECT_TRUE(pumpUntil([&] { return wrapper.getCurrentPlayList() == expected; }, 10000));

    // Played, each entry plays once, in order, and the playlist then ends.
    wrapper.playPlayListItem(1);
    const auto played =
        playedUntil(wrapper, [&](const std::vector<std::string>& p)
                    { return p.size() > 3 || (p.size() == 3 && wrapper.isEnded()); });
    pumpFor(500); // nothing more starts
    EXPECT_EQ(played, (std::vector<std::string>{"pattern.mkv", "tone.mkv", "audio.mp3"}));
    EXPECT_TRUE(wrapper.isEnded());
    EXPECT_EQ(wrapper.getCurrentPlayList(), expected);
    EXPECT_EQ(wrapper.getCurrentPlayListItemIndex(), 3);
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

// A playlist file that went in as it is (not as a list): the engine reads
// its entries while it plays it, and they then take its place and play.
TEST(Playlist, APlaylistFileAddedAsItIsPlaysItsEntriesInItsPlace)
{
    ScopedWorkingDirectory cwd;
    const juce::File m3u =
        writeList(cwd.folder(), "two.m3u", {clipPath("pattern.mkv"), clipPath("audio.mp3")});
    PostingWrapper wrapper;
    wrapper.addPlayListItem(pathOf(m3u));
    wrapper.addPlayListItem(clipPath("tone.mkv"));
    wrapper.playPlayListItem(0);
    const auto played =
        playedUntil(wrapper, [](const std::vector<std::string>& p) { return p.size() >= 3; });
    EXPECT_EQ(played, (std::vector<std::string>{"pattern.mkv", "audio.mp3", "tone.mkv"}));
    EXPECT_EQ(
        wrapper.getCurrentPlayList(),
        (std::vector<std::string>{clipPath("pattern.mkv"), clipPath("audio.mp3"), "tone.mkv"}));
}

// outer.m3u holds inner.m3u (two deep: pattern.mkv, audio.mp3) and
// colours.mkv. Next, Previous, the current index and play after the end
// follow the order the playlist lists.
TEST(Playlist, NextPreviousAndPlayAfterTheEndInsideANestedPlaylist)
{
    ScopedWorkingDirectory cwd;
    const juce::File inner =
        writeList(cwd.folder(), "inner.m3u", {clipPath("pattern.mkv"), clipPath("audio.mp3")});
    const juce::File outer =
        writeList(cwd.folder(), "outer.m3u", {inner.getFullPathName(), clipPath("colours.mkv")});
    PostingWrapper wrapper;
    wrapper.addPlayListItem(clipPath("tone.mkv"));
    wrapper.playPlayListItem(wrapper.addPlayListItem(pathOf(outer), true));
    auto playing = [&](const char* key, int index)
    {
        return pumpUntil(
            [&]
            {
                return wrapper.isPlaying() && wrapper.getCurrentPlayListItemKey() == key &&
                       wrapper.getCurrentPlayListItemIndex() == index;
            },
            15000);
    };
    ASSERT_TRUE(playing("pattern.mkv", 1)) << wrapper.getCurrentPlayListItemKey();
    EXPECT_EQ(wrapper.getCurrentPlayList(),
              (std::vector<std::string>{"tone.mkv", clipPath("pattern.mkv"), clipPath("audio.mp3"),
                                        clipPath("colours.mkv")}));
    EXPECT_EQ(wrapper.getPlayingPlayListItemIndex(), 1);

    EXPECT_TRUE(wrapper.next());
    ASSERT_TRUE(playing("audio.mp3", 2)) << wrapper.getCurrentPlayListItemKey();
    EXPECT_TRUE(wrapper.previous());
    ASSERT_TRUE(playing("pattern.mkv", 1)) << wrapper.getCurrentPlayListItemKey();
    EXPECT_TRUE(wrapper.previous());
    ASSERT_TRUE(playing("tone.mkv", 0)) << wrapper.getCurrentPlayListItemKey();
    EXPECT_FALSE(wrapper.previous());
    wrapper.playPlayListItem(2);
    ASSERT_TRUE(playing("audio.mp3", 2));

    // audio.mp3 then colours.mkv (from near its end) to their ends: the
    // playlist has ended on colours.mkv, and Next finds nothing after it.
    ASSERT_TRUE(playing("colours.mkv", 3)) << wrapper.getCurrentPlayListItemKey();
    wrapper.SetTime(9000); // of 10 s
    ASSERT_TRUE(pumpUntil([&] { return wrapper.isEnded(); }, 10000));
    EXPECT_EQ(wrapper.getCurrentPlayListItemIndex(), 3);
    EXPECT_FALSE(wrapper.next());
    wrapper.play();
    EXPECT_TRUE(playing("colours.mkv", 3)) << wrapper.getCurrentPlayListItemKey();
}

// Entries that cannot be played (missing, not media, a list naming itself)
// are skipped and the others play in order; a list of nothing playable
// ends without playing anything.
TEST(Playlist, EntriesThatCannotBePlayedAreSkipped)
{
    ScopedWorkingDirectory cwd;
    const juce::File text = cwd.folder().getChildFile("notes.mkv");
    text.replaceWithText("not a film at all\n");
    writeList(cwd.folder(), "self.m3u", {"self.m3u"});
    const juce::File mixed =
        writeList(cwd.folder(), "mixed.m3u",
                  {"missing.mkv", clipPath("blip.mkv"), text.getFullPathName(), "self.m3u",
                   "http://127.0.0.1:1/none.mkv", clipPath("pattern.mkv"), "missing-too.mkv"});
    {
        PostingWrapper wrapper;
        wrapper.playPlayListItem(wrapper.addPlayListItem(pathOf(mixed), true));
        const auto played = playedUntil(wrapper, [&](const std::vector<std::string>& p)
                                        { return p.size() > 2 || wrapper.isEnded(); });
        EXPECT_EQ(played, (std::vector<std::string>{"blip.mkv", "pattern.mkv"}));
        EXPECT_TRUE(pumpUntil([&] { return wrapper.isEnded(); }, 10000));
        EXPECT_EQ(wrapper.getCurrentPlayListItemKey(), "pattern.mkv");
    }
    const juce::File nothing =
        writeList(cwd.folder(), "nothing.m3u", {"missing.mkv", text.getFullPathName(), "self.m3u"});
    PostingWrapper wrapper;
    wrapper.playPlayListItem(wrapper.addPlayListItem(pathOf(nothing), true));
    EXPECT_TRUE(pumpUntil([&] { return wrapper.getState() != VLCWrapper::State::Opening; }, 15000));
    pumpFor(300);
    EXPECT_FALSE(wrapper.isPlaying());
    EXPECT_NE(wrapper.getState(), VLCWrapper::State::Opening);
}

namespace
{
// Counts the ends of items the engine reports, from its own events.
struct EndCounter
{
    explicit EndCounter(libvlc_media_player_t* player)
        : events(libvlc_media_player_event_manager(player))
    {
        libvlc_event_attach(events, libvlc_MediaPlayerEndReached, &EndCounter::ended, this);
    }
    ~EndCounter()
    {
        libvlc_event_detach(events, libvlc_MediaPlayerEndReached, &EndCounter::ended, this);
    }
    static void ended(const libvlc_event_t*, void* self)
    {
        ++static_cast<EndCounter*>(self)->count;
    }
    libvlc_event_manager_t* events;
    std::atomic<int> count{0};
};
} // namespace

// Stop, play and Next asked right as an item ends, before the playlist has
// moved on (the moment a list player's own move used to race them): each
// is followed as asked, and the playlist goes on playing.
TEST(Playlist, StopStartAndNextRightAtTheEndOfAnItem)
{
    ScopedWorkingDirectory cwd;
    PostingWrapper wrapper;
    for (int i = 0; i < 40; ++i)
        wrapper.addPlayListItem(clipPath("blip.mkv"));
    EndCounter ends(wrapper.player());
    wrapper.playPlayListItem(0);
    for (int round = 0; round < 30; ++round)
    {
        SCOPED_TRACE(round);
        const int before = ends.count;
        // The end is seen on the engine's thread; the move it posts cannot
        // run while this loop does not pump the message thread.
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;
        while (ends.count == before && juce::Time::getMillisecondCounter() < deadline)
            juce::Thread::yield();
        ASSERT_GT(ends.count, before);
        const int index = wrapper.getCurrentPlayListItemIndex();
        switch (round % 3)
        {
        case 0:
            wrapper.Stop();
            pumpFor(50);
            EXPECT_EQ(wrapper.getState(), VLCWrapper::State::Stopped);
            wrapper.play();
            break;
        case 1:
            wrapper.Stop();
            wrapper.play();
            break;
        default:
            if (!wrapper.next())
                wrapper.playPlayListItem(0);
            break;
        }
        ASSERT_TRUE(pumpUntil([&] { return wrapper.isPlaying(); }, 10000));
        if (round % 3 != 2)
        {
            EXPECT_EQ(wrapper.getCurrentPlayListItemIndex(), index);
        }
    }
}
