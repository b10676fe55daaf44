/*
 * Runs the player window on a desktop and checks how it starts, enters and leaves full screen, and
 * moves by its title bar. Tests that depend on stored settings write them before open(), so that
 * the window finds them as it starts. After that they drive the window through its own methods or
 * from outside, through the desktop helpers and xdotool. Results that arrive later, through the
 * message loop, are polled with pumpUntil or given time with pumpFor.
 */
#include "app/TitleComponent.h"
#include "app/VLCNativePopupComponent.h"
#include "app/VideoComponent.h"
#include "engine/VLCWrapper.h"
#include "menus/PlayerMenus.h"
#include "support/DesktopSupport.h"
#include "support/PlayerFixture.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

using moravio::test::clipPath;
using moravio::test::pumpFor;
using moravio::test::pumpUntil;

namespace
{
class PlayerWindow : public moravio::test::PlayerFixture
{
protected:
    // The total area includes panels and docks, which a full screen window covers too; the
    // display's user area would leave them out.
    juce::Rectangle<int> displayArea() const
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    }
};
} // namespace

TEST_F(PlayerWindow, FirstStartIsFullScreenAndWritesTheSettingAfterASecond)
{
    open();
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(window->getScreenBounds(), displayArea());
    const juce::File file = cwd.folder().getChildFile("settings.xml");
    EXPECT_FALSE(file.exists()); // the save waits for a second
    // Three seconds leave room for the delayed save; the assertions on the parsed file then stop
    // the test before a null pointer is used.
    ASSERT_TRUE(pumpUntil([&] { return file.existsAsFile(); }, 3000));
    auto xml = juce::parseXML(file);
    ASSERT_NE(xml, nullptr);
    auto* entry = xml->getChildByAttribute("name", "SETTINGS_FULLSCREEN");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getStringAttribute("val"), "1");
}

TEST_F(PlayerWindow, StoredWindowedModeStartsCentredAt800x600)
{
    writeWindowedSettings();
    open();
    EXPECT_FALSE(window->isFullScreen());
    const auto bounds = window->getScreenBounds();
    EXPECT_EQ(bounds.getWidth(), 800);
    EXPECT_EQ(bounds.getHeight(), 600);
    // On a 1920x1080 display, for example, the top left corner would be at 560, 240.
    EXPECT_EQ(bounds.getCentre(), displayArea().getCentre());
    EXPECT_TRUE(window->getResizeBorder()->isVisible());
}

TEST_F(PlayerWindow, DamagedSettingsStartWithDefaults)
{
    // Two kinds of damage: XML cut off in the middle of an attribute, and bytes that are no XML at
    // all.
    cwd.folder().getChildFile("settings.xml").replaceWithText("<PROPERTIES><VALUE name=");
    cwd.folder().getChildFile("mediaTimes.xml").replaceWithText("\x01\x02garbage");
    open();
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_TRUE(menus->fileBrowser().favorites().isEmpty());
    EXPECT_FALSE(cwd.folder().getChildFile("shortcuts.list").exists());
}

TEST_F(PlayerWindow, StoredEqualizerPresetTurnsTheEqualizerOn)
{
    // No audio filter is stored here, so the filter checked below has to come from the preset.
    writeSettings("<VALUE name=\"SETTINGS_FULLSCREEN\" val=\"0\"/>"
                  "<VALUE name=\"equalizer-preset\" val=\"rock\"/>");
    open();
    EXPECT_EQ(window->getVlc()->getConfigOptionString("equalizer-preset"), "rock");
    EXPECT_EQ(window->getVlc()->getConfigOptionString("audio-filter"), "equalizer");
}

TEST_F(PlayerWindow, EmptyEqualizerPresetLeavesTheFiltersAlone)
{
    writeSettings("<VALUE name=\"equalizer-preset\" val=\"\"/>");
    // Read before the window exists, as the value to compare with. If it were "equalizer" already,
    // the last check could not tell whether the empty preset had switched it on.
    const std::string before = VLCWrapper().getConfigOptionString("audio-filter");
    ASSERT_NE(before, "equalizer");
    open();
    EXPECT_EQ(window->getVlc()->getConfigOptionString("audio-filter"), before);
}

TEST_F(PlayerWindow, FullScreenAndBackRestoresTheWindowAndItsFrame)
{
    writeWindowedSettings();
    open();
    const auto windowed = window->getScreenBounds();
    window->switchFullScreen();
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(window->getScreenBounds(), displayArea());
    EXPECT_FALSE(window->getResizeBorder()->isVisible());
    EXPECT_FALSE(window->getTitleBar()->getAllowDrag());
    EXPECT_EQ(window->getVideoWindow()->getScreenBounds(), displayArea());
    // The fallback is the opposite of the expected value, here and after switching back, so a
    // missing entry fails the check.
    EXPECT_TRUE(window->getSettings().getBoolValue("SETTINGS_FULLSCREEN", false));

    window->switchFullScreen();
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_EQ(window->getScreenBounds(), windowed);
    EXPECT_TRUE(window->getResizeBorder()->isVisible());
    EXPECT_TRUE(window->getTitleBar()->getAllowDrag());
    EXPECT_EQ(window->getVideoWindow()->getScreenBounds(), windowed);
    EXPECT_FALSE(window->getSettings().getBoolValue("SETTINGS_FULLSCREEN", true));
}

TEST_F(PlayerWindow, FullScreenEndedFromOutsideComesBackWhenTheFocusMoves)
{
    open();
    ASSERT_TRUE(window->isFullScreen());
    // The window manager drops full screen (its own key, a pager) and the
    // window gets smaller bounds, as a window manager would give it.
    moravio::test::desktop::requestState(*window, "_NET_WM_STATE_FULLSCREEN", false);
    ASSERT_TRUE(moravio::test::desktop::placeWindow(*window, {100, 100, 400, 300}));
    // Without this wait the final check could pass on the old full screen bounds, before the
    // change had reached the window.
    ASSERT_TRUE(pumpUntil([&] { return window->getScreenBounds() != displayArea(); }, 10000));

    // A second top-level window takes the keyboard focus, which is the event that should bring
    // full screen back.
    juce::Component other("other");
    other.setBounds(10, 10, 200, 200);
    other.addToDesktop(juce::ComponentPeer::windowAppearsOnTaskbar);
    other.setVisible(true);
    other.setWantsKeyboardFocus(true);
    other.toFront(true);
    other.grabKeyboardFocus();
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            // Both the component's own idea of its bounds and the desktop's must agree.
            return window->getScreenBounds() == displayArea() &&
                   moravio::test::desktop::screenBoundsOf(*window) == displayArea();
        },
        10000))
        << moravio::test::desktop::screenBoundsOf(*window).toString();
    EXPECT_TRUE(window->isFullScreen());
    if (moravio::test::VirtualDisplay::hasWindowManager())
    {
        // The window manager applies the state request on its own time,
        // which may come after the bounds.
        EXPECT_TRUE(pumpUntil(
            [&] { return moravio::test::desktop::hasState(*window, "_NET_WM_STATE_FULLSCREEN"); },
            10000));
    }
}

TEST_F(PlayerWindow, TitleBarDragMovesTheWindowUnlessFullScreen)
{
    writeWindowedSettings();
    open();
    auto drag = [&]
    {
        // With the window at 100, 100 the button goes down at 120, 105, passes 130, 115 and is
        // released at 150, 145, so the window should end at 130, 140.
        const auto start = window->getScreenPosition() + juce::Point<int>(20, 5);
        const auto end = start + juce::Point<int>(30, 40);
        ASSERT_TRUE(moravio::test::runTool(
            {"xdotool", "mousemove", juce::String(start.x), juce::String(start.y), "mousedown", "1",
             "mousemove", juce::String(start.x + 10), juce::String(start.y + 10), "mousemove",
             juce::String(end.x), juce::String(end.y), "mouseup", "1"}));
        // The mouse events are handled only while messages are pumped; a position read at once
        // could still be the old one.
        pumpFor(300);
    };
    ASSERT_TRUE(window->getTitleBar()->isVisible());
    const auto before = window->getScreenPosition();
    drag();
    EXPECT_EQ(window->getScreenPosition(), before + juce::Point<int>(30, 40));

    // The same drag now has to leave the position as it is.
    window->setFullScreen(true);
    const auto full = window->getScreenPosition();
    drag();
    EXPECT_EQ(window->getScreenPosition(), full);
}
