#pragma once

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <cstdint>
#include <functional>

// The rule by which the on-screen elements (the control bar, the title bar
// and the menu) fade and hide while the pointer rests on the video: shown at
// full opacity up to fadeStartMs after the last activity, fading linearly
// until hideAfterMs, hidden from then on. They fade and hide only while
// hiding is allowed: the pointer rests on the video or the window's own
// background, not over a child, and no menu the user asked for is open.
// Pure logic: the player window feeds it what the user does and applies
// what shownAt() returns.
//
// Threads: noteActivity, videoPointerMoved and videoClicked may be called on
// any thread (the engine reports the pointer over the video on its own); the
// rest on the message thread. The clock is set before the engine reports
// anything, and read on both.
class OverlayFader
{
public:
    static constexpr int64_t fadeStartMs = 500;
    static constexpr int64_t hideAfterMs = 1000;

    // What the window shows: either everything hidden, or the elements at
    // an opacity (0 to 1), the bar and the title bar shown or not, the title
    // bar able to drag the window or not.
    struct Shown
    {
        bool hidden = false;
        float alpha = 1.f;
        bool bar = false;
        bool titleBar = false;
        bool titleDrags = false;
    };

    // Time in ms; juce::Time::currentTimeMillis() unless tests inject one.
    void setClock(std::function<int64_t()> clock);
    int64_t now() const;

    // Activity now: the elements come up, and may fade from now unless
    // mayHide is false (the pointer over a child, a right click, an open
    // menu). Any thread.
    void noteActivity(bool mayHide);
    bool mayHide() const { return m_mayHide; }

    // The pointer at a screen position over the window (overBackground: over
    // the window itself, not a child). The toolkit also reports a move, at
    // the same place, whenever the component under a resting pointer
    // changes: that tells where the pointer rests but is no activity, and it
    // lets an open menu stay. True when the pointer really moved.
    bool pointerMoved(juce::Point<int> screenPosition, bool overBackground, bool menuVisible);
    // The pointer rests at a screen position the window did not see it move
    // to (it moved while the window let it through to the window below): a
    // move reported there later is no activity. No activity itself.
    void pointerRestsAt(juce::Point<int> screenPosition) { m_lastPointer = screenPosition; }
    // The pointer came over a component of the window; a child that appears
    // under a resting pointer holds it from then on, the window itself coming
    // under it (a menu narrowing away) lets nothing go.
    void pointerEntered(bool overBackground, bool menuVisible);

    // The pointer moved over the video (engine threads): true when the
    // elements must be shown again now, after more than hideAfterMs without
    // activity or at every move while paused.
    bool videoPointerMoved(bool paused);
    void videoClicked();

    // What to show now. active: an item is playing or paused, the only time
    // the bar and the title bar show; the title bar shows over a window, or
    // with the menu in full screen.
    Shown shownAt(bool active, bool menuVisible, bool fullScreen) const;

private:
    std::function<int64_t()> m_clock; // set once, then read on any thread
    std::atomic<int64_t> m_lastActivityMs{0};
    std::atomic<bool> m_mayHide{true};
    juce::Point<int> m_lastPointer{-100000, -100000}; // screen; message thread
};
