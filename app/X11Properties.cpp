/*
 * Reads, tests and writes window properties through Xlib. The typed reads and the yes-or-no checks
 * all go through longs, which turns a missing or mismatched property into an empty list, so the
 * checks need only look at what the list holds. The two writers queue a request in Xlib's output
 * buffer and wait for no reply; neither flushes it.
 */
#include "X11Properties.h"

#if defined(__linux__)
#include <string>

#include <X11/Xatom.h>
// For the resource-ID mask the server gave this connection (Display's
// resource_mask): the same for every client of the server. (Its min and max
// macros go at once.)
#include <X11/Xlibint.h>
#undef min
#undef max

namespace moravio::x11
{
Atom atom(Display* x, const char* name)
{
    // False has the server create a name it does not know yet.
    return XInternAtom(x, name, False);
}

std::vector<long> longs(Display* x, ::Window window, const char* property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    // The read asks for at most 4096 items from the start; a longer property comes back cut, as
    // the bytes left in after are not looked at.
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    // 32-bit items come back as longs, whatever the size of a long.
    if (XGetWindowProperty(x, window, atom(x, property), 0, 4096, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && actualType == type && format == 32)
    {
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    // Xlib may hand over a buffer even when the type or format is refused, so it is freed outside
    // the test.
    if (data != nullptr)
        XFree(data);
    return items;
}

std::vector<Atom> atoms(Display* x, ::Window window, const char* property)
{
    const auto items = longs(x, window, property, XA_ATOM);
    return {items.begin(), items.end()};
}

std::vector<::Window> windows(Display* x, ::Window window, const char* property)
{
    const auto items = longs(x, window, property, XA_WINDOW);
    return {items.begin(), items.end()};
}

std::optional<long> cardinal(Display* x, ::Window window, const char* property)
{
    const auto items = longs(x, window, property, XA_CARDINAL);
    if (items.empty())
        return std::nullopt;
    return items.front();
}

bool hasState(Display* x, ::Window window, const char* state)
{
    const Atom wanted = atom(x, state);
    for (Atom a : atoms(x, window, "_NET_WM_STATE"))
        if (a == wanted)
            return true;
    return false;
}

bool windowManagerRuns(Display* x)
{
    return !windows(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK").empty();
}

bool windowManagerComposites(Display* x)
{
    const auto check = windows(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK");
    // Screen 0 gives _NET_WM_CM_S0.
    const std::string selection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(x));
    const ::Window owner = XGetSelectionOwner(x, atom(x, selection.c_str()));
    // Must precede front(), which is undefined on an empty list.
    if (check.empty() || owner == None)
        return false;
    // A client's resource IDs all share the base the server gave it, in the
    // bits above the mask.
    const XID mask = x->resource_mask;
    // With a mask of 0x1fffff, 0x600003 and 0x60000a both leave 0x600000, one client; 0x800001
    // leaves 0x800000, another.
    return (check.front() & ~mask) == (owner & ~mask);
}

bool windowManagerSupports(Display* x, const char* name)
{
    const Atom wanted = atom(x, name);
    for (Atom a : atoms(x, DefaultRootWindow(x), "_NET_SUPPORTED"))
        if (a == wanted)
            return true;
    return false;
}

void sendToWindowManager(Display* x, ::Window window, Atom type, const std::vector<long>& data)
{
    // Zeroed first, so data items the caller leaves out go as 0.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (size_t i = 0; i < data.size() && i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

void setLongs(Display* x, ::Window window, Atom property, Atom type, const std::vector<long>& items)
{
    // Format 32 makes Xlib read an array of longs, and the length counts items, not bytes. An
    // empty list leaves the property present with no items.
    XChangeProperty(x, window, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()), (int)items.size());
}
} // namespace moravio::x11
#endif
