/*
 * Exercises the player window's reactions to pointer idleness, keys sent through the X server,
 * popup requests from the engine and playback time updates. Each test plays a clip in a window
 * opened with windowed settings. The overlay reads its time from a fixture field, so idle time
 * passes only when a test changes that field, and takes effect when
 * handleIdleTimeAndControlsVisibility is called. Keys and engine requests work in real time
 * instead, so their results are awaited with pumpUntil.
 */
#include "app/TitleComponent.h"
#include "app/VLCNativePopupComponent.h"
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "controls/OverlayFader.h"
#include "engine/VLCWrapper.h"
#include "engine/VlcObjects.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using moravio::test::pumpFor;
using moravio::test::pumpUntil;

namespace
{
class Input : public moravio::test::PlayerFixture
{
protected:
    void SetUp() override
    {
        writeWindowedSettings();
        open();
        // Reads the member at every call, so a test lets time pass just by assigning to it.
        window->overlay().setClock([this] { return clock; });
    }

    // Builds a move event by hand with the given component as its originator. Handed to the
    // window's mouseMove, it says what the pointer is over while the real pointer stays put.
    juce::MouseEvent moveOver(juce::Component& component)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::Point<float> pos(5.f, 5.f);
        return juce::MouseEvent(source, pos, {}, 0.f, 0.f, 0.f, 0.f, 0.f, &component, &component,
                                juce::Time::getCurrentTime(), pos, juce::Time::getCurrentTime(), 0,
                                false);
    }

    // Sends a real key press to the focused window through the X server.
    void pressKeys(const char* keys)
    {
        // xdotool types into whichever window has the focus, so the player must hold it before the
        // key goes out.
        window->toFront(true);
        window->grabKeyboardFocus();
        pumpFor(100);
        // A failing ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(moravio::test::runTool({"xdotool", "key", "--delay", "50", keys}));
        pumpFor(300);
    }

    // Starts at the real time: activity the window saw before the clock was
    // injected (the pointer under the new window) lies in its past.
    int64_t clock = juce::Time::currentTimeMillis();
};
} // namespace

TEST_F(Input, ControlsFadeThenHideWhileThePointerRestsOnTheVideo)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    auto* bar = window->getControlComponent();
    window->mouseMove(moveOver(*window));
    const struct
    {
        int idleMs;
        float alpha;
        // The alphas lie on a straight line from 1 at 500 ms down to 0 at 1000 ms: (1000 - 600) /
        // 500 = 0.8 and (1000 - 999) / 500 = 0.002. The last row's alpha is not compared, as the
        // bar is hidden by then.
        bool barVisible;
    } steps[] = {{0, 1.f, true}, {600, 0.8f, true}, {999, 0.002f, true}, {1000, 1.f, false}};
    const int64_t start = clock;
    for (const auto& step : steps)
    {
        // Set from the start, not added up, so each row's idle time counts from the one move
        // above.
        clock = start + step.idleMs;
        window->handleIdleTimeAndControlsVisibility();
        EXPECT_EQ(bar->isVisible(), step.barVisible) << step.idleMs;
        if (step.barVisible)
        {
            EXPECT_NEAR(window->getControlComponent()->getAlpha(), step.alpha, 0.01) << step.idleMs;
        }
    }
    EXPECT_FALSE(window->getTitleBar()->isVisible());
    EXPECT_EQ(window->getVlc()->getVoutOptionInt("sub-margin"), 0);
}

TEST_F(Input, NothingFadesWhileThePointerIsOverAChild)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    auto* bar = window->getControlComponent();
    // The move originates on the slider inside the bar, not on the window itself, and that keeps
    // the controls up.
    window->mouseMove(moveOver(bar->slider()));
    for (int idle : {600, 1500})
    {
        // Adds up: the passes run 600 and 2100 ms after the move, the second well past the 1000 ms
        // that hide the bar over the video.
        clock += idle;
        window->handleIdleTimeAndControlsVisibility();
        EXPECT_TRUE(bar->isVisible()) << idle;
        EXPECT_FLOAT_EQ(window->getControlComponent()->getAlpha(), 1.f) << idle;
    }
    // Subtitles stay above the visible bar.
    EXPECT_EQ(window->getVlc()->getVoutOptionInt("sub-margin"), bar->getHeight());
}

TEST_F(Input, SpaceTogglesPlaybackAndAltReturnTogglesFullScreen)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    auto* vlc = window->getVlc();
    pressKeys("space");
    EXPECT_TRUE(pumpUntil([&] { return vlc->isPaused(); }, 3000));
    pressKeys("space");
    EXPECT_TRUE(pumpUntil([&] { return vlc->isPlaying(); }, 3000));

    // Return without Alt must not switch to full screen. Nothing can be awaited here, so the check
    // relies on the pause at the end of pressKeys.
    pressKeys("Return");
    EXPECT_FALSE(window->isFullScreen());
    pressKeys("alt+Return");
    EXPECT_TRUE(pumpUntil([&] { return window->isFullScreen(); }, 3000));
    pressKeys("alt+Return");
    EXPECT_TRUE(pumpUntil([&] { return !window->isFullScreen(); }, 3000));
}

TEST_F(Input, EnginePopupRequestsShowAndHideTheMenu)
{
    ASSERT_TRUE(playClip("pattern.mkv"));
    libvlc_int_t* engine = engineObjectOf(window->getVlc()->player());
    var_SetBool(engine, "intf-popupmenu", true);
    EXPECT_TRUE(pumpUntil([&] { return window->isMenuVisible(); }, 2000));
    var_SetBool(engine, "intf-popupmenu", false);
    EXPECT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 2000));

    // After the media has ended a hide request shows the menu instead.
    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isEnded(); }, 10000));
    // The variable is already false; setting it again still counts as a request.
    var_SetBool(engine, "intf-popupmenu", false);
    EXPECT_TRUE(pumpUntil([&] { return window->isMenuVisible(); }, 2000));
}

TEST_F(Input, TimeNotificationsRepaintNothingWhileTheControlsAreHidden)
{
    // The real pointer away from the video, whose output reports it.
    ASSERT_TRUE(moravio::test::pointer::place({0, 0}));
    ASSERT_TRUE(playClip("tone.mkv"));
    window->mouseMove(moveOver(*window));
    clock += 1500;
    window->handleIdleTimeAndControlsVisibility();
    ASSERT_FALSE(window->getControlComponent()->isVisible());

    // Paints whenever the window's area under it is repainted.
    struct PaintCounter : juce::Component
    {
        int paints = 0;
        void paint(juce::Graphics&) override { ++paints; }
    } counter;
    // Keeps the counter, which covers the whole window, from becoming the component under the
    // pointer.
    counter.setInterceptsMouseClicks(false, false);
    counter.setBounds(window->getLocalBounds());
    window->addAndMakeVisible(counter);
    pumpFor(200);
    // Drops the paints caused by adding the counter itself.
    counter.paints = 0;
    for (int i = 1; i <= 5; ++i)
    {
        window->updateTimeAndSlider(1000 + i * 250);
        pumpFor(50);
    }
    EXPECT_EQ(counter.paints, 0);
    window->removeChildComponent(&counter);
}
