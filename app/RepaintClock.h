#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <map>
#include <optional>

// Paints what the windows have asked to repaint, at the display's refresh
// rate while anything happens, and not at all at rest.
//
// On Linux JUCE 7 gives every window (peer) a refresh timer of its own that
// runs as long as the window exists, 60 to 100 times a second, whether there
// is anything to paint or not: at rest that is most of the program's CPU.
// JUCE starts a window's timer at its display's refresh rate each time the
// window is created or its geometry is read again, and a display whose rate
// reads below zero gets no timer. While the clock exists the displays read
// so; the rates are given back when it goes.
//
// The clock runs while there is activity, and for restAfterMs after the
// last: an X event (noteActivity, from the event pump) or a repaint asked of
// any top-level window (each one gets a hook on its repaints, which JUCE
// never uses for painting a top-level window). On each tick it has every
// window paint what is pending.
//
// Thread: message thread (noteActivity also from a thread that holds the
// message manager's lock, as a repaint may be). Create it before the windows whose timers it keeps
// off (windows that exist already keep theirs until JUCE next reads their
// geometry); destroy it after them, or they lose their hooks first.
class RepaintClock : private juce::Timer
{
public:
    static constexpr int restAfterMs = 1000;

    RepaintClock();
    ~RepaintClock() override;

    // Something happened that may need painting soon.
    void noteActivity();

    RepaintClock(const RepaintClock&) = delete;
    RepaintClock& operator=(const RepaintClock&) = delete;

private:
    class RepaintHook;

    void timerCallback() override;
    // Displays refreshed by JUCE read their real rate again: quiet them.
    void keepDisplaysQuiet();
    void hookTopLevelWindows();

    int m_periodMs = 10;
    // A repaint may be asked under the message manager's lock from another
    // thread, so the time of the last activity is atomic.
    std::atomic<juce::uint32> m_lastActivityMs{0};
    // The rates the displays had, by their position in the list.
    std::map<int, std::optional<double>> m_displayRates;
};
