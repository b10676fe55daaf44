#pragma once

#include <functional>

// Decides when the UPnP discovery is started: once the network has an
// interface it can run on, and again after a start failed, on the next
// occasion the caller offers (a network change, the servers' level opened),
// at most maxStarts times in a run: a start that fails costs the UPnP
// library a socket set-up, and its stop then blocks.
//
// Threads: the message thread only.
class DiscoveryStartPolicy
{
public:
    enum class State
    {
        notStarted,
        starting,
        running,
        failed,
    };

    explicit DiscoveryStartPolicy(int maxStarts = defaultMaxStarts) : m_maxStarts(maxStarts) {}

    // Whether to start now, discovery being in `state`; `networkUsable` is
    // asked only when that is still open. A yes is counted as a start. The
    // call that finds the starts spent writes one line to stderr.
    bool shouldStart(State state, const std::function<bool()>& networkUsable);

    static constexpr int defaultMaxStarts = 5;

private:
    int m_maxStarts;
    int m_starts = 0;
    bool m_spentTold = false;
};
