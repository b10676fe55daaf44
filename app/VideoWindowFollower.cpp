#if defined(__linux__)
// Gives this file JUCE's own X11 connection (XWindowSystem::getDisplay).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include "VideoWindowFollower.h"

#include <iostream>

#if defined(__linux__)
#include "app/X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>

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

// The leader's states that decide the layer a window manager stacks a window
// in, or the workspaces it shows on: the follower has the same ones, or it
// could not lie directly behind the leader (a full-screen or always-on-top
// leader is stacked above every ordinary window).
constexpr std::array<const char*, 4> mirroredStates = {"_NET_WM_STATE_FULLSCREEN",
                                                       "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_BELOW",
                                                       "_NET_WM_STATE_STICKY"};

// _NET_WM_DESKTOP's value for a window on every workspace.
constexpr long allWorkspaces = 0xFFFFFFFF;
// The source of a request in EWMH messages: a pager, which window managers
// obey whatever their focus-stealing rules.
constexpr long fromPager = 2;
} // namespace

// The connection of our own: it selects the root window's structure and
// property events (top-level windows mapped, unmapped, moved and restacked,
// client windows reparented into frames, the window manager's stacking list
// changed) and the leader's own structure and property events, and asks its
// questions without disturbing the toolkit's event reading. Its socket is
// watched by the toolkit's event loop, so everything here runs on the message
// thread.
//
// A managed follower is one of the window manager's windows: it is asked to
// stack it just behind the leader, to put it on the leader's workspace and to
// give it the leader's layer states; the follower is kept off the taskbar and
// pager and never takes the keyboard focus. An override-redirect follower,
// or any without a window manager, is restacked directly. Each request to
// the window manager is sent a bounded number of times for the state that
// called for it: one it refuses is not sent again on every event it causes.
struct VideoWindowFollower::Watcher
{
    explicit Watcher(VideoWindowFollower& follower) : owner(follower)
    {
        display = XOpenDisplay(nullptr);
        if (display == nullptr)
        {
            std::cerr << "VideoWindowFollower: no X connection of its own; the video window "
                         "will not follow the player window\n";
            return;
        }
        root = DefaultRootWindow(display);
        XSelectInput(display, root, SubstructureNotifyMask | PropertyChangeMask);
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

    Atom atom(const char* name) const { return moravio::x11::atom(display, name); }

    // The window's ancestor that is a child of the root: the window
    // manager's frame, or the window itself without a window manager.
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

    // Writes what the window manager and the compositor read when the
    // follower is mapped; the follower is withdrawn (a window manager drops
    // its states when it lets a window go). Message thread, before the map.
    void prepareForMap(::Window leader, ::Window follower)
    {
        auto* toolkit = toolkitDisplay();
        if (display == nullptr || toolkit == nullptr)
            return;
        using moravio::x11::setLongs;
        std::vector<long> states = {(long)atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                    (long)atom("_NET_WM_STATE_SKIP_PAGER")};
        for (const char* state : mirroredStates)
            if (moravio::x11::hasState(display, leader, state))
                states.push_back((long)atom(state));
        const auto desktop = moravio::x11::cardinal(display, leader, "_NET_WM_DESKTOP");

        juce::XWindowSystemUtilities::ScopedXLock lock;
        setLongs(toolkit, follower, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM,
                 {(long)atom("_NET_WM_WINDOW_TYPE_NORMAL")});
        setLongs(toolkit, follower, atom("_NET_WM_STATE"), XA_ATOM, states);
        if (desktop)
            setLongs(toolkit, follower, atom("_NET_WM_DESKTOP"), XA_CARDINAL, {*desktop});
        // A compositor may stop compositing ("unredirect") a window that
        // covers the whole screen, as a full-screen video does: then nothing
        // it composites, the player's controls included, shows over it.
        // 2 asks it never to.
        setLongs(toolkit, follower, atom("_NET_WM_BYPASS_COMPOSITOR"), XA_CARDINAL, {2});
        // No keyboard focus, ever: no input hint, no WM_TAKE_FOCUS.
        Atom protocols[] = {atom("WM_DELETE_WINDOW")};
        XSetWMProtocols(toolkit, follower, protocols, 1);
        XWMHints hints{};
        hints.flags = InputHint | StateHint;
        hints.input = False;
        hints.initial_state = NormalState;
        XSetWMHints(toolkit, follower, &hints);
        asked.clear();
        askedStack.clear();
        asksInThisOrder = 0;
    }

    bool update(juce::ComponentPeer& leaderPeer, juce::ComponentPeer& followerPeer, bool wanted)
    {
        outOfPlace = false;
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
        // one on another workspace, has its frame or itself unmapped). Some
        // window managers keep a minimised window mapped and mark it hidden.
        const bool show = wanted && leaderState.map_state == IsViewable &&
                          !moravio::x11::hasState(display, leader, "_NET_WM_STATE_HIDDEN");
        const bool mapped = followerState.map_state != IsUnmapped;
        const bool windowManager = moravio::x11::windowManagerRuns(display);

        if (wanted && !show && mapped)
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            XWithdrawWindow(toolkit, follower, DefaultScreen(toolkit));
        }
        if (show && !mapped)
        {
            prepareForMap(leader, follower);
            juce::XWindowSystemUtilities::ScopedXLock lock;
            XMapWindow(toolkit, follower);
        }
        if (show && mapped && windowManager && !followerState.override_redirect)
        {
            mirrorLeader(toolkit, leader, follower);
            restackUnderManager(toolkit, leader, follower);
            followGeometry(toolkit, leader, follower);
        }
        else if (show && mapped)
            restackDirectly(toolkit, leader, follower);
        // A flush, not a sync: waiting for a reply would pull pending events
        // off the toolkit's socket outside its own reading of them.
        juce::XWindowSystemUtilities::ScopedXLock lock;
        XFlush(toolkit);
        return true;
    }

    // Asks the window manager to give the follower the leader's layer states
    // and workspace.
    void mirrorLeader(::Display* toolkit, ::Window leader, ::Window follower)
    {
        for (const char* state : mirroredStates)
        {
            const bool on = moravio::x11::hasState(display, leader, state);
            const long want = on ? 1 : 0;
            if (on == moravio::x11::hasState(display, follower, state))
            {
                asked.erase(state); // as wanted: a later change is asked for again
                continue;
            }
            if (ask(state, want))
                continue;
            juce::XWindowSystemUtilities::ScopedXLock lock;
            moravio::x11::sendToWindowManager(toolkit, follower, atom("_NET_WM_STATE"),
                                              {want, (long)atom(state), 0, fromPager});
        }
        const auto desktop = moravio::x11::cardinal(display, leader, "_NET_WM_DESKTOP");
        const bool sameDesktop =
            desktop == moravio::x11::cardinal(display, follower, "_NET_WM_DESKTOP");
        if (sameDesktop)
            asked.erase("_NET_WM_DESKTOP");
        if (desktop && *desktop != allWorkspaces && !sameDesktop &&
            !ask("_NET_WM_DESKTOP", *desktop))
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            moravio::x11::sendToWindowManager(toolkit, follower, atom("_NET_WM_DESKTOP"),
                                              {*desktop, fromPager});
        }
    }

    // Where the window lies on the screen, or nothing when it cannot tell.
    std::optional<juce::Rectangle<int>> screenGeometry(::Window window) const
    {
        XWindowAttributes attributes{};
        ::Window child = 0;
        int x = 0, y = 0;
        if (XGetWindowAttributes(display, window, &attributes) == 0 ||
            !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
            return std::nullopt;
        return juce::Rectangle<int>(x, y, attributes.width, attributes.height);
    }

    // Asks the window manager to give the follower the leader's place and
    // size, which the toolkit asks for too: a window manager may place a
    // window it maps where it likes.
    void followGeometry(::Display* toolkit, ::Window leader, ::Window follower)
    {
        const auto wanted = screenGeometry(leader);
        const auto now = screenGeometry(follower);
        if (!wanted || !now || *wanted == *now)
        {
            asked.erase("geometry");
            return;
        }
        outOfPlace = true;
        const long packed =
            ((long)(wanted->getX() & 0xffff) << 48) | ((long)(wanted->getY() & 0xffff) << 32) |
            ((long)(wanted->getWidth() & 0xffff) << 16) | (long)(wanted->getHeight() & 0xffff);
        if (ask("geometry", packed))
            return;
        juce::XWindowSystemUtilities::ScopedXLock lock;
        XMoveResizeWindow(toolkit, follower, wanted->getX(), wanted->getY(),
                          (unsigned)wanted->getWidth(), (unsigned)wanted->getHeight());
    }

    // Asks the window manager to stack the follower just behind the leader,
    // judged by its own stacking order (bottom first), which its compositor
    // draws by.
    void restackUnderManager(::Display* toolkit, ::Window leader, ::Window follower)
    {
        const auto stack = moravio::x11::windows(display, root, "_NET_CLIENT_LIST_STACKING");
        const auto leaderAt = std::find(stack.begin(), stack.end(), leader);
        const auto followerAt = std::find(stack.begin(), stack.end(), follower);
        if (leaderAt == stack.end() || followerAt == stack.end())
            return; // not managed yet: the stacking list's change brings us back
        if (followerAt + 1 == leaderAt)
        {
            askedStack.clear(); // in place: a later change is asked for again
            asksInThisOrder = 0;
            return;
        }
        outOfPlace = true;
        // The same order again: the window manager may have handled the
        // request before it had finished mapping the follower, and stacked
        // it again since. A few more requests for it, then no more, so that
        // one it refuses is not sent on every event it causes.
        asksInThisOrder = stack == askedStack ? asksInThisOrder + 1 : 1;
        if (asksInThisOrder > maxAsksInOneOrder)
            return;
        askedStack = stack;
        // Just above the window that lies directly behind the leader, or
        // just below the leader when the follower lies above it or nothing
        // lies behind it: some window managers leave a window anywhere
        // behind the leader where it is when asked to put it below.
        const bool below = followerAt > leaderAt || leaderAt == stack.begin();
        const ::Window sibling = below ? leader : *(leaderAt - 1);
        const int mode = below ? Below : Above;
        juce::XWindowSystemUtilities::ScopedXLock lock;
        if (moravio::x11::windowManagerSupports(display, "_NET_RESTACK_WINDOW"))
        {
            moravio::x11::sendToWindowManager(toolkit, follower, atom("_NET_RESTACK_WINDOW"),
                                              {fromPager, (long)sibling, mode});
            return;
        }
        // The older form for a reparented window: a configure request sent to
        // the root window.
        XEvent event{};
        event.xconfigurerequest.type = ConfigureRequest;
        event.xconfigurerequest.parent = root;
        event.xconfigurerequest.window = follower;
        event.xconfigurerequest.above = sibling;
        event.xconfigurerequest.detail = mode;
        event.xconfigurerequest.value_mask = CWSibling | CWStackMode;
        XSendEvent(toolkit, DefaultRootWindow(toolkit), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }

    // An override-redirect follower, or one without a window manager, is a
    // child of the root: it is restacked itself, below the leader's frame
    // (the first window stays; the window manager lets the request through).
    void restackDirectly(::Display* toolkit, ::Window leader, ::Window follower)
    {
        const ::Window top = topLevelOf(leader);
        if (top == 0 || top == follower || isDirectlyBehind(follower, top))
            return;
        ::Window stack[] = {top, follower};
        juce::XWindowSystemUtilities::ScopedXLock lock;
        XRestackWindows(toolkit, stack, 2);
    }

    // Whether the last update() left a managed follower out of its place
    // behind the leader (the window manager has not done what it was asked,
    // or was not asked again).
    bool isOutOfPlace() const { return outOfPlace; }

    // Lets the same stacking order and geometry be asked for again.
    void askAgain()
    {
        asksInThisOrder = 0;
        asked.erase("geometry");
    }

    // Records that `what` is asked to become `value`; whether it was asked
    // already.
    bool ask(const char* what, long value)
    {
        const auto [at, added] = asked.emplace(what, value);
        if (!added && at->second == value)
            return true;
        at->second = value;
        return false;
    }

    VideoWindowFollower& owner;
    std::shared_ptr<Watcher*> self = std::make_shared<Watcher*>(this);
    ::Display* display = nullptr;
    ::Window root = 0;
    ::Window watched = 0;
    std::map<std::string, long> asked; // the follower's states, workspace and geometry asked for
    std::vector<::Window> askedStack;  // the stacking order a restack was last asked in
    int asksInThisOrder = 0;           // restacks asked in that order
    bool outOfPlace = false;           // see isOutOfPlace()
    static constexpr int maxAsksInOneOrder = 4;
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
    void prepareForMap(juce::ComponentPeer&, juce::ComponentPeer&) {}
    bool takeEvents(bool) { return false; }
    bool isOutOfPlace() const { return false; }
    void askAgain() {}
};
#endif

VideoWindowFollower::VideoWindowFollower(juce::Component& leader, juce::Component& follower)
    : m_leader(leader), m_follower(follower), m_watcher(std::make_unique<Watcher>(*this))
{
    m_follower.addComponentListener(this);
}

VideoWindowFollower::~VideoWindowFollower()
{
    stopTimer();
    m_follower.removeComponentListener(this);
}

void VideoWindowFollower::componentVisibilityChanged(juce::Component&)
{
    // Called before the toolkit maps the follower's window.
    auto* leaderPeer = m_leader.getPeer();
    auto* followerPeer = m_follower.getPeer();
    if (leaderPeer == nullptr || followerPeer == nullptr || !m_follower.isVisible())
        return;
#if defined(__linux__)
    m_watcher->prepareForMap(windowOf(*leaderPeer), windowOf(*followerPeer));
#else
    m_watcher->prepareForMap(*leaderPeer, *followerPeer);
#endif
}

void VideoWindowFollower::timerCallback()
{
    stopTimer();
    m_retryDelayMs *= 2;
    m_watcher->askAgain();
    update();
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
    // A window manager may take a while, or drop a request it got too early:
    // while the follower is out of place, it is asked again after a wait that
    // doubles each time, a few times at most; in place, nothing waits.
    if (!m_watcher->isOutOfPlace())
    {
        stopTimer();
        m_retryDelayMs = firstRetryDelayMs;
    }
    else if (!isTimerRunning() && m_retryDelayMs <= lastRetryDelayMs)
        startTimer(m_retryDelayMs);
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
