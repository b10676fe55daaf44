#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Keeps the video window (the follower) directly behind the player window
// (the leader) on the desktop, and on the screen only while the leader is:
// through starts, resizes, full screen, focus changes, another window raised
// or lowered, minimising, a switch of workspace and hiding.
//
// On X11 the follower is either an ordinary window that a compositing window
// manager manages, or an override-redirect one beside a window manager that
// does not composite (see platform::videoWindowStyleFlags). The follower
// watches the desktop's top-level windows and the window manager's stacking
// list on an X connection of its own and, when they change, maps or
// withdraws it with the leader (minimised: unmapped, or marked hidden) and
// keeps it just behind the leader. A managed follower is asked of the window
// manager: to be stacked just behind the leader, by the window manager's own
// stacking list (again after a growing wait while it is not there yet), and
// to have the leader's workspace and layer states (full screen, above,
// below, sticky). An override-redirect follower is restacked
// below the leader's frame directly. Before the follower is mapped, it
// writes what the window manager and the compositor read then: off the
// taskbar and pager, never focused, kept composited. Requests go through the
// toolkit's connection, after the toolkit's own. On other systems, update()
// puts the follower behind the leader through the toolkit.
//
// Message thread only. Neither component is owned; both outlive this object.
// The follower's toolkit visibility says whether it is wanted at all: a
// follower the toolkit hides stays hidden.
class VideoWindowFollower : private juce::ComponentListener, private juce::Timer
{
public:
    VideoWindowFollower(juce::Component& leader, juce::Component& follower);
    ~VideoWindowFollower() override;

    // Brings stacking and mapping in line now, and the toolkit's own order
    // of desktop windows, by which it finds the component under the pointer.
    // Skipped while either window has no native peer.
    void update();

    VideoWindowFollower(const VideoWindowFollower&) = delete;
    VideoWindowFollower& operator=(const VideoWindowFollower&) = delete;

private:
    struct Watcher;

    // The toolkit puts a window it maps in front of its own order.
    void componentBroughtToFront(juce::Component&) override { update(); }
    // Shown: what the window manager reads at the map is written first.
    void componentVisibilityChanged(juce::Component&) override;
    // Asks again for a place the window manager has not given yet.
    void timerCallback() override;

    static constexpr int firstRetryDelayMs = 100;
    static constexpr int lastRetryDelayMs = 3200; // 6 retries, 6.3 s in all

    juce::Component& m_leader;
    juce::Component& m_follower;
    std::unique_ptr<Watcher> m_watcher;
    bool m_updating = false; // update() reached again through the toolkit's callbacks
    int m_retryDelayMs = firstRetryDelayMs; // the next wait before asking again (ms)
};
