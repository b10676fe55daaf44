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
} // namespace moravio::platform
