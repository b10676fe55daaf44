#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace moravio
{
// Brings the player's top-level window to the front with the keyboard
// focus, as a click on its taskbar entry does. Under a window manager it is
// asked to (a program may not restack a managed window itself); without one
// the window raises itself, since nothing answers the request there. The
// window's own handling of coming to the front (its video window kept just
// behind it) follows in both. Message thread.
void raiseWindow(juce::Component& window);
} // namespace moravio
