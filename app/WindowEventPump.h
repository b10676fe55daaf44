#pragma once

#include <juce_events/juce_events.h>

// Keeps the window system's input flowing on X11.
//
// JUCE reads X events only when the X connection's socket becomes readable.
// Any reply that JUCE waits for outside that moment (a pop-up menu's timer
// asks for the pointer state every few milliseconds) makes Xlib read the
// events that came with it into its own queue, where the socket no longer
// announces them: under load pointer events then pile up unseen and a menu
// stops answering. This timer hands any events left in Xlib's queue to
// JUCE's own handler.
//
// Thread: message thread only; create it after JUCE's GUI is initialised and
// destroy it before JUCE shuts down. Does nothing on other window systems.
class WindowEventPump : private juce::Timer
{
public:
    WindowEventPump();
    ~WindowEventPump() override;

private:
    void timerCallback() override;
};
