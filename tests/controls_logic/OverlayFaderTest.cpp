// The fade-and-hide rule of the on-screen elements, as pure logic on an
// injected clock.
#include "controls/OverlayFader.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The fader takes its time from clock, so a test passes time by adding to it, without sleeping.
// Each TEST_F gets a new fixture, but inside a test the fader keeps its state from row to row.
class OverlayFaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reads clock afresh at each call, so a later `clock +=` takes effect at once. Set before
        // any activity, so all times come from one clock.
        fader.setClock([this] { return clock; });
    }
    // While an item plays, in a window, the menu hidden.
    OverlayFader::Shown playing() const { return fader.shownAt(true, false, false); }

    int64_t clock = 1000000;
    OverlayFader fader;
};
} // namespace

TEST_F(OverlayFaderTest, ElementsFadeAfterHalfASecondAndHideAfterOne)
{
    // The alpha falls in a straight line from 1 at 500 ms towards 0 at 1000 ms: at 600 ms it is 1
    // - 100/500 = 0.8, at 999 ms 1 - 499/500 = 0.002. At exactly 1000 ms the elements already
    // count as hidden.
    const struct
    {
        int64_t idleMs;
        bool mayHide;
        bool hidden;
        float alpha;
    } cases[] = {
        {0, true, false, 1.f},
        {499, true, false, 1.f},
        {500, true, false, 1.f},
        {600, true, false, 0.8f},
        {750, true, false, 0.5f},
        {999, true, false, 0.002f},
        {1000, true, true, 1.f},
        {60000, true, true, 1.f},
        // Over a child: nothing fades or hides, however long.
        {600, false, false, 1.f},
        {1000, false, false, 1.f},
        {60000, false, false, 1.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.idleMs << " ms, may hide " << c.mayHide);
        // Restarts the idle time, so each row counts from zero although the clock only runs
        // forward.
        fader.noteActivity(c.mayHide);
        clock += c.idleMs;
        const OverlayFader::Shown shown = playing();
        EXPECT_EQ(shown.hidden, c.hidden);
        if (!c.hidden)
        {
            EXPECT_NEAR(shown.alpha, c.alpha, 0.001f);
            EXPECT_TRUE(shown.bar);
        }
    }
}

TEST_F(OverlayFaderTest, BarAndTitleBarShowOnlyOverAnItem)
{
    // The bar follows active alone. The title bar also needs a window or an open menu, so full
    // screen without the menu drops it. titleDrags depends only on not being in full screen, even
    // with no item.
    const struct
    {
        bool active, menuVisible, fullScreen;
        bool bar, titleBar, titleDrags;
    } cases[] = {
        {true, false, false, true, true, true},    {true, true, false, true, true, true},
        {true, false, true, true, false, false},   {true, true, true, true, true, false},
        {false, false, false, false, false, true}, {false, true, false, false, false, true},
        {false, true, true, false, false, false},
    };
    // The clock stands still after this, so each row is asked at zero idle time and nothing hides
    // for being idle.
    fader.noteActivity(true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "active " << c.active << ", menu " << c.menuVisible
                                        << ", full screen " << c.fullScreen);
        const OverlayFader::Shown shown = fader.shownAt(c.active, c.menuVisible, c.fullScreen);
        EXPECT_FALSE(shown.hidden);
        EXPECT_EQ(shown.bar, c.bar);
        EXPECT_EQ(shown.titleBar, c.titleBar);
        EXPECT_EQ(shown.titleDrags, c.titleDrags);
    }
}

TEST_F(OverlayFaderTest, OnlyARealPointerMoveIsActivity)
{
    const juce::Point<int> here(300, 200), there(310, 200);
    // Each step acts, then the clock runs on by `laterMs` and the elements
    // are hidden or shown.
    const struct
    {
        const char* what;
        std::function<void()> act;
        int64_t laterMs;
        bool hidden;
    } steps[] = {
        {"a move over the video", [&] { EXPECT_TRUE(fader.pointerMoved(here, true, false)); }, 300,
         false},
        {"and then nothing", [] {}, 800, true},
        {"the bar hid under the resting pointer: a move reported where it rests",
         [&] { EXPECT_FALSE(fader.pointerMoved(here, true, false)); }, 0, true},
        {"a real move", [&] { EXPECT_TRUE(fader.pointerMoved(there, true, false)); }, 0, false},
        {"onto the bar", [&] { EXPECT_TRUE(fader.pointerMoved(here, false, false)); }, 5000, false},
        {"the bar under a resting pointer says nothing new",
         [&] { EXPECT_FALSE(fader.pointerMoved(here, false, false)); }, 5000, false},
        {"the window comes under the resting pointer", [&] { fader.pointerEntered(true, false); },
         0, true},
        // A menu opened from the keys, under a pointer nobody touches.
        {"a key opens the menu", [&] { fader.noteActivity(false); }, 5000, false},
        {"the menu narrows away from the resting pointer",
         [&]
         {
             // Entering the background with the menu open must not allow hiding again, which the
             // key's noteActivity(false) ruled out. The move is then refused because `here` is the
             // last place reported.
             fader.pointerEntered(true, true);
             EXPECT_FALSE(fader.pointerMoved(here, true, true));
         },
         5000, false},
        {"a menu level rebuilt under the pointer holds it",
         [&] { fader.pointerEntered(false, true); }, 5000, false},
        {"a real move over the background, the menu open",
         [&] { EXPECT_TRUE(fader.pointerMoved(there, true, true)); }, 1000, true},
    };
    // The steps share one fader, so their order matters: idle time adds up until a step counts as
    // activity. The first move leaves 300 ms, the empty step adds 800, and 1100 ms is past the
    // limit.
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        clock += step.laterMs;
        EXPECT_EQ(playing().hidden, step.hidden);
    }
}

TEST_F(OverlayFaderTest, PointerOverTheVideoBringsTheElementsBackAfterASecondOrWhilePaused)
{
    // The gap must be longer than a second: 1000 ms answers false, 1001 true. While paused the
    // answer is true even with no gap.
    const struct
    {
        int64_t gapMs;
        bool paused;
        bool showAgain;
    } cases[] = {
        {10, false, false},  {1000, false, false}, {1001, false, true},
        {5000, false, true}, {10, true, true},     {0, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.gapMs << " ms, paused " << c.paused);
        fader.noteActivity(false); // over the bar, say
        clock += c.gapMs;
        EXPECT_EQ(fader.videoPointerMoved(c.paused), c.showAgain);
        // The move is activity over the video: the elements may hide again.
        EXPECT_TRUE(fader.mayHide());
        EXPECT_FALSE(playing().hidden);
        clock += OverlayFader::hideAfterMs;
        EXPECT_TRUE(playing().hidden);
    }

    // A click over the video is activity and leaves the rest alone.
    fader.noteActivity(false);
    clock += 5000;
    // noteActivity(false) ruled out hiding, and the click must not allow it again as a pointer
    // move over the video does.
    fader.videoClicked();
    EXPECT_FALSE(fader.mayHide());
    EXPECT_FALSE(playing().hidden);
}
