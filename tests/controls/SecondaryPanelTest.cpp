/*
 * Drives a SecondaryControlComponent on its own, without a player window, and checks the range,
 * value, label and layout it ends up with. The fixture's show() passes the panel a callback that
 * appends to received, then runs the message loop so that asynchronous notifications have arrived
 * before anything is asserted. Tests that call the panel directly must settle themselves. The
 * received list grows through a whole test, so it is cleared before a step whose own notifications
 * matter.
 */
#include "controls/LabelFormat.h"
#include "controls/SecondaryControlComponent.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using moravio::test::pumpFor;

namespace
{
// A panel whose action records every value it receives.
class Panel : public testing::Test
{
protected:
    // The layout checks depend on this size: a 20 pixel square arrow at each end leaves 300 - 2 *
    // 20 = 260 pixels for the slider.
    void SetUp() override { panel.setSize(300, 20); }

    void show(double value, double resetValue, double minimum, double maximum, double interval,
              double shiftStep, const juce::String& label = "Value: %+.3f")
    {
        panel.show(
            label, [this](double v) { received.push_back(v); }, value, resetValue, minimum, maximum,
            interval, shiftStep);
        settle();
    }
    // Delivers the asynchronous notifications.
    void settle() { pumpFor(30); }
    void click(juce::Button& button)
    {
        button.triggerClick();
        settle();
    }
    void expectRange(double minimum, double maximum, double value)
    {
        EXPECT_NEAR(panel.slider().getMinimum(), minimum, 1e-9);
        EXPECT_NEAR(panel.slider().getMaximum(), maximum, 1e-9);
        EXPECT_NEAR(panel.slider().getValue(), value, 1e-9);
    }

    SecondaryControlComponent panel;
    std::vector<double> received;
};
} // namespace

TEST_F(Panel, ArrowsShiftTheRangeAndKeepTheValueInside)
{
    show(1.5, 0., -2., 2., 0.01, 2.);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_NEAR(received.back(), 1.5, 1e-9);
    click(panel.rightButton());
    expectRange(0., 4., 1.5);

    // Opening again restores the range -2 to 2. The first left click gives -4 to 0, which still
    // holds 0 at its edge; the second gives -6 to -2, so the value has to follow to -2.
    show(0., 0., -2., 2., 0.01, 2.);
    received.clear();
    click(panel.leftButton());
    expectRange(-4., 0., 0.);
    click(panel.leftButton());
    expectRange(-6., -2., -2.);
    // The range change alone moved the value: the setting must hear of it.
    ASSERT_FALSE(received.empty());
    EXPECT_NEAR(received.back(), -2., 1e-9);
    EXPECT_EQ(panel.slider().getInterval(), 0.01);
}

TEST_F(Panel, ResetShiftsTheRangeBackOnlyWhenNeeded)
{
    show(0., 0., -2., 2., 0.01, 2.);
    // The range goes from -2..2 to 0..4, 2..6 and 4..8, and its minimum pushes the value from 0 to
    // 2 and then to 4.
    for (int i = 0; i < 3; ++i)
        click(panel.rightButton());
    expectRange(4., 8., 4.);
    received.clear();
    panel.reset();
    settle();
    expectRange(-2., 2., 0.);
    ASSERT_FALSE(received.empty());
    EXPECT_NEAR(received.back(), 0., 1e-9);

    // The reset value 100 already lies within 1 to 200, so only the value changes and the range
    // stays.
    show(150., 100., 1., 200., 0.1, 0.);
    panel.reset();
    settle();
    expectRange(1., 200., 100.);
    EXPECT_NEAR(received.back(), 100., 1e-9);
}

TEST_F(Panel, ValueBeyondTheRangeMovesTheRangeInsteadOfBeingClamped)
{
    // The new minimum is the multiple of the step at or below the value: 4 for 5, and -4 for -3.5.
    // The range 2 to 6 would hold 5 too, but is not the one chosen.
    show(5., 0., -2., 2., 0.01, 2.);
    expectRange(4., 8., 5.);
    EXPECT_NEAR(received.back(), 5., 1e-9);
    show(-3.5, 0., -2., 2., 0.01, 2.);
    expectRange(-4., 0., -3.5);
}

TEST_F(Panel, ArrowsOnlyWithAShiftStep)
{
    show(100., 100., 1., 200., 0.1, 0.);
    EXPECT_FALSE(panel.leftButton().isVisible());
    EXPECT_FALSE(panel.rightButton().isVisible());
    EXPECT_EQ(panel.slider().getBounds(), juce::Rectangle<int>(0, 0, 300, 20));

    show(0., 0., -2., 2., 0.01, 2.);
    EXPECT_EQ(panel.leftButton().getBounds(), juce::Rectangle<int>(0, 0, 20, 20));
    EXPECT_EQ(panel.rightButton().getBounds(), juce::Rectangle<int>(280, 0, 20, 20));
    EXPECT_EQ(panel.slider().getBounds(), juce::Rectangle<int>(20, 0, 260, 20));
    EXPECT_EQ(panel.leftButton().getName(), "m_leftButton");
    EXPECT_EQ(panel.rightButton().getName(), "m_rightButton");
    EXPECT_EQ(panel.slider().getName(), "AlternateControlComponentSlider");
}

TEST_F(Panel, ShowNotifiesOnlyAChangedValueAndDisableStopsPendingOnes)
{
    show(50., 100., 1., 200., 0.1, 0.);
    EXPECT_TRUE(panel.isVisible());
    received.clear();
    // The slider already stands at 50, so opening it again with the same arguments must stay
    // silent.
    show(50., 100., 1., 200., 0.1, 0.);
    EXPECT_TRUE(received.empty());

    // Called without the helper, whose settle() would deliver the change from 50 to 70 before
    // disableAndHide() could drop it.
    panel.show(
        "x", [this](double v) { received.push_back(v); }, 70., 100., 1., 200., 0.1, 0.);
    panel.disableAndHide();
    settle();
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(panel.isVisible());
    // The use is kept for reset, which now reaches nothing either.
    panel.reset();
    settle();
    EXPECT_TRUE(received.empty());
    // The slider itself still goes back to 100; only the callback is cut off.
    EXPECT_NEAR(panel.slider().getValue(), 100., 1e-9);
}

TEST_F(Panel, LabelsFollowPrintfRulesAndUnsafeFormatsShowAsTheyStand)
{
    // A format is filled only if it takes exactly one plain double; otherwise its text is shown
    // unchanged, with even %% left as two signs. The format %.999f would suit printf but give
    // about a thousand characters, so it is refused as well.
    const struct
    {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"Audio Volume: %.f%%", 87.4, "Audio Volume: 87%"},
        {"Brightness: %+.3f", 1., "Brightness: +1.000"},
        {"Audio offset: %+.3fs", -0.25, "Audio offset: -0.250s"},
        {"Subtitle pos.: %+.f", 12., "Subtitle pos.: +12"},
        {"Hue", 40., "Hue"},
        // Formats printf cannot fill with one number, as a damaged language
        // file could bring: never handed to printf.
        {"Volume: %s", 3., "Volume: %s"},
        {"%d%%", 3., "%d%%"},
        {"%.f and %.f", 3., "%.f and %.f"},
        {"%n", 3., "%n"},
        {"%*f", 3., "%*f"},
        {"%Lf", 3., "%Lf"},
        {"%.999f", 3., "%.999f"},
        {"50%", 3., "50%"},
    };
    for (const auto& c : cases)
    {
        // The range is wide enough for each value in the table, so no shift or clamping can alter
        // the number before it is formatted.
        show(c.value, c.value, -300., 300., 0.01, 0., juce::CharPointer_UTF8(c.format));
        EXPECT_EQ(panel.slider().getLabelText(), c.text) << c.format;
    }
    EXPECT_EQ(formatLabel(juce::CharPointer_UTF8("Opacit\xc3\xa9: %+.f"), 200.),
              juce::String(juce::CharPointer_UTF8("Opacit\xc3\xa9: +200")));
}
