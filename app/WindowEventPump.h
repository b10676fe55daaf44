#pragma once

// Keeps the window system's input flowing on X11, without waking at rest.
//
// JUCE reads X events only when the X connection's socket becomes readable.
// Any reply that JUCE waits for outside that moment (a pop-up menu's timer
// asks for the pointer state every few milliseconds, a repaint syncs) makes
// Xlib read the events that came with it into its own queue, where the
// socket no longer announces them: under load pointer events then pile up
// unseen and a menu stops answering.
//
// The pump hooks Xlib's conversion of each event read off the connection of
// JUCE's display, whoever reads it. The hook posts one hand-over to the
// message thread, which gives whatever is then left in Xlib's queue to
// JUCE's own handler. Nothing runs while no event arrives.
//
// The first pump also holds the program's RepaintClock (app/RepaintClock.h),
// which paints the windows while events and repaints come and rests with
// them; each hand-over tells it of the activity.
//
// Thread: message thread only; create it after JUCE's GUI is initialised and
// destroy it before JUCE shuts down (the last one restores Xlib's
// converters). Pumps may nest: the first one hooks, the others share its
// hooks. Does nothing on other window systems.
class WindowEventPump
{
public:
    WindowEventPump();
    ~WindowEventPump();

    WindowEventPump(const WindowEventPump&) = delete;
    WindowEventPump& operator=(const WindowEventPump&) = delete;
};
