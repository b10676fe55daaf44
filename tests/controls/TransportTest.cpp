#include "app/VLCNativePopupComponent.h"
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "controls/TimeFormat.h"
#include "engine/VLCWrapper.h"
#include "support/PlayerFixture.h"
#include "support/ScreenPixels.h"

#include <gtest/gtest.h>

using moravio::test::pumpFor;
using moravio::test::pumpUntil;
// Real pointer steps through the X server; a bar hidden after idleness comes
// back with the pointer's move.
using moravio::test::pointer::clickOn;
using moravio::test::pointer::moveTo;
namespace keys = moravio::test::keys;

namespace
{
class Transport : public moravio::test::PlayerFixture
{
protected:
    void SetUp() override
    {
        // The pointer starts in the middle of the screen, over the video
        // area of the window to come, not where an earlier test left it.
        const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        ASSERT_NE(screen, nullptr);
        const auto centre = screen->totalArea.getCentre();
        ASSERT_TRUE(moravio::test::pointer::place(centre));
        writeWindowedSettings();
        open();
    }
    // The screen point at a fraction of the time slider's width.
    juce::Point<int> sliderPoint(double fraction)
    {
        const auto area = window->getControlComponent()->slider().getScreenBounds();
        return {area.getX() + (int)(area.getWidth() * fraction), area.getCentreY()};
    }
    // The X window id the X server delivers pointer events to.
    juce::pointer_sized_uint windowUnderPointer()
    {
        juce::ChildProcess tool;
        if (!tool.start(juce::StringArray{"xdotool", "getmouselocation", "--shell"}))
            return 0;
        const auto lines = juce::StringArray::fromLines(tool.readAllProcessOutput());
        for (const auto& line : lines)
            if (line.startsWith("WINDOW="))
                return (juce::pointer_sized_uint)line.fromFirstOccurrenceOf("=", false, false)
                    .getLargeIntValue();
        return 0;
    }
    // The pointer over the bar reaches the player window (or the frame a
    // window manager put it in), not the video window kept behind it.
    bool pointerReachesThePlayer()
    {
        const auto under = windowUnderPointer();
        return under != 0 &&
               under !=
                   (juce::pointer_sized_uint)window->getVideoWindow()->getPeer()->getNativeHandle();
    }
};
} // namespace

TEST_F(Transport, PlayPauseAndStopButtonsDriveTheEngine)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    auto& vlc = *window->getVlc();
    auto* bar = window->getControlComponent();
    ASSERT_TRUE(clickOn(bar->playPauseButton()));
    EXPECT_TRUE(pumpUntil([&] { return vlc.isPaused(); }, 3000));
    EXPECT_TRUE(pumpUntil([&] { return !bar->isShowingPauseImage(); }, 3000));
    ASSERT_TRUE(clickOn(bar->playPauseButton()));
    EXPECT_TRUE(pumpUntil([&] { return vlc.isPlaying(); }, 3000));
    EXPECT_TRUE(pumpUntil([&] { return bar->isShowingPauseImage(); }, 3000));

    ASSERT_TRUE(clickOn(bar->stopButton()));
    EXPECT_TRUE(pumpUntil([&] { return !window->getVideoWindow()->isVisible(); }, 3000));
    EXPECT_FALSE(vlc.isPlaying());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->slider().getValue(), 10000.);
}

TEST_F(Transport, TheBarStaysAboveTheVideoInFullScreen)
{
    window->setFullScreen(true);
    ASSERT_TRUE(playClip("tone.mkv"));
    pumpFor(100);
    ASSERT_TRUE(moveTo(window->getControlComponent()->stopButton().getScreenBounds().getCentre()));
    EXPECT_TRUE(pointerReachesThePlayer());
}

TEST_F(Transport, DraggingTheTimeSliderSeeksWithoutAnEcho)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    auto& vlc = *window->getVlc();
    auto& slider = window->getControlComponent()->slider();
    ASSERT_TRUE(pumpUntil([&] { return vlc.GetLength() > 0; }, 3000));

    // An engine time update moves the slider and must not seek.
    const int64_t before = vlc.GetTime();
    window->updateTimeAndSlider(8000);
    EXPECT_NEAR(slider.getValue(), 8000. * 10000. / (double)vlc.GetLength(), 1.);
    pumpFor(200);
    EXPECT_LT(vlc.GetTime(), before + 2500);

    // A real drag from a quarter to a half of the slider seeks there.
    ASSERT_TRUE(moravio::test::pointer::moveOver(slider, sliderPoint(0.25)));
    EXPECT_TRUE(pointerReachesThePlayer());
    ASSERT_TRUE(moravio::test::pointer::press());
    ASSERT_TRUE(moveTo(sliderPoint(0.5)));
    ASSERT_TRUE(moravio::test::pointer::release());
    const double target = 0.5 * (double)vlc.GetLength();
    EXPECT_TRUE(pumpUntil([&] { return std::abs((double)vlc.GetTime() - target) < 1500.; }, 3000))
        << vlc.GetTime();
    // The slider follows: time updates the engine sent before the seek
    // landed may show first, the engine's later ones bring it there.
    EXPECT_TRUE(pumpUntil([&] { return std::abs(slider.getValue() - 5000.) < 1500.; }, 3000))
        << slider.getValue();
    // Later engine updates move the slider on with the engine, seeking nothing.
    const int64_t landed = vlc.GetTime();
    pumpFor(700);
    EXPECT_GT(vlc.GetTime(), landed);
    EXPECT_LT(vlc.GetTime(), landed + 2000);
}

TEST_F(Transport, TheBarStaysHiddenWhileThePointerRestsOnTheVideo)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    auto* bar = window->getControlComponent();
    const auto centre = window->getScreenBounds().getCentre();
    ASSERT_TRUE(moravio::test::pointer::place(centre));
    ASSERT_TRUE(pumpUntil([&] { return !bar->isVisible(); }, 3000));
    // Hiding the bar changes what lies under the pointer; the toolkit's
    // report of that is no user activity and must not bring the bar back.
    EXPECT_FALSE(pumpUntil([&] { return bar->isVisible(); }, 1500));
}

namespace
{
// The bar while the film is paused, from a first start (full screen),
// driven with real keys and the pointer.
class PausedTransport : public moravio::test::PlayerFixture
{
protected:
    // The share of the time slider drawn filled on the screen, read along
    // its middle row (the fill is bright, the rest grey); -1 when the screen
    // cannot be read.
    double progressOnScreen()
    {
        const juce::Image shot = moravio::test::screenshotTo(cwd.folder().getChildFile("bar.png"));
        if (!shot.isValid())
            return -1.;
        const auto area = window->getControlComponent()->slider().getScreenBounds().reduced(2, 0);
        int filled = 0;
        while (filled < area.getWidth() &&
               moravio::test::isBright(shot.getPixelAt(area.getX() + filled, area.getCentreY())))
            ++filled;
        return (double)filled / (double)area.getWidth();
    }

    // The bar shows the engine's time as its clock, and its progress on the
    // screen, once it has painted.
    bool barShowsTheEngineTime()
    {
        auto& vlc = *window->getVlc();
        auto* bar = window->getControlComponent();
        return pumpUntil(
            [&]
            {
                const int64_t time = vlc.GetTime();
                const int64_t length = vlc.GetLength();
                const juce::String clock = juce::String(toString(time)) + "/" + toString(length);
                return bar->isVisible() && bar->getTimeString() == clock &&
                       std::abs(progressOnScreen() - (double)time / (double)length) < 0.01;
            },
            5000);
    }
};
} // namespace

TEST_F(PausedTransport, TheClockAndTheProgressFollowSeeksWhilePaused)
{
    ASSERT_NO_FATAL_FAILURE(openWithKeys());
    ASSERT_TRUE(playClip("keys-blue.mkv")); // 90 s
    auto& vlc = *window->getVlc();
    ASSERT_TRUE(keys::press("space"));
    ASSERT_TRUE(pumpUntil([&] { return vlc.isPaused(); }, 5000));
    ASSERT_TRUE(barShowsTheEngineTime());

    const struct
    {
        const char* key;
        int64_t deltaMs;
    } seeks[] = {
        {"Right", 10000}, {"Right", 10000}, {"Down", 60000}, {"Left", -10000}, {"Up", -60000}};
    for (const auto& seek : seeks)
    {
        SCOPED_TRACE(seek.key);
        const int64_t target =
            juce::jlimit<int64_t>(0, vlc.GetLength(), vlc.GetTime() + seek.deltaMs);
        ASSERT_TRUE(keys::press(seek.key));
        ASSERT_TRUE(pumpUntil([&] { return std::abs(vlc.GetTime() - target) < 1000; }, 5000))
            << vlc.GetTime() << " for " << target;
        EXPECT_TRUE(barShowsTheEngineTime())
            << window->getControlComponent()->getTimeString() << ", " << progressOnScreen();
        EXPECT_TRUE(vlc.isPaused());
    }

    // A click on the time slider, three quarters along; then the pointer
    // goes back to the picture.
    const auto slider = window->getControlComponent()->slider().getScreenBounds();
    const int64_t before = vlc.GetTime();
    ASSERT_TRUE(moveTo({slider.getX() + slider.getWidth() * 3 / 4, slider.getCentreY()}));
    ASSERT_TRUE(moravio::test::pointer::press());
    ASSERT_TRUE(moravio::test::pointer::release());
    ASSERT_TRUE(pumpUntil([&] { return vlc.GetTime() > before + 20000; }, 5000));
    ASSERT_TRUE(moveTo(window->getScreenBounds().getCentre()));
    EXPECT_TRUE(barShowsTheEngineTime())
        << window->getControlComponent()->getTimeString() << ", " << progressOnScreen();
    EXPECT_TRUE(vlc.isPaused());
}
