#if defined(__linux__)
// Gives this file JUCE's own X11 connection (XWindowSystem::getDisplay).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include "FocusReturn.h"

namespace
{
#if defined(__linux__)
::Window windowOf(const juce::ComponentPeer& peer)
{
    return (::Window)(juce::pointer_sized_uint)peer.getNativeHandle();
}

// The player's own windows: its top-level window and the toolkit's temporary
// ones (pop-ups, the video window). Another top-level window of the same
// process counts as another program's.
bool isPlayersWindow(::Window window, const juce::ComponentPeer& player)
{
    if (window == windowOf(player))
        return true;
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer(i);
            peer != nullptr && windowOf(*peer) == window &&
            (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0)
            return true;
    return false;
}

bool hasProperty(::Display* display, ::Window window, const char* name)
{
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType,
                                          &type, &format, &items, &remaining, &data) == Success &&
                       type != None;
    if (data != nullptr)
        XFree(data);
    return found;
}

// Whether the keyboard focus is with no other program: on no window, on a
// window of the window manager's own (no client's), or on one of the
// player's. The window system's focus is asked, not the window manager's
// idea of the active window, which may lag behind it.
bool focusIsFree(const juce::ComponentPeer& player)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return false;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    const ::Window root = DefaultRootWindow(display);
    ::Window window = None;
    int revertTo = 0;
    XGetInputFocus(display, &window, &revertTo);
    if (window == None || window == PointerRoot || window == root)
        return true;
    // Up from the focused window: the player's, or a client window of
    // another program (a window manager marks those with WM_STATE). Deeper
    // than any real window tree, the walk stops on a broken answer.
    const int maxDepth = 64;
    for (int depth = 0; depth < maxDepth; ++depth)
    {
        if (isPlayersWindow(window, player))
            return true;
        if (hasProperty(display, window, "WM_STATE"))
            return false;
        ::Window rootReturn = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, window, &rootReturn, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree(children);
        if (parent == None || parent == rootReturn)
            break;
        window = parent;
    }
    // No client's: the window manager's own (which a window manager that
    // keeps no focus on a client gives it), or, without a window manager,
    // another program's window.
    return hasProperty(display, root, "_NET_SUPPORTING_WM_CHECK");
}
#else
bool focusIsFree(const juce::ComponentPeer&)
{
    return juce::Process::isForegroundProcess();
}
#endif
} // namespace

FocusReturn::FocusReturn(Target target) : m_target(std::move(target)) {}

FocusReturn::~FocusReturn()
{
    cancelPendingUpdate();
}

void FocusReturn::popupClosed()
{
    triggerAsyncUpdate();
}

void FocusReturn::handleAsyncUpdate()
{
    juce::Component* target = m_target ? m_target() : nullptr;
    if (target == nullptr || !target->isShowing())
        return;
    juce::Component* window = target->getTopLevelComponent();
    juce::ComponentPeer* peer = window->getPeer();
    if (peer == nullptr || peer->isMinimised())
        return;
    if (!peer->isFocused())
    {
        if (!focusIsFree(*peer))
            return;
        // Through the window manager, which then counts the window as the
        // active one again.
        window->toFront(true);
    }
    if (!target->hasKeyboardFocus(true))
        target->grabKeyboardFocus();
}
