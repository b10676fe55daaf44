#pragma once

#include "VlcMedia.h"

#include <memory>
#include <string>
#include <vector>

struct libvlc_media_discoverer_t;
struct libvlc_media_list_t;

// One of the engine's discovery services ("upnp" for the media servers of
// the local network), started by name on the process-wide engine instance,
// and the media it has found: servers at the top, their folders below them
// (read with browse()), media items as leaves. The engine adds what it finds
// from its own threads for as long as the service runs; nothing is reported
// as it comes: the items are read when they are wanted.
//
// Threads: constructed and destroyed on one thread, which may be blocked for
// long inside the engine (the service may set itself up on the network, or
// wait for it when stopping): never the message thread. items() and browse()
// block only while they read (browse() while the engine parses) and may be
// called on any thread, one at a time, except from inside an engine
// callback.
class MediaDiscoverer
{
public:
    enum class Status
    {
        Running,
        Unknown, // the engine lists no service of that name (its module is not installed)
        Failed   // the service did not start (for UPnP: no usable network interface)
    };

    // Creates the engine instance when missing, then creates and starts the
    // service. A service that does not start is released at once (Failed,
    // also without an engine instance).
    explicit MediaDiscoverer(const std::string& name);
    // Releases the list, then stops the service (only when it runs: stopping
    // one that never started crashes the engine) and releases it.
    ~MediaDiscoverer();
    MediaDiscoverer(const MediaDiscoverer&) = delete;
    MediaDiscoverer& operator=(const MediaDiscoverer&) = delete;

    Status status() const { return m_status; }

    // What the service has found at the top so far, in the engine's order,
    // each held. The list is read under its lock, which is left before this
    // returns, so that the engine goes on adding meanwhile. None unless
    // Running.
    std::vector<VlcMediaRef> items() const;

    // The entries of the folder at `address` (a server or folder found by
    // a service), each held: a new media for the address, parsed over the
    // network for at most timeoutMs (not at all for 0 or less, which finds
    // none), since the engine fills the entries of a new media and not of
    // the item it found. Empty when the engine refuses the address or finds
    // nothing in time, and without an engine instance (a service that runs
    // has made one).
    static std::vector<VlcMediaRef> browse(const std::string& address, int timeoutMs);

private:
    struct DiscovererReleaser
    {
        void operator()(libvlc_media_discoverer_t* discoverer) const;
    };
    struct ListReleaser
    {
        void operator()(libvlc_media_list_t* list) const;
    };

    // Declared in this order so that the list goes first.
    std::unique_ptr<libvlc_media_discoverer_t, DiscovererReleaser> m_discoverer;
    std::unique_ptr<libvlc_media_list_t, ListReleaser> m_list;
    Status m_status = Status::Failed;
};
