#include "OptionMenuSupport.h"
#include "support/TestSupport.h"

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
