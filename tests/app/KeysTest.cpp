// The player's keys on a real window, sent through the X server: the menu's
// key highlight, and the key table on a playing clip.
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "controls/SecondaryControlComponent.h"
#include "engine/VLCWrapper.h"
#include "menu/MenuComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using moravio::test::pumpUntil;
namespace keys = moravio::test::keys;

namespace
{
class Keys : public moravio::test::PlayerFixture
{
protected:
    void SetUp() override
    {
        writeWindowedSettings();
        open();
        window->setClock([this] { return clock; });
        ASSERT_TRUE(keys::focus(*window));
    }

    MenuComponent& menu() { return dynamic_cast<MenuComponent&>(*window->getMenu()); }
    juce::StringArray level() { return menu().levelList().getNames(); }
    juce::StringArray path() { return menu().recentList().getNames(); }
    int highlightedLevelRow() { return menu().levelList().getKeyHighlight(); }
    bool menuHasKeys() { return window->isMenuVisible() && menu().hasKeyboardFocus(true); }
    VLCWrapper& vlc() { return *window->getVlc(); }

    int64_t clock = 1000000;
};
} // namespace

TEST_F(Keys, ArrowsMoveTheHighlightAndOnlyReturnRunsIt)
{
    ASSERT_TRUE(keys::press("Return"));
    ASSERT_TRUE(pumpUntil([&] { return menuHasKeys(); }, 3000)) << "the menu did not open";
    const juce::StringArray root = level();
    ASSERT_GE(root.size(), 3);
    EXPECT_EQ(highlightedLevelRow(), 0);

    ASSERT_TRUE(keys::press("Down"));
    ASSERT_TRUE(keys::press("Down"));
    EXPECT_EQ(highlightedLevelRow(), 2);
    EXPECT_EQ(path(), juce::StringArray("Menu")) << "a highlighted row ran";
    EXPECT_EQ(level(), root);
    EXPECT_EQ(menu().levelList().getListBox().getSelectedRow(0), -1);

    ASSERT_TRUE(keys::press("Return"));
    EXPECT_EQ(path(), juce::StringArray("Menu", root[2]));

    // Back one level, onto the entry that was left.
    ASSERT_TRUE(keys::press("BackSpace"));
    EXPECT_EQ(path(), juce::StringArray("Menu"));
    EXPECT_EQ(level(), root);
    EXPECT_EQ(highlightedLevelRow(), 2);
    EXPECT_TRUE(menuHasKeys());

    // Escape closes the menu and gives the keys back to the window.
    ASSERT_TRUE(keys::press("Escape"));
    EXPECT_FALSE(window->isMenuVisible());
    EXPECT_TRUE(window->hasKeyboardFocus(false));

    // The Menu key opens it; Backspace at the top level closes it.
    ASSERT_TRUE(keys::press("Menu"));
    ASSERT_TRUE(pumpUntil([&] { return menuHasKeys(); }, 3000));
    ASSERT_TRUE(keys::press("BackSpace"));
    EXPECT_FALSE(window->isMenuVisible());
}

TEST_F(Keys, AMenuOpenedByARightClickTakesTheKeys)
{
    const auto background = window->getScreenBounds().getPosition() + juce::Point<int>(40, 300);
    ASSERT_TRUE(moravio::test::runTool({"xdotool", "mousemove", juce::String(background.x),
                                        juce::String(background.y), "click", "3"}));
    ASSERT_TRUE(pumpUntil([&] { return menuHasKeys(); }, 5000));
    ASSERT_TRUE(keys::press("Down"));
    EXPECT_EQ(highlightedLevelRow(), 1);
    EXPECT_EQ(path(), juce::StringArray("Menu"));
}
