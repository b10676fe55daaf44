// X input that Xlib has already read off the socket, where JUCE's own reading
// never looks again, must still reach the windows.

// Google Test goes before the X11 headers, whose macros clash with it.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "app/WindowEventPump.h"
#include "support/TestSupport.h"

using moravio::test::pumpUntil;

TEST(WindowEventPump, EventsLeftInXlibsQueueReachTheWindows)
{
    WindowEventPump pump;
    juce::Component window;
    window.setBounds(100, 100, 300, 200);
    window.addToDesktop(0);
    window.setVisible(true);
    ASSERT_TRUE(moravio::test::pointer::moveTo({150, 150}));
    // Lets the window's first paint and its replies come and go.
    moravio::test::pumpFor(300);

    // The tool has returned, so the server has sent the move; a round trip
    // made outside JUCE's event handling (as a pop-up menu's timer makes
    // them) pulls it into Xlib's queue, and the socket is empty again.
    moravio::test::SeenPointer seen;
    ASSERT_TRUE(moravio::test::pointer::place({250, 200}));
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        XSync(display, False);
        ASSERT_GT(XQLength(display), 0);
    }
    EXPECT_TRUE(pumpUntil([&] { return seen.sawAt({250, 200}); }, 2000));
}
