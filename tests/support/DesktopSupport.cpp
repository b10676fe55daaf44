/*
 * Reads pixels and window state from the X server and sends it requests, over one lazily opened
 * connection separate from JUCE's. Functions that take a component first resolve its native
 * window, and give an empty, false or unmapped answer, or do nothing, when there is no connection
 * or window. Requests end with XSync, which shows that the server has processed them but not that
 * a window manager has acted on them. That has to be polled for, as placeWindow and
 * windowManagerRoundTrip do through pumpUntil.
 */
#include "DesktopSupport.h"

#include "TestSupport.h"
#include "VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace moravio::test::desktop
{
namespace
{
// The tests' own connection, opened on first use and kept for the process.
Display* connection()
{
    // The initialiser runs once, so DISPLAY must be set before the first call, and a failed open
    // is remembered: later calls return null as well.
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

::Window windowOf(juce::Component& component)
{
    // A component that is not on the desktop itself resolves to the peer of the ancestor that is,
    // so a child answers for its whole window.
    auto* peer = component.getPeer();
    return peer != nullptr ? (::Window)(juce::pointer_sized_uint)peer->getNativeHandle() : 0;
}

// Gives X's own three-way answer: unmapped, mapped under an unmapped ancestor (IsUnviewable), or
// viewable. A failure counts as unmapped, which makes both isMapped and isViewable false.
int mapState(juce::Component& component)
{
    XWindowAttributes attributes{};
    const ::Window window = windowOf(component);
    if (connection() == nullptr || window == 0 ||
        XGetWindowAttributes(connection(), window, &attributes) == 0)
        return IsUnmapped;
    return attributes.map_state;
}

// Climbs from the window towards the root and compares at each level, so a window counts as inside
// itself. The caller must have checked the connection.
bool isInside(::Window outer, ::Window window)
{
    for (int depth = 0; depth < 16 && window != 0; ++depth)
    {
        if (window == outer)
            return true;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(connection(), window, &root, &parent, &children, &count) == 0)
            return false;
        // The server's child list is allocated even though only the parent is wanted here, so it
        // is freed at each level.
        if (children != nullptr)
            XFree(children);
        if (parent == root)
            return false;
        window = parent;
    }
    return false;
}

// The child of the root that holds the window: the window manager's frame
// around it, or the window itself; 0 when the tree cannot be read.
::Window frameOf(::Window window)
{
    // With a reparenting window manager the first pass finds the frame as parent and a later one
    // finds the root above it, so the frame is returned. With none, the first pass already meets
    // the root and returns the window itself.
    for (int depth = 0; depth < 16 && window != 0; ++depth)
    {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(connection(), window, &root, &parent, &children, &count) == 0)
            return 0;
        if (children != nullptr)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}

// Whether the window's _NET_WM_STATE holds the state atom.
bool hasState(::Window window, Atom state)
{
    Display* x = connection();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    // The length counts 32-bit units, so up to 64 atoms are read. A window without the property
    // still yields Success, with a count of 0.
    if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr)
    {
        // Xlib hands out format 32 items as C longs, 8 bytes each on 64-bit Linux, so stepping
        // through them as 32-bit values would misread the list.
        const auto* atoms = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            found = found || (Atom)atoms[i] == state;
    }
    if (data != nullptr)
        XFree(data);
    return found;
}
} // namespace

juce::Colour pixelAt(juce::Point<int> screen)
{
    Display* x = connection();
    if (x == nullptr)
        return {};
    // Reading from the root window takes in the visible windows over it. The point must lie on the
    // screen, or the server raises BadMatch.
    XImage* image =
        XGetImage(x, DefaultRootWindow(x), screen.x, screen.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Assumes a true-colour visual laid out as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and
    // blue 0x99. The result is opaque, which tells a black pixel from the transparent colour of a
    // failed read.
    return juce::Colour((juce::uint8)((pixel >> 16) & 0xff), (juce::uint8)((pixel >> 8) & 0xff),
                        (juce::uint8)(pixel & 0xff));
}

juce::Image screenImage(juce::Rectangle<int> area)
{
    Display* x = connection();
    if (x == nullptr || area.isEmpty())
        return {};
    // One request fetches the whole area, which avoids a round trip to the server for each pixel.
    XImage* image =
        XGetImage(x, DefaultRootWindow(x), area.getX(), area.getY(), (unsigned)area.getWidth(),
                  (unsigned)area.getHeight(), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    // The image is left uncleared because the loops below write each of its pixels.
    juce::Image pixels(juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    for (int py = 0; py < area.getHeight(); ++py)
        for (int px = 0; px < area.getWidth(); ++px)
        {
            const unsigned long pixel = XGetPixel(image, px, py);
            pixels.setPixelAt(px, py,
                              juce::Colour((juce::uint8)((pixel >> 16) & 0xff),
                                           (juce::uint8)((pixel >> 8) & 0xff),
                                           (juce::uint8)(pixel & 0xff)));
        }
    XDestroyImage(image);
    return pixels;
}

juce::Colour waitForPixel(juce::Point<int> screen, const std::function<bool(juce::Colour)>& test,
                          int timeoutMs)
{
    juce::Colour last;
    pumpUntil(
        [&]
        {
            // Kept outside the lambda so that the colour survives a time-out; the caller must test
            // the returned colour to tell a match from a time-out.
            last = pixelAt(screen);
            return test(last);
        },
        timeoutMs);
    return last;
}

bool isMapped(juce::Component& component)
{
    return mapState(component) != IsUnmapped;
}

bool isViewable(juce::Component& component)
{
    return mapState(component) == IsViewable;
}

bool isShown(juce::Component& managed)
{
    const ::Window window = windowOf(managed);
    return isViewable(managed) && connection() != nullptr && window != 0 &&
           !hasState(window, XInternAtom(connection(), "_NET_WM_STATE_HIDDEN", False));
}

bool hasInputFocus(juce::Component& component)
{
    ::Window focus = 0;
    int revert = 0;
    if (connection() == nullptr)
        return false;
    XGetInputFocus(connection(), &focus, &revert);
    // None and PointerRoot are special values, not windows, and must be ruled out before isInside
    // queries the tree with them. The climb starts at the focused window, so focus on a descendant
    // counts too.
    return focus != None && focus != PointerRoot && isInside(windowOf(component), focus);
}

juce::RectangleList<int> shapeOf(juce::Component& component, bool input)
{
    juce::RectangleList<int> shape;
    const ::Window window = windowOf(component);
    int event = 0, error = 0, count = 0, ordering = 0;
    if (connection() == nullptr || window == 0 ||
        !XShapeQueryExtension(connection(), &event, &error))
        return shape;
    // The rectangles describe a region without overlaps, so they can be added below without
    // merging.
    XRectangle* rects = XShapeGetRectangles(connection(), window,
                                            input ? ShapeInput : ShapeBounding, &count, &ordering);
    for (int i = 0; i < count; ++i)
        shape.addWithoutMerging({rects[i].x, rects[i].y, rects[i].width, rects[i].height});
    if (rects != nullptr)
        XFree(rects);
    return shape;
}

void letFocusFollowPointer()
{
    if (connection() == nullptr)
        return;
    // PointerRoot is a lasting mode, not a one-off choice: the focus keeps following the pointer
    // until something sets it again.
    XSetInputFocus(connection(), PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(connection(), False);
}

void giveInputFocus(juce::Component& component)
{
    if (connection() == nullptr || windowOf(component) == 0)
        return;
    // Goes straight to the server, past any window manager. The window must be viewable, or the
    // server raises BadMatch.
    XSetInputFocus(connection(), windowOf(component), RevertToPointerRoot, CurrentTime);
    XSync(connection(), False);
}

juce::Rectangle<int> screenBoundsOf(juce::Component& component)
{
    Display* x = connection();
    const ::Window window = windowOf(component);
    XWindowAttributes attributes{};
    ::Window child = 0;
    int sx = 0, sy = 0;
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame, so the window's own origin is translated to root coordinates instead.
    if (x == nullptr || window == 0 || XGetWindowAttributes(x, window, &attributes) == 0 ||
        !XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &sx, &sy, &child))
        return {};
    return {sx, sy, attributes.width, attributes.height};
}

void askToPlace(juce::Component& component, juce::Rectangle<int> bounds)
{
    Display* x = connection();
    const ::Window window = windowOf(component);
    if (x == nullptr || window == 0)
        return;
    // A window manager that redirects the root's children receives this as a request it may grant,
    // alter or ignore. Width and height must not be zero, which X rejects.
    XMoveResizeWindow(x, window, bounds.getX(), bounds.getY(), (unsigned)bounds.getWidth(),
                      (unsigned)bounds.getHeight());
    XSync(x, False);
}

bool placeWindow(juce::Component& component, juce::Rectangle<int> bounds, int timeoutMs)
{
    // Waits for the window to be viewable first, since a window manager may still choose a
    // position while mapping it.
    if (!pumpUntil([&] { return isViewable(component); }, timeoutMs))
        return false;
    askToPlace(component, bounds);
    // This wait has its own full time-out, so the call can last twice timeoutMs. Position and size
    // must both match exactly.
    return pumpUntil([&] { return screenBoundsOf(component) == bounds; }, timeoutMs);
}

bool isAbove(juce::Component& upper, juce::Component& lower)
{
    Display* x = connection();
    // Stacking order is defined only among siblings, so the two windows are compared through their
    // ancestors directly below the root.
    const ::Window top = x != nullptr ? frameOf(windowOf(upper)) : 0;
    const ::Window bottom = x != nullptr ? frameOf(windowOf(lower)) : 0;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (top == 0 || bottom == 0 ||
        XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) == 0)
        return false;
    // Bottom to top: the lower one must come first.
    int topAt = -1, bottomAt = -1;
    for (unsigned int i = 0; i < count; ++i)
    {
        if (children[i] == top)
            topAt = (int)i;
        if (children[i] == bottom)
            bottomAt = (int)i;
    }
    if (children != nullptr)
        XFree(children);
    // With children {panel, B, A}, A is at 2 and B at 1, so A is above B. Two components in one
    // window share an index and give false.
    return topAt >= 0 && bottomAt >= 0 && topAt > bottomAt;
}

// True means that the requests were sent, not that the stacking has changed; isAbove can be polled
// for that.
bool raise(juce::Component& component)
{
    Display* x = connection();
    const ::Window window = windowOf(component);
    if (x == nullptr || window == 0)
        return false;
    XRaiseWindow(x, window);
    // A window manager raises on an activation request from a pager (source
    // 2) whatever its focus-stealing rules; without one nobody reads it.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    // The masks choose the receiver: the event reaches clients that selected either of them on the
    // root window, which is how a window manager listens.
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(x, False);
    return true;
}

void makeTopPanel(juce::Component& unshown, int height)
{
    Display* x = connection();
    const ::Window window = windowOf(unshown);
    if (x == nullptr || window == 0)
        return;
    // The type and the struts are set before the window is mapped because a window manager reads
    // the type when it starts managing the window.
    const Atom dock = XInternAtom(x, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(x, window, XInternAtom(x, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    const long width = DisplayWidth(x, DefaultScreen(x));
    // Index 2 is the height reserved at the top, and 8 and 9 are the first and last column it
    // spans, both inclusive. On a screen 1280 wide with height 30 they hold 30, 0 and 1279. The
    // elements are longs because Xlib expects that for format 32.
    const long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
    XChangeProperty(x, window, XInternAtom(x, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    // The older property is just the first four values, for window managers that do not read the
    // partial one.
    XChangeProperty(x, window, XInternAtom(x, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    XSync(x, False);
}

// Sends a message rather than writing _NET_WM_STATE, because the window manager owns that property
// once it manages the window. The change comes later, so callers poll hasState.
void requestState(juce::Component& managed, const char* state, bool on, const char* secondState)
{
    Display* x = connection();
    const ::Window window = windowOf(managed);
    if (x == nullptr || window == 0)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? 1 : 0;
    event.xclient.data.l[1] = (long)XInternAtom(x, state, False);
    // Both states travel in one message, so the window manager can apply them as a single change;
    // zero means there is no second one.
    event.xclient.data.l[2] = secondState != nullptr ? (long)XInternAtom(x, secondState, False) : 0;
    event.xclient.data.l[3] = 2; // from a pager
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(x, False);
}

bool hasState(juce::Component& managed, const char* state)
{
    const ::Window window = windowOf(managed);
    return connection() != nullptr && window != 0 &&
           hasState(window, XInternAtom(connection(), state, False));
}

void switchWorkspace(int index)
{
    Display* x = connection();
    if (x == nullptr)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    // The request concerns the whole screen, so it names the root window rather than a client's.
    // Workspaces count from 0.
    event.xclient.window = DefaultRootWindow(x);
    event.xclient.message_type = XInternAtom(x, "_NET_CURRENT_DESKTOP", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = index;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(x, False);
}

// Works as a barrier because requests from one connection arrive in order: once the toggle shows,
// the window manager has received what was sent earlier over it.
bool windowManagerRoundTrip(juce::Component& managed, int timeoutMs)
{
    Display* x = connection();
    const ::Window window = windowOf(managed);
    if (x == nullptr || window == 0)
        return false;
    // With no window manager nobody would answer the toggle, and the wait would run to its
    // time-out.
    if (!VirtualDisplay::windowManagerRuns(x))
        return true;
    const Atom above = XInternAtom(x, "_NET_WM_STATE_ABOVE", False);
    // Must be read before the toggle is sent, since the wait looks for a difference from it. The
    // state stays flipped afterwards, and a second call flips it back.
    const bool before = hasState(window, above);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // toggle
    event.xclient.data.l[1] = (long)above;
    event.xclient.data.l[3] = 2; // from a pager
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(x, False);
    return pumpUntil([&] { return hasState(window, above) != before; }, timeoutMs);
}

int brightness(juce::Colour c)
{
    // Integer division drops the remainder and alpha plays no part. Pure red gives 255 / 3 = 85,
    // which is neither bright nor dark.
    return (c.getRed() + c.getGreen() + c.getBlue()) / 3;
}

bool isBright(juce::Colour c)
{
    return brightness(c) > 200;
}

bool isDark(juce::Colour c)
{
    return brightness(c) < 60;
}
} // namespace moravio::test::desktop
