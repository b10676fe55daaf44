// The card that offers a series' next episode at the end of one, in the real
// window from a first start (full screen), driven with the pointer and keys.
#include "app/NextEpisodeCard.h"
#include "app/VideoComponent.h"
#include "engine/VLCWrapper.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "support/PlayerFixture.h"
#include "support/ScreenPixels.h"

#include <gtest/gtest.h>

namespace
{
using moravio::test::pumpUntil;
namespace keys = moravio::test::keys;
namespace pointer = moravio::test::pointer;

// The card's panel: a dark grey, not the black of the screen around it.
bool isCardGrey(juce::Colour c)
{
    const auto in = [](juce::uint8 v) { return v >= 12 && v <= 45; };
    return in(c.getRed()) && in(c.getGreen()) && in(c.getBlue());
}

// A series folder of two episodes (3 s each) as the front page.
class NextEpisodeCardWindow : public moravio::test::PlayerFixture
{
protected:
    static constexpr int first = 0, second = 1;

    void SetUp() override
    {
        const juce::File series = cwd.folder().getChildFile("Coast Guard");
        ASSERT_TRUE(series.createDirectory());
        for (const char* name : {"Coast.Guard.S01E01.mkv", "Coast.Guard.S01E02.mkv"})
            ASSERT_TRUE(juce::File(moravio::test::clipPath("pattern.mkv"))
                            .copyFileTo(series.getChildFile(name)));
        ASSERT_NO_FATAL_FAILURE(openWithKeys("<VALUE name=\"SETTINGS_POSTER_BROWSER_ROOT_PATH\" "
                                             "val=\"" +
                                             series.getFullPathName() + "\"/>"));
    }

    NextEpisodeCard& card() { return window->nextEpisodeCard(); }
    std::string current() { return window->getVlc()->getCurrentPlayListItemKey(); }

    // Plays an episode with a click on its tile and waits for its end.
    void playToItsEnd(int screenIndex, const char* name)
    {
        const auto tile =
            window->frontPage()
                .page()
                .getButtonAt(screenIndex, (float)window->getWidth(), (float)window->getHeight())
                .toNearestInt() +
            window->getScreenPosition();
        ASSERT_TRUE(pointer::moveTo(tile.getCentre()));
        ASSERT_TRUE(pointer::press());
        ASSERT_TRUE(pointer::release());
        ASSERT_TRUE(
            pumpUntil([&] { return window->getVlc()->isPlaying() && current() == name; }, 10000))
            << current();
        ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isEnded(); }, 20000));
    }

    // Whether the screen shows the card where it lies (most of its panel).
    bool cardShows()
    {
        const juce::File file = cwd.folder().getChildFile("screen.png");
        const juce::Image shot = moravio::test::screenshotTo(file);
        const auto area = card().getScreenBounds().reduced(card().getHeight() / 10);
        return shot.isValid() && !area.isEmpty() &&
               moravio::test::share(shot, area, isCardGrey) > 0.5;
    }
};
} // namespace

TEST_F(NextEpisodeCardWindow, OkPlaysTheNextEpisodeBackStays)
{
    // At the end of E01 the card shows over the picture.
    ASSERT_NO_FATAL_FAILURE(playToItsEnd(first, "Coast.Guard.S01E01.mkv"));
    ASSERT_TRUE(pumpUntil([&] { return card().isOffering(); }, 5000));
    EXPECT_TRUE(pumpUntil([&] { return cardShows(); }, 10000));
    EXPECT_EQ(card().secondsLeft(), 10);

    // OK plays E02 at once. At its end there is no next one: no card, and
    // the front page has E02's tile highlighted.
    ASSERT_TRUE(keys::press("Return"));
    ASSERT_TRUE(pumpUntil([&] { return current() == "Coast.Guard.S01E02.mkv"; }, 10000));
    EXPECT_FALSE(card().isOffering());
    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isEnded(); }, 20000));
    moravio::test::pumpFor(500);
    EXPECT_FALSE(card().isOffering());
    EXPECT_EQ(window->frontPage().page().getHighlightedTile(), second);

    // Back stays on the ended E01, its tile highlighted; the card goes from
    // the screen.
    ASSERT_NO_FATAL_FAILURE(playToItsEnd(first, "Coast.Guard.S01E01.mkv"));
    ASSERT_TRUE(pumpUntil([&] { return card().isOffering(); }, 5000));
    ASSERT_TRUE(keys::press("BackSpace"));
    EXPECT_FALSE(card().isOffering());
    EXPECT_TRUE(pumpUntil([&] { return !cardShows(); }, 10000));
    moravio::test::pumpFor(500);
    EXPECT_EQ(current(), "Coast.Guard.S01E01.mkv");
    EXPECT_TRUE(window->getVlc()->isEnded());
    EXPECT_EQ(window->frontPage().page().getHighlightedTile(), first);
}

TEST_F(NextEpisodeCardWindow, TheCountdownPlaysTheNextEpisodeAndTheSettingTurnsTheCardOff)
{
    // The card's clock, moved on by hand.
    juce::uint32 now = 1000;
    card().setClock([&] { return now; });
    ASSERT_NO_FATAL_FAILURE(playToItsEnd(first, "Coast.Guard.S01E01.mkv"));
    ASSERT_TRUE(pumpUntil([&] { return card().isOffering(); }, 5000));
    now += 4500;
    EXPECT_TRUE(pumpUntil([&] { return card().secondsLeft() == 6; }, 2000));
    EXPECT_EQ(current(), "Coast.Guard.S01E01.mkv");
    now += 5500;
    EXPECT_TRUE(pumpUntil([&] { return current() == "Coast.Guard.S01E02.mkv"; }, 10000));
    EXPECT_FALSE(card().isOffering());
    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isEnded(); }, 20000));

    // Turned off: E01 ends on the front page, its tile highlighted.
    window->getSettings().setValue("SETTINGS_NEXT_EPISODE_CARD", false);
    ASSERT_NO_FATAL_FAILURE(playToItsEnd(first, "Coast.Guard.S01E01.mkv"));
    moravio::test::pumpFor(500);
    EXPECT_FALSE(card().isOffering());
    EXPECT_EQ(window->frontPage().page().getHighlightedTile(), first);
}
