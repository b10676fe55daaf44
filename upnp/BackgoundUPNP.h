#pragma once

#include "upnp/DiscoveryStartPolicy.h"
#include "upnp/UPNPListEntry.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class NetworkChangeWatch;
class VLCUPNPMediaList;

// The thread "BackgoundUPNP" that starts the engine's UPnP discovery off
// the message thread, holds it for the window's life and stops it when the
// window closes. Starting and stopping can take long inside the engine: it
// loads its discovery module, and the UPnP library sets itself up on the
// network (and has been seen to block for good when stopping, after an
// earlier start in the same process had failed). So neither ever runs on the
// message thread, and closing waits a bounded time (BackgoundUPNPCloser).
//
// The UPnP library sets itself up once, on an interface that must already
// carry an address, and does not try again by itself. So discovery starts
// only once the network has an interface it can use (at construction when
// there is one, else on the network change that brings one), and a start
// that failed is made again on the next network change or when the
// servers' level is listed, within DiscoveryStartPolicy's bound. The
// network is watched from the message loop: nothing wakes up at rest, and
// the thread sleeps until a start is asked for or it is to end.
//
// Threads: constructed, listed and closed on the message thread; run() on
// its own thread. m_lock guards m_mediaList: the thread takes it only to
// swap the object in and out; a listing holds it for the whole walk. No
// other lock is taken while it is held except the engine's own. m_state is
// set to starting by the message thread, then to running or failed by the
// thread.
class BackgoundUPNP : public juce::Thread
{
public:
    using State = DiscoveryStartPolicy::State;

    // Makes sure the engine instance exists, so that the thread never
    // creates it, and starts watching the network.
    BackgoundUPNP();
    // Asks the thread to stop discovery and waits for it, however long that
    // takes (BackgoundUPNPCloser waits a bounded time).
    ~BackgoundUPNP() override;

    void run() override;

    // The listing at `path` (see VLCUPNPMediaList::getUPNPList); empty until
    // discovery runs. Listing the servers (an empty path) also starts
    // discovery again when it failed. Message thread.
    std::vector<UPNPListEntry> getUPNPList(const std::vector<std::string>& path);
    // Where discovery stands; running once the engine keeps a tree. Any
    // thread.
    State state() const { return m_state; }
    bool isDiscovering() const { return m_state == State::running; }

    // Stops watching the network. Message thread, before the object is
    // handed to another thread to be deleted.
    void stopWatchingNetwork();

    // How long closing waits for a thread still inside the engine (ms).
    static constexpr int closeWaitMs = 2000;

private:
    // Asks the thread for a start when the policy says so. Message thread.
    void considerStart();
    // Starts discovery and stores it when it runs. The thread.
    void startDiscovery();

    juce::CriticalSection m_lock;
    std::unique_ptr<VLCUPNPMediaList> m_mediaList; // guarded by m_lock
    std::atomic<State> m_state{State::notStarted};
    std::atomic<bool> m_startAsked{false}; // set by the message thread, taken by the thread
    DiscoveryStartPolicy m_policy;         // message thread
    std::unique_ptr<NetworkChangeWatch> m_networkWatch; // message thread
};

// Closes the discovery of a window: asks the thread to end and waits for it
// at most BackgoundUPNP::closeWaitMs. A thread still inside the engine then
// is not killed (that would leave the engine's locks taken for good): it is
// let go and ends on its own, so closing never hangs; its object is deleted
// once it has ended (by a thread that waits for that). Message thread.
struct BackgoundUPNPCloser
{
    void operator()(BackgoundUPNP* upnp) const;
};
