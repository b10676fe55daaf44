#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Keeps the video window (the follower) directly behind the player window
// (the leader) on the desktop, and on the screen only while the leader is:
// through starts, resizes, full screen, focus changes, another window raised
// or lowered, minimising, a switch of workspace and hiding.
//
// On X11 a window manager stacks, minimises and moves between workspaces the
// frame it puts the leader in, and never touches the follower: the toolkit
// makes temporary windows override-redirect. The follower therefore watches
// the desktop's top-level windows on an X connection of its own and, when
// they change, restacks it below the leader's frame and maps or unmaps it
// (through the toolkit's connection, after the toolkit's own requests).
// Without that connection, and on other systems, update() puts the follower
// behind the leader through the toolkit.
//
// Message thread only. Neither component is owned; both outlive this object.
// The follower's toolkit visibility says whether it is wanted at all: a
// follower the toolkit hides stays hidden.
class VideoWindowFollower : private juce::ComponentListener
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

    juce::Component& m_leader;
    juce::Component& m_follower;
    std::unique_ptr<Watcher> m_watcher;
    bool m_updating = false; // update() reached again through the toolkit's callbacks
};
