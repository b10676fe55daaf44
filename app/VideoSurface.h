#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The native window the engine draws into: on X11 a child window that fills
// the video window, elsewhere the video window itself.
//
// The engine treats the window it is given as a top-level window of its own
// and asks the window manager to change its states (above, below, full
// screen) as a video starts. Asked about the video window, a window manager
// restacks it, GNOME's even raises it over the player on each request; a
// child window is none of its business, so those requests change nothing.
//
// Message thread only. The parent must be on the desktop when this is made,
// and outlive it; the child is black, selects no events (the pointer's go to
// the parent) and goes with this object.
class VideoSurface
{
public:
    explicit VideoSurface(juce::Component& parent);
    ~VideoSurface();

    // The handle in the form the engine takes, or null when there is none.
    void* engineHandle() const;
    // Gives the child the parent's size again.
    void fit();

    VideoSurface(const VideoSurface&) = delete;
    VideoSurface& operator=(const VideoSurface&) = delete;

private:
    juce::Component& m_parent;
    unsigned long m_window = 0; // the X11 child window, 0 when none
};
