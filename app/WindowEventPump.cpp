#if defined(__linux__)
// Gives this file JUCE's X11 connection (XWindowSystem::getDisplay).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include "WindowEventPump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if defined(__linux__)
// JUCE's entry to the handler it registered for a file descriptor: the same
// call a plug-in host uses to run JUCE's event handling.
#include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace
{
// Often enough that a queued event waits no longer than a frame.
const int checkIntervalMs = 10;
} // namespace

WindowEventPump::WindowEventPump()
{
#if defined(__linux__)
    startTimer(checkIntervalMs);
#endif
}

WindowEventPump::~WindowEventPump()
{
    stopTimer();
}

void WindowEventPump::timerCallback()
{
#if defined(__linux__)
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return;
    int queued = 0;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        // The length of Xlib's queue: no request, no round trip.
        queued = XQLength(display);
    }
    if (queued > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(ConnectionNumber(display));
#endif
}
