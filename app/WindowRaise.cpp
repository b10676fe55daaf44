/*
 * Brings a window to the front with the keyboard focus, on Linux raising it through X11 first if
 * no window manager runs.
 */
#if defined(__linux__)
// Gives this file JUCE's own X11 connection (XWindowSystem::getDisplay).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include "WindowRaise.h"

#if defined(__linux__)
#include "app/X11Properties.h"
#endif

namespace moravio
{
void raiseWindow(juce::Component& window)
{
#if defined(__linux__)
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (auto* peer = window.getPeer(); peer != nullptr && display != nullptr)
    {
        // Held for both the check and the raise, and released before toFront() is called.
        juce::XWindowSystemUtilities::ScopedXLock lock;
        if (!x11::windowManagerRuns(display))
            XRaiseWindow(display, (::Window)(juce::pointer_sized_uint)peer->getNativeHandle());
    }
#endif
    window.toFront(true);
}
} // namespace moravio
