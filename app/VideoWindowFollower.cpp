#if defined(__linux__)
// Gives this file JUCE's own X11 connection (XWindowSystem::getDisplay).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include "VideoWindowFollower.h"

#include <iostream>

#if defined(__linux__)
namespace
{
::Window windowOf(juce::ComponentPeer& peer)
{
    return (::Window)(juce::pointer_sized_uint)peer.getNativeHandle();
}

// The toolkit's connection, on which every change is requested so that it
// reaches the server after the toolkit's own creations and mappings.
::Display* toolkitDisplay()
{
    return juce::XWindowSystem::getInstance()->getDisplay();
}
} // namespace

// The connection of our own: it selects the root window's structure events
// (top-level windows mapped, unmapped, moved and restacked, client windows
// reparented into frames) and the leader's own structure and property
// events, and asks its questions without disturbing the toolkit's event
// reading. Its socket is watched by the toolkit's event loop, so everything
// here runs on the message thread.
struct VideoWindowFollower::Watcher
{
    explicit Watcher(VideoWindowFollower& owner) : owner(owner)
    {
        display = XOpenDisplay(nullptr);
        if (display == nullptr)
        {
            std::cerr << "VideoWindowFollower: no X connection of its own; the video window "
                         "will not follow the player window\n";
            return;
        }
        root = DefaultRootWindow(display);
        XSelectInput(display, root, SubstructureNotifyMask);
        XFlush(display);
        // The toolkit may still call a copy of the callback in the pass that
        // removes it, after this object is gone: the copy checks first.
        std::weak_ptr<Watcher*> alive = self;
        juce::LinuxEventLoop::registerFdCallback(ConnectionNumber(display),
                                                 [alive](int)
                                                 {
                                                     if (auto watcher = alive.lock())
                                                         (*watcher)->drain();
                                                 });
    }

    ~Watcher()
    {
        self.reset();
        if (display == nullptr)
            return;
        juce::LinuxEventLoop::unregisterFdCallback(ConnectionNumber(display));
        XCloseDisplay(display);
    }

    void drain()
    {
        if (takeEvents(true))
            owner.update();
    }

    // Takes the events waiting on the connection; they only say that
    // something changed, and update() asks for the state itself. Without
    // `read`, only those already in Xlib's queue: a reply waited for in
    // update() reads the events that came before it into that queue, where
    // the socket no longer announces them.
    bool takeEvents(bool read)
    {
        if (display == nullptr)
            return false;
        bool any = false;
        while ((read ? XPending(display) : XEventsQueued(display, QueuedAlready)) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            any = true;
        }
        return any;
    }

    void watch(::Window leaderWindow)
    {
        if (leaderWindow == watched)
            return;
        watched = leaderWindow;
        XSelectInput(display, leaderWindow, StructureNotifyMask | PropertyChangeMask);
    }

    // The leader's ancestor that is a child of the root: the window
    // manager's frame, or the leader itself without a window manager.
    ::Window topLevelOf(::Window window) const
    {
        for (int depth = 0; depth < 16; ++depth)
        {
            ::Window rootReturn = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(display, window, &rootReturn, &parent, &children, &count) == 0)
                return 0;
            if (children != nullptr)
                XFree(children);
            if (parent == rootReturn || parent == 0)
                return window;
            window = parent;
        }
        return 0;
    }

    // Whether `back` lies directly below `front` among the root's children.
    bool isDirectlyBehind(::Window back, ::Window front) const
    {
        ::Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) == 0)
            return false;
        bool behind = false;
        for (unsigned int i = 0; i + 1 < count; ++i) // bottom first
            if (children[i] == back)
                behind = children[i + 1] == front;
        if (children != nullptr)
            XFree(children);
        return behind;
    }

    bool update(juce::ComponentPeer& leaderPeer, juce::ComponentPeer& followerPeer, bool wanted)
    {
        auto* toolkit = toolkitDisplay();
        if (display == nullptr || toolkit == nullptr)
            return false;
        const ::Window leader = windowOf(leaderPeer);
        const ::Window follower = windowOf(followerPeer);
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            XFlush(toolkit); // the toolkit's pending creations first
        }
        watch(leader);
        XWindowAttributes leaderState{}, followerState{};
        if (XGetWindowAttributes(display, leader, &leaderState) == 0 ||
            XGetWindowAttributes(display, follower, &followerState) == 0)
            return true; // not on the server yet: its creation's events bring us back
        // Viewable: mapped, and so is every ancestor (a minimised window, or
        // one on another workspace, has its frame or itself unmapped).
        const bool show = wanted && leaderState.map_state == IsViewable;
        const bool mapped = followerState.map_state != IsUnmapped;
        const ::Window top = show ? topLevelOf(leader) : 0;
        const bool restack = top != 0 && top != follower && !isDirectlyBehind(follower, top);

        juce::XWindowSystemUtilities::ScopedXLock lock;
        if (wanted && !show && mapped)
            XUnmapWindow(toolkit, follower);
        if (show && !mapped)
            XMapWindow(toolkit, follower);
        if (restack)
        {
            // Restacks only the follower (the first window stays): it is
            // override-redirect, so the window manager lets the request through.
            ::Window stack[] = {top, follower};
            XRestackWindows(toolkit, stack, 2);
        }
        // A flush, not a sync: waiting for a reply would pull pending events
        // off the toolkit's socket outside its own reading of them.
        XFlush(toolkit);
        return true;
    }

    VideoWindowFollower& owner;
    std::shared_ptr<Watcher*> self = std::make_shared<Watcher*>(this);
    ::Display* display = nullptr;
    ::Window root = 0;
    ::Window watched = 0;
};
#else
struct VideoWindowFollower::Watcher
{
    explicit Watcher(VideoWindowFollower&) {}
    bool update(juce::ComponentPeer& leader, juce::ComponentPeer& follower, bool)
    {
        follower.toBehind(&leader);
        return true;
    }
    bool takeEvents(bool) { return false; }
};
#endif

VideoWindowFollower::VideoWindowFollower(juce::Component& leader, juce::Component& follower)
    : m_leader(leader), m_follower(follower), m_watcher(std::make_unique<Watcher>(*this))
{
    m_follower.addComponentListener(this);
}

VideoWindowFollower::~VideoWindowFollower()
{
    m_follower.removeComponentListener(this);
}

void VideoWindowFollower::update()
{
    auto* leaderPeer = m_leader.getPeer();
    auto* followerPeer = m_follower.getPeer();
    if (leaderPeer == nullptr || followerPeer == nullptr || m_updating)
        return;
    const juce::ScopedValueSetter<bool> updating(m_updating, true);
    // Again while the questions asked drew in news of further changes (a
    // few passes at most: each pass leaves nothing to change).
    for (int pass = 0; pass < 4; ++pass)
    {
        m_watcher->update(*leaderPeer, *followerPeer, m_follower.isVisible());
        if (!m_watcher->takeEvents(false))
            break;
    }
    // The toolkit finds the window under the pointer by its own order of
    // desktop windows, which puts the follower in front when it is mapped.
    auto& desktop = juce::Desktop::getInstance();
    int leaderIndex = -1, followerIndex = -1;
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        leaderIndex = desktop.getComponent(i) == &m_leader ? i : leaderIndex;
        followerIndex = desktop.getComponent(i) == &m_follower ? i : followerIndex;
    }
    if (followerIndex > leaderIndex)
        leaderPeer->handleBroughtToFront();
}
