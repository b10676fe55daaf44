#include "menu/AppProportionnalComponent.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
// A component laid out from the proportional item height, as the menu and the
// control bar are: its height is one item, set whenever it lays itself out.
class Row : public AppProportionnalComponent
{
public:
    void appProportionnalComponentResized() override
    {
        ++layouts;
        box.setSize(100, (int)getItemHeight());
    }

    int layouts = 0;
    juce::Component box;
};

// Every test starts and ends at the normal scale, which is shared by all.
class ProportionalSizing : public testing::Test
{
protected:
    void SetUp() override
    {
        AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(100, nullptr);
    }
    void TearDown() override
    {
        AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(100, nullptr);
    }
};
} // namespace

TEST_F(ProportionalSizing, WithoutAScaleComponentBothHeightsAre24)
{
    Row row;
    for (int percent : {50, 100, 175})
    {
        AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(percent, nullptr);
        EXPECT_EQ(AppProportionnalComponent::getItemHeightPercentageRelativeToScreen(), percent);
        EXPECT_FLOAT_EQ(row.getItemHeight(), 24.0f) << percent;
        EXPECT_FLOAT_EQ(row.getFontHeight(), 24.0f) << percent;
    }
}

TEST_F(ProportionalSizing, HeightsFollowThePercentAndTheWindowHeight)
{
    struct Case
    {
        int percent;
        int windowHeight;
        float expected;
    };
    const Case cases[] = {
        {150, 800, 42.0f}, {50, 800, 14.0f}, {100, 1080, 37.8f}, {100, 600, 21.0f}, {175, 0, 0.0f}};
    juce::Component window;
    Row row;
    row.setScaleComponent(&window);
    for (const auto& c : cases)
    {
        AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(c.percent, nullptr);
        window.setSize(800, c.windowHeight);
        EXPECT_FLOAT_EQ(row.getItemHeight(), c.expected) << c.percent << "% of " << c.windowHeight;
        EXPECT_FLOAT_EQ(row.getFontHeight(), c.expected) << c.percent << "% of " << c.windowHeight;
    }
}

TEST_F(ProportionalSizing, ChangingThePercentResizesNothingUntilTheNextLayout)
{
    juce::Component window;
    window.setSize(800, 800);
    Row row;
    row.setScaleComponent(&window);
    row.appProportionnalComponentResized();
    ASSERT_EQ(row.box.getHeight(), 28);
    row.layouts = 0;

    AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(150, nullptr);
    EXPECT_EQ(row.layouts, 0);
    EXPECT_EQ(row.box.getHeight(), 28);

    // A resize of the window is the next layout; a move is not.
    window.setTopLeftPosition(30, 40);
    EXPECT_EQ(row.layouts, 0);
    window.setSize(800, 801);
    EXPECT_EQ(row.layouts, 1);
    EXPECT_EQ(row.box.getHeight(), 42);

    // Naming a component lays out that one at once.
    AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(50, &row);
    EXPECT_EQ(row.layouts, 2);
    EXPECT_EQ(row.box.getHeight(), 14);
}

TEST_F(ProportionalSizing, OnlyTheCurrentScaleComponentIsListenedTo)
{
    juce::Component first, second;
    Row row;
    row.setScaleComponent(&first);
    row.setScaleComponent(&second);
    first.setSize(10, 10);
    EXPECT_EQ(row.layouts, 0);
    second.setSize(10, 10);
    EXPECT_EQ(row.layouts, 1);

    row.setScaleComponent(nullptr);
    second.setSize(20, 20);
    EXPECT_EQ(row.layouts, 1);
    EXPECT_FLOAT_EQ(row.getItemHeight(), 24.0f);
}

TEST_F(ProportionalSizing, AScaleComponentDeletedFirstIsForgotten)
{
    auto window = std::make_unique<juce::Component>();
    window->setSize(100, 800);
    auto row = std::make_unique<Row>();
    row->setScaleComponent(window.get());
    EXPECT_FLOAT_EQ(row->getItemHeight(), 28.0f);
    window.reset();
    EXPECT_FLOAT_EQ(row->getItemHeight(), 24.0f);
    row.reset(); // must not touch the deleted window
}
