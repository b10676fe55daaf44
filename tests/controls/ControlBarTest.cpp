/*
 * Checks the control bar and its time slider as bare components, with no player window, engine or
 * clip. Times go in as milliseconds, and what comes out is read as text, as child bounds or as
 * pixels. Painting is judged by comparison: two images that differ in one input are rendered and
 * their differing columns counted, so no font or colour is fixed here. The bar's clock and its
 * secondary panel share one area, which is why the layout, the visibility and the painting of that
 * area are tested against each other.
 */
#include "controls/ControlComponent.h"
#include "controls/TimeFormat.h"
#include "controls/TimeSlider.h"

#include <gtest/gtest.h>

namespace
{
juce::Image snapshot(juce::Component& component)
{
    // The area is the component's own, so column x of the image is x in the component's
    // coordinates.
    return component.createComponentSnapshot(component.getLocalBounds(), false);
}

// Columns [from, to) in which the two images differ.
int differingColumns(const juce::Image& a, const juce::Image& b, int from, int to)
{
    int columns = 0;
    for (int x = from; x < to; ++x)
        for (int y = 0; y < a.getHeight(); ++y)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
            {
                // A column counts once, at its first differing pixel, so the result lies between 0
                // and to - from. Both images must have the same height and reach at least to
                // column to.
                ++columns;
                break;
            }
    return columns;
}
} // namespace

TEST(TimeFormat, PrintsHoursMinutesSecondsWithoutWrappingDays)
{
    // Parts of a second are dropped, not rounded: 61500 ms is 61.5 s and prints as 00:01:01. Hours
    // run on past 24 instead of starting a new day.
    const struct
    {
        long long ms;
        const char* text;
    } cases[] = {{0, "00:00:00"},
                 {999, "00:00:00"},
                 {61500, "00:01:01"},
                 {90 * 60000, "01:30:00"},
                 {24 * 3600000LL, "24:00:00"},
                 {25 * 3600000LL, "25:00:00"},
                 {25 * 3600000LL + 59 * 60000 + 59999, "25:59:59"}};
    for (const auto& c : cases)
        EXPECT_EQ(toString(c.ms), c.text) << c.ms;
}

TEST(ControlBar, SetTimeBuildsTheTimeAndTheClockWithTheEstimatedEnd)
{
    ControlComponent bar;
    bar.setTime(0, 90 * 60000);
    EXPECT_EQ(bar.getTimeString(), "00:00:00/01:30:00");

    // 725000 ms played of 6300000 leaves 5575000, which is 1 h 32 min 55 s. At 20:00:00 the clock
    // would therefore read "20:00 -> 21:32".
    const long long time = 12 * 60000 + 5000;
    const long long length = 105 * 60000;
    // The clock reads the wall clock: accept the text of either side of a
    // minute boundary.
    auto clockAt = [&](juce::int64 now)
    {
        return juce::Time(now).formatted("%H:%M") +
               juce::Time(now + length - time).formatted(" -> %H:%M");
    };
    // The two readings enclose the moment at which setTime reads the clock, so its text matches
    // one of them even when a minute turns in between.
    const juce::int64 before = juce::Time::currentTimeMillis();
    bar.setTime(time, length);
    const juce::int64 after = juce::Time::currentTimeMillis();
    EXPECT_EQ(bar.getTimeString(), "00:12:05/01:45:00");
    const juce::String clock = bar.getCurrentTimeString();
    EXPECT_TRUE(clock == clockAt(before) || clock == clockAt(after)) << clock;
    EXPECT_TRUE(clock.contains(" -> ")) << clock;
}

TEST(ControlBar, LayoutFollowsTheBarHeight)
{
    using R = juce::Rectangle<int>;
    // Sizes come from the bar's height, each cut to whole pixels. For 63 the quarter is 15 and the
    // half 31: small buttons are 31 wide, the play button is 31 + 15 = 46 and starts at 63 - 46 =
    // 17, and the slider gets 800 - 61 - 15 = 724. The group of mode button, panel and reset
    // button is centred: 201 pixels are free on its left and 800 - 599 = 201 on its right.
    const struct
    {
        int width, height;
        R slider, playPause, stop, fullscreen, menu, mode, panel, reset;
    } cases[] = {
        {800, 72, R(72, 18, 710, 18), R(18, 18, 54, 54), R(72, 36, 36, 36), R(108, 36, 36, 36),
         R(144, 36, 36, 36), R(234, 36, 36, 36), R(270, 37, 260, 28), R(530, 36, 36, 36)},
        {800, 63, R(61, 17, 724, 15), R(15, 17, 46, 46), R(61, 32, 31, 31), R(92, 32, 31, 31),
         R(123, 32, 31, 31), R(201, 32, 31, 31), R(232, 33, 336, 24), R(568, 32, 31, 31)},
        {1920, 100, R(100, 25, 1795, 25), R(25, 25, 75, 75), R(100, 50, 50, 50), R(150, 50, 50, 50),
         R(200, 50, 50, 50), R(325, 50, 50, 50), R(375, 51, 1170, 40), R(1545, 50, 50, 50)},
    };
    // One bar goes through all the sizes, so a layout that depended on the previous size would
    // show up.
    ControlComponent bar;
    for (const auto& c : cases)
    {
        bar.setSize(c.width, c.height);
        const auto size = juce::String(c.width) + "x" + juce::String(c.height);
        EXPECT_EQ(bar.slider().getBounds(), c.slider) << size;
        EXPECT_EQ(bar.playPauseButton().getBounds(), c.playPause) << size;
        EXPECT_EQ(bar.stopButton().getBounds(), c.stop) << size;
        EXPECT_EQ(bar.fullscreenButton().getBounds(), c.fullscreen) << size;
        EXPECT_EQ(bar.menuButton().getBounds(), c.menu) << size;
        EXPECT_EQ(bar.sliderModeButton().getBounds(), c.mode) << size;
        EXPECT_EQ(bar.secondaryPanel().getBounds(), c.panel) << size;
        // The panel is still hidden here; its bounds have to be right anyway, because the clock is
        // painted in that area.
        EXPECT_EQ(bar.secondaryPanelBounds(), c.panel) << size;
        EXPECT_EQ(bar.resetButton().getBounds(), c.reset) << size;
    }
}

TEST(ControlBar, ChildrenNamesImagesAndPlayPauseImage)
{
    ControlComponent bar;
    const std::pair<juce::Component*, const char*> names[] = {
        {&bar.slider(), "Time slider"},      {&bar.playPauseButton(), "playPause"},
        {&bar.stopButton(), "stop"},         {&bar.fullscreenButton(), "fullscreenButton"},
        {&bar.menuButton(), "menuButton"},   {&bar.sliderModeButton(), "2ndSliderModeButton"},
        {&bar.resetButton(), "ResetButton"},
    };
    for (const auto& [component, name] : names)
    {
        EXPECT_EQ(component->getName(), name);
        EXPECT_TRUE(component->isVisible()) << name;
        // The cast passes over the slider, which has no image to check.
        if (auto* button = dynamic_cast<juce::DrawableButton*>(component))
        {
            EXPECT_NE(button->getNormalImage(), nullptr) << name;
        }
    }
    EXPECT_FALSE(bar.secondaryPanel().isVisible());
    EXPECT_FALSE(bar.isSecondaryPanelVisible());

    // The button shows what a click would do, so the pause image stands for a playing film.
    bar.showPlayingControls();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.isShowingPauseImage());
    bar.hidePlayingControls();
    EXPECT_FALSE(bar.isVisible());
    bar.showPausedControls();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_FALSE(bar.isShowingPauseImage());
}

TEST(ControlBar, ClockIsDrawnOnlyWhileThePanelIsHidden)
{
    ControlComponent bar;
    bar.setSize(800, 72);
    const auto panelArea = bar.secondaryPanelBounds();
    // The bar's own painting (children aside) for two different end times.
    auto paintedPanelArea = [&](long long length)
    {
        // A fresh transparent image for each call, so nothing painted earlier can hide or cause a
        // difference. The text of the total time changes with the length too, but it lies outside
        // the clipped area.
        juce::Image image(juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
        juce::Graphics g(image);
        bar.setTime(0, length);
        bar.paint(g);
        return image.getClippedImage(panelArea);
    };
    const int width = panelArea.getWidth();
    // A length of an hour puts the end an hour after now, a length of 0 puts it at now, so the
    // clock's text differs.
    EXPECT_GT(differingColumns(paintedPanelArea(3600000), paintedPanelArea(0), 0, width), 0);

    bar.secondaryPanel().show("Hue", {}, 0., 0., 0., 1., 0.1, 0.);
    EXPECT_TRUE(bar.isSecondaryPanelVisible());
    EXPECT_EQ(differingColumns(paintedPanelArea(3600000), paintedPanelArea(0), 0, width), 0);

    bar.secondaryPanel().disableAndHide();
    EXPECT_FALSE(bar.isSecondaryPanelVisible());
    EXPECT_GT(differingColumns(paintedPanelArea(3600000), paintedPanelArea(0), 0, width), 0);
}

TEST(TimeSlider, HoverTextGoesRightOfTheCursorOrLeftWhenItDoesNotFit)
{
    TimeSlider slider;
    slider.setSize(400, 20);
    // The value stays the same from here on, so differences from the plain image come from the
    // hover text alone.
    slider.setValue(5000);
    const juce::Image plain = snapshot(slider);

    slider.setMouseOverTime(0, 61000);
    EXPECT_TRUE(slider.hoverTextBounds(50).isEmpty());
    EXPECT_EQ(differingColumns(plain, snapshot(slider), 0, 400), 0) << "x = 0 draws nothing";

    slider.setMouseOverTime(100, 61000);
    EXPECT_EQ(slider.getMouseOverText(), "00:01:01");
    // The text starts 3 pixels right of the cursor and may use the rest: 400 - 103 = 297. A text
    // 50 wide ends at 153 and fits.
    EXPECT_EQ(slider.hoverTextBounds(50), juce::Rectangle<int>(103, 0, 297, 20));
    juce::Image drawn = snapshot(slider);
    // The columns next to the cursor are left out of both checks, as glyph edges may spill a
    // little.
    EXPECT_EQ(differingColumns(plain, drawn, 0, 98), 0);
    EXPECT_GT(differingColumns(plain, drawn, 104, 400), 10);

    slider.setMouseOverTime(380, 61000);
    // On the right the text would end at 380 + 3 + 50 = 433, beyond 400, so it gets the area left
    // of the cursor, up to 380 - 3 = 377.
    EXPECT_EQ(slider.hoverTextBounds(50), juce::Rectangle<int>(0, 0, 377, 20));
    drawn = snapshot(slider);
    EXPECT_GT(differingColumns(plain, drawn, 0, 377), 10);
    EXPECT_EQ(differingColumns(plain, drawn, 382, 400), 0);

    slider.setMouseOverTime(1, 61000);
    EXPECT_GT(differingColumns(plain, snapshot(slider), 0, 400), 0) << "x = 1 draws";

    slider.resetMouseOverTime();
    EXPECT_EQ(slider.getMouseOverX(), -1);
    EXPECT_TRUE(slider.getMouseOverText().isEmpty());
    EXPECT_EQ(differingColumns(plain, snapshot(slider), 0, 400), 0);
}
