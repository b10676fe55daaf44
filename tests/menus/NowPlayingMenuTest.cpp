#include "OptionMenuSupport.h"
#include "engine/VlcMedia.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <memory>
#include <vector>

using moravio::test::clipPath;
using moravio::test::pumpFor;
using moravio::test::pumpUntil;
using moravio::test::strings;

namespace
{
class NowPlayingMenu : public moravio::test::OptionMenuFixture
{
protected:
    // pattern.mkv, tone.mkv (playing, past 2.5 s) and twoaudio.mkv queued.
    void SetUp() override
    {
        writeWindowedSettings();
        open();
        window->getVlc()->addPlayListItem(clipPath("pattern.mkv"));
        ASSERT_TRUE(playClip("tone.mkv"));
        window->getVlc()->addPlayListItem(clipPath("twoaudio.mkv"));
        ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->GetTime() > 2500; }, 10000));
    }

    juce::String playNestedPlaylists();
};
} // namespace

TEST_F(NowPlayingMenu, ListsThePlaylistWithThePlayingItemMarked)
{
    choose("Now playing");
    EXPECT_EQ(level(), strings({"pattern.mkv", "tone.mkv", "twoaudio.mkv"}));
    EXPECT_EQ(marked(), strings({"tone.mkv"}));
    EXPECT_TRUE(window->isBrowsingFiles());
    EXPECT_EQ(entry("tone.mkv").getActionEffect(), AbstractMenuItem::ActionAndRefresh);
}

// A file from an old Latin-1 disk: its name, in bytes that are not UTF-8,
// shows in the playlist as valid text (a String built from the raw bytes
// overran the heap).
TEST_F(NowPlayingMenu, AnItemNamedInBytesThatAreNotUtf8IsListedAsText)
{
    const std::string name = "\xc0 bout de souffle.mkv";
    const moravio::test::RawNamedEntry odd(cwd.folder(), name, false);
    window->getVlc()->addPlayListItem(cwd.folder().getFullPathName().toStdString() + "/" + name);
    choose("Now playing");
    const juce::StringArray shown = level();
    ASSERT_EQ(shown.size(), 4) << shown.joinIntoString("|");
    EXPECT_EQ(shown[2], "twoaudio.mkv");
    EXPECT_TRUE(shown[3].endsWith(" bout de souffle.mkv")) << shown[3];
    EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(shown[3].toRawUTF8(), 1 << 20));
}

// A folder from such a disk, opened by its own bytes (say from the command
// line), goes in as its entries.
TEST_F(NowPlayingMenu, AFolderNamedInBytesThatAreNotUtf8GoesInAsItsEntries)
{
    const moravio::test::RawNamedEntry odd(cwd.folder(), "\xc9t\xe9 \x80", true);
    std::filesystem::copy_file(clipPath("pattern.mkv"), odd.path() + "/inside.mkv");
    window->appendAndPlay(odd.path());
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            return window->getVlc()->isPlaying() &&
                   window->getVlc()->getCurrentPlayListItem() == "inside.mkv";
        },
        10000));
    choose("Now playing");
    EXPECT_EQ(marked(), strings({"inside.mkv"}));
}

TEST_F(NowPlayingMenu, ChoosingThePlayingItemRestartsItAtItsSavedPosition)
{
    choose("Now playing");
    choose("tone.mkv");
    const int saved = window->getMediaTimes().getIntValue("tone.mkv");
    EXPECT_GE(saved, 2);
    // Played on from where it was, it would be past saved + 1 s by now.
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            const int64_t t = window->getVlc()->GetTime();
            return t >= saved * 1000 && t < saved * 1000 + 900;
        },
        3000))
        << window->getVlc()->GetTime();
    EXPECT_EQ(window->getVlc()->getCurrentPlayListItemIndex(), 1);
    EXPECT_EQ(marked(), strings({"tone.mkv"}));
}

TEST_F(NowPlayingMenu, IndexThatNoLongerExistsPlaysAndRestoresNothing)
{
    choose("Now playing");
    window->getVlc()->removePlaylistItem(2);
    window->getMediaTimes().setValue("twoaudio.mkv", 8);
    choose("twoaudio.mkv");
    pumpFor(300);
    EXPECT_EQ(window->getVlc()->getCurrentPlayListItem(), "tone.mkv");
    EXPECT_TRUE(window->getVlc()->isPlaying());
    EXPECT_LT(window->getVlc()->GetTime(), 6000); // no seek to the 8 s kept for the gone item
    EXPECT_EQ(level(), strings({"pattern.mkv", "tone.mkv"}));
}

TEST_F(NowPlayingMenu, EmptyPlaylistGivesAnEmptyLevel)
{
    window->stop();
    window->getVlc()->clearPlayList();
    choose("Now playing");
    EXPECT_TRUE(level().isEmpty());
    chooseRecent("Menu");
    EXPECT_EQ(level().size(), 7);
}

// A playlist of 2,000 more entries, most of them files that do not exist and
// addresses of a server that never answers: the listing names every row
// without parsing any item or opening any address, and the clip after the
// one playing is still the one that plays next.
TEST_F(NowPlayingMenu, ALongPlaylistIsListedWithoutParsingAndPlaysOnInOrder)
{
    // A media server that takes connections and never answers.
    moravio::test::LocalHttpServer server(moravio::test::LocalHttpServer::Answers::Never);
    VLCWrapper& vlc = *window->getVlc();
    const juce::String address = server.base() + "/";
    std::vector<juce::String> expected{"pattern.mkv", "tone.mkv", "twoaudio.mkv"};
    for (int i = 0; i < 2000; ++i)
    {
        const juce::String name = "film " + juce::String(i) + ".mkv";
        std::string item;
        if (i % 500 == 7)
            item = clipPath("titled.mkv"); // listed by its file name, not its tag
        else if (i % 2 == 0)
            item = cwd.folder()
                       .getChildFile("gone")
                       .getChildFile(name)
                       .getFullPathName()
                       .toStdString();
        else
            item = (address + "films/" + juce::URL::addEscapeChars(name, false)).toStdString();
        ASSERT_EQ(vlc.addPlayListItem(item), (int)expected.size());
        expected.push_back(i % 500 == 7 ? juce::String("titled.mkv") : name);
    }

    choose("Now playing");
    const juce::StringArray shown = level();
    ASSERT_EQ(shown.size(), (int)expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shown[(int)i], expected[i]) << "row " << i;
    EXPECT_EQ(marked(), strings({"tone.mkv"}));

    // No item was parsed, none is being parsed, no address was opened.
    moravio::test::pumpFor(500);
    int parsed = 0;
    for (int i = 0; i < (int)vlc.getCurrentPlayList().size(); ++i)
        if (parseFinished(vlc.playListMedia(i)))
            ++parsed;
    EXPECT_EQ(parsed, 0);
    EXPECT_TRUE(server.requests().isEmpty()) << server.requests().joinIntoString(" ");

    // Near its end, tone.mkv gives way to the clip after it.
    vlc.SetTime(9000);
    EXPECT_TRUE(pumpUntil([&] { return vlc.getCurrentPlayListItemKey() == "twoaudio.mkv"; }, 15000))
        << vlc.getCurrentPlayListItemKey();
    EXPECT_EQ(vlc.getCurrentPlayListItemIndex(), 2);
}

// Playlists inside playlists, played from the file browser as one would:
// outer.m3u (inner.m3u, colours.mkv) goes in as its entries; inner.m3u's
// only entry, deep.m3u, holds pattern.mkv and audio.mp3. Each list, once
// reached, gives way to its entries, so "Now playing" lists the clips in the
// order they play and marks the one playing.
TEST_F(NowPlayingMenu, NestedPlaylistsAreListedAsTheirEntriesWithThePlayingOneMarked)
{
    const auto playlist = [&](const char* name, std::initializer_list<juce::String> entries)
    {
        const juce::File file = cwd.folder().getChildFile(name);
        juce::String text;
        for (const auto& entry : entries)
            text << entry << "\n";
        EXPECT_TRUE(file.replaceWithText(text));
        return file.getFullPathName();
    };
    const juce::String deep =
        playlist("deep.m3u", {clipPath("pattern.mkv"), clipPath("audio.mp3")});
    const juce::String inner = playlist("inner.m3u", {deep});
    const juce::String outer = playlist("outer.m3u", {inner, clipPath("colours.mkv")});
    VLCWrapper& vlc = *window->getVlc();
    window->appendAndPlay(outer.toStdString());
    ASSERT_TRUE(pumpUntil([&] { return vlc.getCurrentPlayListItemKey() == "pattern.mkv"; }, 15000))
        << vlc.getCurrentPlayListItemKey();
    const juce::StringArray clips =
        strings({"pattern.mkv", "tone.mkv", "twoaudio.mkv", clipPath("pattern.mkv"),
                 clipPath("audio.mp3"), clipPath("colours.mkv")});
    choose("Now playing");
    EXPECT_EQ(level(), clips);
    EXPECT_EQ(marked(), strings({clipPath("pattern.mkv")}));

    // Choosing the next entry there plays it, and the mark follows.
    choose(clipPath("audio.mp3"));
    ASSERT_TRUE(pumpUntil([&] { return vlc.getCurrentPlayListItemKey() == "audio.mp3"; }, 15000))
        << vlc.getCurrentPlayListItemKey();
    EXPECT_EQ(level(), clips);
    EXPECT_EQ(marked(), strings({clipPath("audio.mp3")}));
    EXPECT_TRUE(pumpUntil([&] { return vlc.getCurrentPlayListItemKey() == "colours.mkv"; }, 15000))
        << vlc.getCurrentPlayListItemKey();
}
