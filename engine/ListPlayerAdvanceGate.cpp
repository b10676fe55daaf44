/*
 * Matches end-of-item events from the player with the list player's later move, so that a caller
 * can block until none is outstanding. onEnd raises m_ends, onMoved brings m_handled level with
 * it, and waitForAdvance sleeps on m_moved until the two agree or the limit runs out. List events
 * raised on a thread where an OwnCall is alive are left out.
 */
#include "ListPlayerAdvanceGate.h"

#include <chrono>
#include <iostream>

namespace
{
// Depth of the wrapper's own list-player calls on this thread.
thread_local int ownCalls = 0;

const libvlc_event_type_t moveEvents[] = {libvlc_MediaListPlayerNextItemSet,
                                          libvlc_MediaListPlayerPlayed};
} // namespace

ListPlayerAdvanceGate::ListPlayerAdvanceGate(libvlc_media_player_t* player,
                                             libvlc_media_list_player_t* listPlayer)
{
    if (player == nullptr || listPlayer == nullptr)
        return;
    m_playerEvents = libvlc_media_player_event_manager(player);
    m_listEvents = libvlc_media_list_player_event_manager(listPlayer);
    if (m_playerEvents == nullptr || m_listEvents == nullptr)
        return;
    libvlc_event_attach(m_playerEvents, libvlc_MediaPlayerEndReached, onEnd, this);
    for (auto type : moveEvents)
        libvlc_event_attach(m_listEvents, type, onMoved, this);
    // Stays false on both early returns above, so the destructor detaches nothing; with no
    // handlers the counts stay 0 and waitForAdvance returns true at once.
    m_attached = true;
}

ListPlayerAdvanceGate::~ListPlayerAdvanceGate()
{
    if (!m_attached)
        return;
    libvlc_event_detach(m_playerEvents, libvlc_MediaPlayerEndReached, onEnd, this);
    for (auto type : moveEvents)
        libvlc_event_detach(m_listEvents, type, onMoved, this);
}

bool ListPlayerAdvanceGate::waitForAdvance(int limitMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_moved.wait_for(lock, std::chrono::milliseconds(limitMs),
                         [this] { return m_handled >= m_ends; }))
        return true;
    std::cerr << "Moravio: the engine's list player did not move on after an item ended\n";
    m_handled = m_ends;
    return false;
}

void ListPlayerAdvanceGate::onEnd(const libvlc_event_t*, void* self)
{
    auto* gate = static_cast<ListPlayerAdvanceGate*>(self);
    std::lock_guard<std::mutex> lock(gate->m_lock);
    // No notify is needed: one more end can only make the wait condition false.
    ++gate->m_ends;
}

void ListPlayerAdvanceGate::onMoved(const libvlc_event_t*, void* self)
{
    if (ownCalls > 0)
        return;
    auto* gate = static_cast<ListPlayerAdvanceGate*>(self);
    {
        // Ends that came before are folded into one move by the list player.
        std::lock_guard<std::mutex> lock(gate->m_lock);
        // With m_ends at 2 and m_handled at 0, a single move sets m_handled to 2 and releases the
        // waiter.
        gate->m_handled = gate->m_ends;
    }
    gate->m_moved.notify_all();
}

ListPlayerAdvanceGate::OwnCall::OwnCall()
{
    ++ownCalls;
}

ListPlayerAdvanceGate::OwnCall::~OwnCall()
{
    --ownCalls;
}
