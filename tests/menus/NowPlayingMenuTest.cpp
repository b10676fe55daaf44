#include "OptionMenuSupport.h"
#include "support/TestSupport.h"

#include <filesystem>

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
