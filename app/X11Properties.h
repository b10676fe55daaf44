#pragma once

// Typed reads of the window properties a window manager keeps (EWMH and
// ICCCM), and the requests a client sends it, on a given X connection. A
// property that is missing, or of another type or format, reads as empty;
// nothing here waits for more than the one reply it reads. Only the thread
// that uses the connection calls these (the message thread in the player),
// with the toolkit's X lock held when the connection is the toolkit's.
#if defined(__linux__)
#include <X11/Xlib.h>

#include <optional>
#include <vector>

namespace moravio::x11
{
Atom atom(Display* x, const char* name);

// The 32-bit items of a property of the given type.
std::vector<long> longs(Display* x, ::Window window, const char* property, Atom type);
std::vector<Atom> atoms(Display* x, ::Window window, const char* property);
std::vector<::Window> windows(Display* x, ::Window window, const char* property);
std::optional<long> cardinal(Display* x, ::Window window, const char* property);

// Whether the window's _NET_WM_STATE holds the named state.
bool hasState(Display* x, ::Window window, const char* state);

// Whether a window manager has taken the screen: it names its check window on
// the root window.
bool windowManagerRuns(Display* x);
// Whether the window manager composites the screen itself: the owner of the
// screen's compositing selection (_NET_WM_CM_S<n>) is a window of the window
// manager's own client, as with GNOME's, KDE's and Xfce's, and not of a
// compositor of its own (xcompmgr, picom). False without either.
bool windowManagerComposites(Display* x);
// Whether the window manager lists the atom in _NET_SUPPORTED.
bool windowManagerSupports(Display* x, const char* name);

// A client message about the window, sent to the root window for the window
// manager, with up to five 32-bit data items. The atoms may come from
// another connection to the same server, so that none is interned (a round
// trip) on this one.
void sendToWindowManager(Display* x, ::Window window, Atom type, const std::vector<long>& data);

// Replaces a property with 32-bit items.
void setLongs(Display* x, ::Window window, Atom property, Atom type,
              const std::vector<long>& items);
} // namespace moravio::x11
#endif
