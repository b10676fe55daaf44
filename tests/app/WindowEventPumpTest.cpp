// X input that Xlib has already read off the socket, where JUCE's own reading
// never looks again, must still reach the windows.

// Google Test goes before the X11 headers, whose macros clash with it.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "app/WindowEventPump.h"
#include "support/TestSupport.h"

#include <functional>
#include <optional>

using moravio::test::pumpUntil;
// (X11 declares a type named "pointer".)
namespace input = moravio::test::pointer;

namespace
{
// A window to point at, shown and settled.
struct PointedWindow
{
    juce::Component window;

    PointedWindow()
    {
        window.setBounds(100, 100, 300, 200);
        window.addToDesktop(0);
        window.setVisible(true);
    }
};
} // namespace

TEST(WindowEventPump, EventsLeftInXlibsQueueReachTheWindows)
{
    // Requests whose replies JUCE waits for outside its event handling, as a
    // pop-up menu's timer (the pointer) and a repaint (a sync) make them.
    const struct
    {
        const char* name;
        std::function<void(Display*)> roundTrip;
    } roundTrips[] = {
        {"sync", [](Display* d) { XSync(d, False); }},
        {"pointer query",
         [](Display* d)
         {
             ::Window root, child;
             int rootX, rootY, x, y;
             unsigned int mask;
             XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rootX, &rootY, &x, &y, &mask);
         }},
    };

    WindowEventPump pump;
    PointedWindow pointed;
    ASSERT_TRUE(input::moveTo({150, 150}));
    // Lets the window's first paint and its replies come and go.
    moravio::test::pumpFor(300);

    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    int x = 200;
    for (const auto& c : roundTrips)
    {
        SCOPED_TRACE(c.name);
        // The tool has returned, so the server has sent the move; the round
        // trip pulls it into Xlib's queue, and the socket is empty again.
        moravio::test::SeenPointer seen;
        x += 40;
        ASSERT_TRUE(input::place({x, 200}));
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            c.roundTrip(display);
            ASSERT_GT(XQLength(display), 0);
        }
        EXPECT_TRUE(pumpUntil([&] { return seen.sawAt({x, 200}); }, 5000));
    }
}

// The case that needs the pump: a pop-up menu's timer asks for the pointer
// all the while the menu is open, and the menu must still follow the pointer
// and take the click.
TEST(WindowEventPump, AnOpenPopUpMenuTakesThePointersChoice)
{
    WindowEventPump pump;
    PointedWindow pointed;
    // Pop-up menus close while the program is not the active one.
    pointed.window.toFront(true);
    ASSERT_TRUE(input::moveTo({150, 150}));

    juce::PopupMenu menu;
    for (int id = 1; id <= 5; ++id)
        menu.addItem(id, "Entry " + juce::String(id));
    int chosen = -1;
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetScreenArea({160, 160, 1, 1}),
                       [&](int result) { chosen = result; });
    // The menu's window and its entries, while it is open.
    auto* modal = juce::ModalComponentManager::getInstance();
    const auto entryCentre = [&](int entry) -> std::optional<juce::Point<int>>
    {
        auto* window = modal->getNumModalComponents() > 0 ? modal->getModalComponent(0) : nullptr;
        if (window == nullptr || window->getNumChildComponents() <= entry)
            return std::nullopt;
        return window->getChildComponent(entry)->getScreenBounds().getCentre();
    };
    ASSERT_TRUE(pumpUntil([&] { return entryCentre(4).has_value(); }, 10000));

    // Down the entries one by one, as a hand on a mouse goes, then a click
    // (the entries leave the pointer to the menu's window).
    for (int entry = 0; entry < 4; ++entry)
    {
        const auto centre = entryCentre(entry);
        ASSERT_TRUE(centre.has_value()) << "the menu closed before entry " << entry;
        ASSERT_TRUE(input::moveTo(*centre));
    }
    // A pop-up menu takes no click in its first 250 ms; a person is slower.
    moravio::test::pumpFor(300);
    ASSERT_TRUE(input::press());
    ASSERT_TRUE(input::release());
    EXPECT_TRUE(pumpUntil([&] { return chosen != -1; }, 10000));
    EXPECT_EQ(chosen, 4);
}
