#pragma once

// What a person sees on the test display, and what the window system says
// about a window: read through an X connection of the tests' own, so that
// nothing is taken off the program's connection.
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace moravio::test::desktop
{
// The composited screen's colour at a screen point; transparent black when
// the screen cannot be read.
juce::Colour pixelAt(juce::Point<int> screen);

// The composited screen's pixels in the area (screen coordinates); a null
// image when the screen cannot be read.
juce::Image screenImage(juce::Rectangle<int> area);

// Runs the message loop until the colour at the point passes the test (at
// most the time-out, ms); returns the last colour read.
juce::Colour waitForPixel(juce::Point<int> screen, const std::function<bool(juce::Colour)>& test,
                          int timeoutMs = 20000);

// Whether the component's native window is mapped (shown by the window
// system), and whether it and all its ancestors are (viewable).
bool isMapped(juce::Component& component);
bool isViewable(juce::Component& component);
// Whether the window manager shows the managed window: viewable and not
// marked hidden (some keep a minimised window mapped, or one on another
// workspace).
bool isShown(juce::Component& managed);

// Whether the component's native window, or one inside it, has the X
// keyboard focus.
bool hasInputFocus(juce::Component& component);

// The part of the component's native window that the window system draws
// (its bounding shape) or that takes the pointer (its input shape), in the
// window's pixels: the whole window when it has no shape of its own, empty
// when it has no native window.
juce::RectangleList<int> shapeOf(juce::Component& component, bool input);
// Gives the keyboard focus to whichever window the pointer is over, as an X
// server does with no window manager before any program sets the focus.
void letFocusFollowPointer();
// Gives the keyboard focus to the component's native window, as a program
// setting it there would.
void giveInputFocus(juce::Component& component);

// Where the window system has the component's native window on the screen;
// empty when it cannot tell.
juce::Rectangle<int> screenBoundsOf(juce::Component& component);

// Asks the window system (the window manager when there is one) to put the
// mapped window at the bounds, as a program moving its own window would, and
// waits (at most the time-out, ms) until it is there.
bool placeWindow(juce::Component& component, juce::Rectangle<int> bounds, int timeoutMs = 10000);
// The same request, without waiting for it to be met.
void askToPlace(juce::Component& component, juce::Rectangle<int> bounds);

// Whether the window system stacks the upper component's window (its
// window manager's frame) above the lower one's.
bool isAbove(juce::Component& upper, juce::Component& lower);

// Raises the component's window through the window system (through the
// window manager when there is one), as a click on a window would.
bool raise(juce::Component& component);

// Makes the component's window, not yet shown, a panel along the top of the
// screen that keeps other windows out of its strip (a dock with a strut).
void makeTopPanel(juce::Component& unshown, int height);

// Asks the window manager, as a pager or the user would, to add or remove
// a state ("_NET_WM_STATE_FULLSCREEN"), or two at once (a double click on a
// title bar maximises both ways), of the managed window; nothing reads it
// without a window manager. Whether it has the state now.
void requestState(juce::Component& managed, const char* state, bool on,
                  const char* secondState = nullptr);
bool hasState(juce::Component& managed, const char* state);

// Asks the window manager, as a pager would, to show workspace `index`.
void switchWorkspace(int index);

// Returns once the window manager has handled every request sent to it
// before (at once when there is none): it toggles a harmless state of the
// given managed window and waits (at most the time-out, ms) until the window
// manager reports the change. False when it never did.
bool windowManagerRoundTrip(juce::Component& managed, int timeoutMs = 10000);

// Colour tests: brightness (0 to 255) as the mean of the three channels.
int brightness(juce::Colour c);
bool isBright(juce::Colour c); // brightness above 200
bool isDark(juce::Colour c);   // brightness below 60
} // namespace moravio::test::desktop
