/*
 * Checks the state, then the count of starts, then the network, in that order, so that a refusal
 * for want of a network uses up no start.
 */
#include "DiscoveryStartPolicy.h"

#include <iostream>

bool DiscoveryStartPolicy::shouldStart(State state, const std::function<bool()>& networkUsable)
{
    if (state == State::starting || state == State::running)
        return false;
    if (m_starts >= m_maxStarts)
    {
        if (!m_spentTold)
            std::cerr << "Moravio: UPnP discovery failed to start " << m_starts
                      << " times; it is not tried again until the player restarts\n";
        m_spentTold = true;
        return false;
    }
    if (!networkUsable())
        return false;
    ++m_starts;
    return true;
}
