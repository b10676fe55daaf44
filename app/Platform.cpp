#include "Platform.h"

#if defined(__linux__)
#include <X11/Xlib.h>
#endif

namespace moravio::platform
{
#if defined(__linux__)
namespace
{
// A connection of our own for restacking: X requests from any client act on
// any window. Opened on first use, kept for the process.
Display* restackDisplay()
{
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}
} // namespace
#endif

void initialiseThreads()
{
#if defined(__linux__)
    XInitThreads();
#endif
}

void* engineWindowHandle(juce::Component& component)
{
    // JUCE hands out the X11 window id (Linux) or the HWND (Windows) as the
    // native handle; the engine wrapper casts it to the form it needs.
    if (auto* peer = component.getPeer())
        return peer->getNativeHandle();
    return nullptr;
}

bool placeBehind(juce::Component& window, juce::Component& front)
{
    auto* backPeer = window.getPeer();
    auto* frontPeer = front.getPeer();
    if (backPeer == nullptr || frontPeer == nullptr)
        return false;
#if defined(__linux__)
    // JUCE's X11 peers do the opposite of toBehind (they stack the other
    // window below this one) and refuse temporary windows such as the video
    // window, so the two windows are restacked here: front first, then back
    // directly below it.
    if (auto* display = restackDisplay())
    {
        ::Window stack[] = {(::Window)(juce::pointer_sized_uint)frontPeer->getNativeHandle(),
                            (::Window)(juce::pointer_sized_uint)backPeer->getNativeHandle()};
        XRestackWindows(display, stack, 2);
        XFlush(display);
        return true;
    }
#endif
    backPeer->toBehind(frontPeer);
    return true;
}
} // namespace moravio::platform
