#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The few places where the player needs the native window system.
namespace moravio::platform
{
// Makes the window system safe for the engine's video threads; call first
// thing in main(), before any window or engine exists.
void initialiseThreads();

// The handle of the component's native window in the form the engine takes
// (an X11 window id on Linux, an HWND on Windows), or null without a peer.
void* engineWindowHandle(juce::Component& component);
// Asks the window manager to show the top-level window full screen, over
// panels and docks, or no longer (the _NET_WM_STATE_FULLSCREEN state on
// X11: a window that merely has the screen's bounds stays under the panels,
// or is kept out of their area). Without a window manager nothing reads
// the request, and the window's bounds do the work. Nothing without a peer
// or on other systems. Message thread.
void setFullScreenState(juce::Component& window, bool fullScreen);
} // namespace moravio::platform
