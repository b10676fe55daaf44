#include "Platform.h"

#if defined(__linux__)
#include <X11/Xlib.h>
#endif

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
} // namespace moravio::platform
