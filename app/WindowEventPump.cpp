#if defined(__linux__)
// Gives this file JUCE's X11 connection (XWindowSystem::getDisplay).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include "WindowEventPump.h"

#include "app/RepaintClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if defined(__linux__)
// JUCE's entry to the handler it registered for a file descriptor: the same
// call a plug-in host uses to run JUCE's event handling.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <array>
#include <atomic>
#include <memory>

// Xlib's extension hook for converting wire events (declared in Xlibint.h,
// whose macros do not mix with C++ headers).
extern "C"
{
    struct _xEvent;
    typedef Bool (*MoravioWireToEvent)(Display*, XEvent*, struct _xEvent*);
    MoravioWireToEvent XESetWireToEvent(Display*, int, MoravioWireToEvent);
}

namespace
{
// Xlib indexes its converters by the event type's low 7 bits; 0 and 1 are
// errors and replies.
constexpr int firstEventType = 2;
constexpr int eventTypes = 128;

// Pumps alive; the first puts the hooks on, the last takes them off.
// Message thread.
int pumps = 0;
// The display the hooks are on, and Xlib's own converters they call. Set and
// cleared on the message thread with the hooks; read by the hook on any
// thread that reads the connection, under Xlib's display lock.
Display* hookedDisplay = nullptr;
std::array<MoravioWireToEvent, eventTypes> previousConverters{};
// A hand-over is queued and has not started yet.
std::atomic<bool> handOverQueued{false};
// Made with the hooks and gone with them. Message thread.
std::unique_ptr<RepaintClock> repaintClock;

// Message thread: gives the events left in Xlib's queue to JUCE's handler.
void handOver()
{
    handOverQueued = false;
    // Input and window changes are what makes the windows paint.
    if (repaintClock)
        repaintClock->noteActivity();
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
}

// Any thread, inside Xlib with the display locked: converts as Xlib would,
// then asks for a hand-over. Touches nothing of Xlib; posting only queues a
// message.
Bool convertAndNote(Display* display, XEvent* event, struct _xEvent* wire)
{
    const int type = reinterpret_cast<const unsigned char*>(wire)[0] & (eventTypes - 1);
    const MoravioWireToEvent previous = previousConverters[(size_t)type];
    const Bool queued = previous != nullptr ? previous(display, event, wire) : False;
    if (queued && !handOverQueued.exchange(true) && !juce::MessageManager::callAsync(&handOver))
        handOverQueued = false; // no message loop (shutting down)
    return queued;
}
} // namespace
#endif

WindowEventPump::WindowEventPump()
{
#if defined(__linux__)
    if (pumps++ > 0)
        return;
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        for (int type = firstEventType; type < eventTypes; ++type)
            previousConverters[(size_t)type] = XESetWireToEvent(display, type, &convertAndNote);
        hookedDisplay = display;
    }
    repaintClock = std::make_unique<RepaintClock>();
#endif
}

WindowEventPump::~WindowEventPump()
{
#if defined(__linux__)
    if (--pumps > 0 || hookedDisplay == nullptr)
        return;
    repaintClock.reset();
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        for (int type = firstEventType; type < eventTypes; ++type)
            XESetWireToEvent(hookedDisplay, type, previousConverters[(size_t)type]);
    }
    hookedDisplay = nullptr;
#endif
}
