#pragma once

#include "upnp/UPNPListEntry.h"

#include <memory>
#include <string>
#include <vector>

class MediaDiscoverer;

// The engine's "upnp" discovery service and the tree of media it keeps: the
// media servers found on the network at the top, their folders below, media
// items as leaves. The engine updates the tree from its own threads for as
// long as this object lives.
//
// Threads: created, and init() called, on the window's "BackgoundUPNP"
// thread once the engine instance exists; getUPNPList() is then called by
// one thread at a time (the message thread, under BackgoundUPNP's lock).
class VLCUPNPMediaList
{
public:
    // Starts discovery (see init()).
    VLCUPNPMediaList();
    // Stops discovery (see MediaDiscoverer).
    ~VLCUPNPMediaList();
    VLCUPNPMediaList(const VLCUPNPMediaList&) = delete;
    VLCUPNPMediaList& operator=(const VLCUPNPMediaList&) = delete;

    // Starts the engine's "upnp" service (MediaDiscoverer), the engine
    // instance being created first when missing. Does nothing when it runs.
    // A service that fails to start (no usable network interface, or a
    // missing module) is released at once, with a line on standard error:
    // there is then no list. May block for long inside the engine: never on
    // the message thread.
    void init();
    bool hasList() const { return m_discoverer != nullptr; }

    // The entries at `path` (the folder names to descend through from the
    // top, as the listing shows them; empty for the servers), in the
    // engine's order. Empty without a list, when a name is not found at its
    // level or when the time allowed runs out. Blocks while the engine
    // browses the server: each parse ends after parseTimeoutMs and the whole
    // call after about listingTimeoutMs. Only folders on "upnp://" addresses
    // and media on network addresses are listed.
    std::vector<UPNPListEntry> getUPNPList(std::vector<std::string> path);

    static constexpr int parseTimeoutMs = 3000;
    static constexpr int listingTimeoutMs = 6000;

private:
    std::unique_ptr<MediaDiscoverer> m_discoverer; // null unless it runs
};
