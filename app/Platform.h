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
// The toolkit style flags of the native window the video is drawn in, behind
// the player window. Under a window manager that composites the screen
// itself (GNOME's, KDE's, Xfce's): an ordinary window that it stacks, off
// the taskbar, since such compositors draw override-redirect windows by
// rules of their own (GNOME's and KDE's above every managed window).
// Otherwise (a compositor of its own beside the window manager, or no window
// manager): a temporary, override-redirect window, which the compositor
// draws where it lies among the X windows and which the player restacks
// itself (a window manager such as openbox stacks a window only at the top
// or the bottom, never just below another one). Message thread; asks the
// window system (X11) once a call.
int videoWindowStyleFlags();

// Asks the window manager to show the top-level window full screen, over
// panels and docks, or no longer (the _NET_WM_STATE_FULLSCREEN state on
// X11: a window that merely has the screen's bounds stays under the panels,
// or is kept out of their area). Without a window manager nothing reads
// the request, and the window's bounds do the work. Nothing without a peer
// or on other systems. Message thread.
void setFullScreenState(juce::Component& window, bool fullScreen);
} // namespace moravio::platform
