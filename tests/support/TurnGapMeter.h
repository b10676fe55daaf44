#pragma once

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>

namespace moravio::test
{
// The longest gap between two turns of the message loop while it runs: a
// timer that wants a turn every 5 ms notes how long each took to come (a
// function that queued itself again would keep the loop from ever returning).
class TurnGapMeter : private juce::Timer
{
public:
    TurnGapMeter()
    {
        m_last = std::chrono::steady_clock::now();
        startTimer(5);
    }
    ~TurnGapMeter() override { stopTimer(); }
    double longestMs() const { return m_longestMs; }

private:
    void timerCallback() override
    {
        const auto now = std::chrono::steady_clock::now();
        m_longestMs =
            std::max(m_longestMs, std::chrono::duration<double, std::milli>(now - m_last).count());
        m_last = now;
    }

    std::chrono::steady_clock::time_point m_last;
    double m_longestMs = 0;
};
} // namespace moravio::test
