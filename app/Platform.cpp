#if defined(__linux__)
// Gives this file JUCE's own X11 connection (XWindowSystem::getDisplay).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include "Platform.h"

namespace moravio::platform
{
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
    // directly below it. The request goes through JUCE's own connection, after
    // the window creations and mappings still queued there: on a connection of
    // its own it could reach the server before the window it names exists,
    // fail, and leave a new video window stacked over the controls.
    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
    {
        ::Window stack[] = {(::Window)(juce::pointer_sized_uint)frontPeer->getNativeHandle(),
                            (::Window)(juce::pointer_sized_uint)backPeer->getNativeHandle()};
        juce::XWindowSystemUtilities::ScopedXLock lock;
        XRestackWindows(display, stack, 2);
        // A flush, not a sync: waiting for the reply would pull pending
        // events off the socket outside JUCE's own reading of them.
        XFlush(display);
        return true;
    }
#endif
    backPeer->toBehind(frontPeer);
    return true;
}
} // namespace moravio::platform
