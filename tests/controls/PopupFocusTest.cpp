// The keyboard focus around the slider panel's pop-up menu, on the real
// window with real pointer and key events: the keys reach the player again
// once the pop-up has closed, on a desktop with a window manager as without
// one, and a pop-up closed by going to another window leaves the focus there.
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "support/DesktopSupport.h"
#include "support/OtherProgramWindow.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <vector>

using moravio::test::pumpFor;
using moravio::test::pumpUntil;
namespace keys = moravio::test::keys;
namespace pointer = moravio::test::pointer;
namespace desktop = moravio::test::desktop;

namespace
{
class PopupFocus : public moravio::test::PlayerFixture
{
protected:
    // Opens the slider mode pop-up with a click on the bar's mode button
    // and returns its five image items (none when it did not open).
    std::vector<juce::Component*> openSliderModeMenu()
    {
        auto* bar = window->getControlComponent();
        if (!pumpUntil([&] { return bar->isVisible(); }, 3000) ||
            !pointer::clickOn(bar->sliderModeButton()))
            return {};
        auto* modal = juce::ModalComponentManager::getInstance();
        if (!pumpUntil([&] { return modal->getNumModalComponents() > 0; }, 3000))
            return {};
        // A pop-up menu takes no click in its first 250 ms (that would be
        // the release of the click that opened it); a person is slower.
        pumpFor(300);
        return moravio::test::openPopupMenuCustomItems();
    }

    // Runs the message loop until everything queued so far has run.
    static void settle()
    {
        auto done = std::make_shared<bool>(false);
        juce::MessageManager::callAsync([done] { *done = true; });
        pumpUntil([done] { return *done; }, 5000);
    }

    bool popupClosed()
    {
        return pumpUntil(
            [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; },
            3000);
    }
};
} // namespace

TEST_F(PopupFocus, AfterTheSliderModePopUpAndTheClipsEndTheKeysReachThePlayer)
{
    // A first start: full screen.
    ASSERT_NO_FATAL_FAILURE(openWithKeys());
    ASSERT_TRUE(window->isFullScreen());
    ASSERT_TRUE(playClip("pattern.mkv"));
    const auto items = openSliderModeMenu();
    ASSERT_EQ(items.size(), 5u);
    ASSERT_TRUE(pointer::clickOn(*items[3])); // the speed
    ASSERT_TRUE(popupClosed());
    EXPECT_TRUE(pumpUntil([&] { return desktop::hasInputFocus(*window); }, 3000))
        << "the focus went nowhere";

    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isEnded(); }, 10000));
    // Return opens the menu over the front page.
    EXPECT_TRUE(keys::press("Return"));
    EXPECT_TRUE(pumpUntil([&] { return window->isMenuVisible(); }, 3000));
}

TEST_F(PopupFocus, APopUpLeftForAnotherWindowLeavesTheFocusThere)
{
    // Windowed and centred, beside the other window.
    moravio::test::OtherProgramWindow other({20, 20, 150, 150});
    ASSERT_NO_FATAL_FAILURE(openWithKeys("<VALUE name=\"SETTINGS_FULLSCREEN\" val=\"0\"/>"));
    ASSERT_TRUE(playClip("tone.mkv"));
    // The pointer on the video brings the bar up.
    ASSERT_TRUE(pointer::moveTo(window->getScreenBounds().getCentre()));
    ASSERT_EQ(openSliderModeMenu().size(), 5u);

    // A click on the other window closes the pop-up and gives it the keys.
    // (The pop-up holds the input: nothing of the other window's is under
    // the pointer for the toolkit, so the click goes without waiting.)
    const auto centre = other.getScreenBounds().getCentre();
    ASSERT_TRUE(moravio::test::runTool(
        {"xdotool", "mousemove", juce::String(centre.x), juce::String(centre.y), "click", "1"}));
    ASSERT_TRUE(popupClosed());
    ASSERT_TRUE(pumpUntil([&] { return desktop::hasInputFocus(other); }, 3000));
    // Whatever the player does once the pop-up has gone (it closes, then
    // its callbacks run, each on a later pass of the message loop), and
    // whatever it asks of the window manager then, has come to pass.
    settle();
    settle();
    ASSERT_TRUE(desktop::windowManagerRoundTrip(other));
    EXPECT_TRUE(desktop::hasInputFocus(other));
    EXPECT_FALSE(desktop::hasInputFocus(*window));
}
