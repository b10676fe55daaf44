#pragma once

#include <vlc/vlc.h>

#include <condition_variable>
#include <mutex>

// Keeps the wrapper's list-player calls out of the way of libvlc 3's own
// advance to the next item.
//
// When an item ends, the media list player moves to the next one on a
// thread of its own. That move, and a stop or a start asked on any other
// thread, each take the list player's end-of-item listener off the player
// for a moment; when the two overlap, the second removal finds no listener
// and libvlc aborts the process. The gate counts the ends the player reports
// and the moves the list player finishes (it reports the next item set, or
// the end of the list), so that the wrapper can wait for a move in flight
// before it asks the list player to stop or to play.
//
// Ownership: attaches to the two event managers at construction and detaches
// at destruction; both players must outlive the gate.
// Threads: the event handlers run on engine threads and only update the
// counts under m_lock; waitForAdvance runs on the caller's thread, never
// inside an engine callback.
class ListPlayerAdvanceGate
{
public:
    ListPlayerAdvanceGate(libvlc_media_player_t* player, libvlc_media_list_player_t* listPlayer);
    ~ListPlayerAdvanceGate();

    ListPlayerAdvanceGate(const ListPlayerAdvanceGate&) = delete;
    ListPlayerAdvanceGate& operator=(const ListPlayerAdvanceGate&) = delete;

    // Waits until every end reported so far has been followed by the list
    // player's move, at most limitMs (ms). Returns false when it gave up; the
    // ends counted so far are then taken as handled, so a move that never
    // reports does not make later calls wait again.
    bool waitForAdvance(int limitMs);

    // Marks a call of the wrapper's own on the current thread: the list
    // events it sends itself are not the end-of-item move.
    class OwnCall
    {
    public:
        OwnCall();
        ~OwnCall();
        OwnCall(const OwnCall&) = delete;
        OwnCall& operator=(const OwnCall&) = delete;
    };

private:
    static void onEnd(const libvlc_event_t*, void* self);
    static void onMoved(const libvlc_event_t*, void* self);

    libvlc_event_manager_t* m_playerEvents = nullptr; // not owned
    libvlc_event_manager_t* m_listEvents = nullptr;   // not owned
    bool m_attached = false;

    std::mutex m_lock;
    std::condition_variable m_moved;
    long m_ends = 0;    // guarded by m_lock: ends the player reported
    long m_handled = 0; // guarded by m_lock: of those, the ends the list player has moved on from
};
