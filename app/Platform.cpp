#if defined(__linux__)
// Gives this file JUCE's own X11 connection (XWindowSystem::getDisplay).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include "Platform.h"

#include "app/X11Properties.h"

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
int videoWindowStyleFlags()
{
#if defined(__linux__)
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display != nullptr)
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        if (moravio::x11::windowManagerComposites(display))
            return 0;
    }
#endif
    return juce::ComponentPeer::windowIsTemporary;
}

void setFullScreenState(juce::Component& window, bool fullScreen)
{
#if defined(__linux__)
    auto* peer = window.getPeer();
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (peer == nullptr || display == nullptr)
        return;
    const auto handle = (::Window)(juce::pointer_sized_uint)peer->getNativeHandle();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    if (!window.isShowing())
    {
        // Not mapped yet: the window manager reads the state when it maps it.
        if (fullScreen)
            XChangeProperty(display, handle, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&full), 1);
        else
            XDeleteProperty(display, handle, state);
    }
    else
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = handle;
        event.xclient.message_type = state;
        event.xclient.format = 32;
        event.xclient.data.l[0] = fullScreen ? 1 : 0; // add or remove
        event.xclient.data.l[1] = (long)full;
        event.xclient.data.l[3] = 1; // from an application
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    XFlush(display);
#else
    juce::ignoreUnused(window, fullScreen);
#endif
}
} // namespace moravio::platform
