#pragma once

#include "upnp/UPNPListEntry.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <vector>

class VLCUPNPMediaList;

// The thread "BackgoundUPNP" that starts the engine's UPnP discovery off
// the message thread, holds it for the window's life and stops it when the
// window closes. Starting and stopping can take long inside the engine: it
// loads its discovery module, and the UPnP library sets itself up on the
// network (and has been seen to block for good when stopping, after an
// earlier start in the same process had failed). So neither ever runs on the
// message thread, and closing waits a bounded time (BackgoundUPNPCloser).
// Discovery is started once: a start that failed (no usable network
// interface) leaves every listing empty until the player starts again, as a
// second start in the same process would not work either.
//
// Threads: constructed, started, listed and closed on the message thread;
// run() on its own thread. m_lock guards m_mediaList: the thread takes it
// only to swap the object in and out; a listing holds it for the whole walk.
// No other lock is taken while it is held except the engine's own.
class BackgoundUPNP : public juce::Thread
{
public:
    // Makes sure the engine instance exists, so that the thread never
    // creates it.
    BackgoundUPNP();
    // Asks the thread to stop discovery and waits for it, however long that
    // takes (BackgoundUPNPCloser waits a bounded time).
    ~BackgoundUPNP() override;

    void run() override;

    // The listing at `path` (see VLCUPNPMediaList::getUPNPList); empty until
    // the thread has stored its discovery, and when that did not start.
    // Message thread.
    std::vector<UPNPListEntry> getUPNPList(const std::vector<std::string>& path);
    // Whether the thread has stored a discovery object (started or not), and
    // whether that one runs. Any thread.
    bool hasMediaList() const;
    bool isDiscovering() const;

    // How long closing waits for a thread still inside the engine (ms).
    static constexpr int closeWaitMs = 2000;

private:
    juce::CriticalSection m_lock;
    std::unique_ptr<VLCUPNPMediaList> m_mediaList; // guarded by m_lock
};

// Closes the discovery of a window: asks the thread to end and waits for it
// at most BackgoundUPNP::closeWaitMs. A thread still inside the engine then
// is not killed (that would leave the engine's locks taken for good): it is
// let go and ends on its own, so closing never hangs; its object is deleted
// once it has ended (by a thread that waits for that).
struct BackgoundUPNPCloser
{
    void operator()(BackgoundUPNP* upnp) const;
};
