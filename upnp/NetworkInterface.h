#pragma once

#include <optional>
#include <vector>

// A network interface as the kernel reports it, reduced to what decides
// whether UPnP discovery can start on it.
struct NetworkInterface
{
    int index = 0;
    unsigned flags = 0;         // the link's IFF_* flags
    int ipv4Addresses = 0;      // addresses of its own
    int tentativeAddresses = 0; // IPv6 addresses still being checked for duplicates

    // Whether the UPnP library can set itself up on it: up, carrying traffic,
    // multicast, not loopback, with an IPv4 address and none still tentative
    // (binding to a tentative address fails, and the library, once failed,
    // does not set itself up again by itself).
    bool isUsableForDiscovery() const;

    // The interfaces of this process's network namespace, read from the
    // kernel (in a few ms; a second at most when the kernel does not answer);
    // nothing when they could not be read (a line went to stderr). Any
    // thread.
    static std::optional<std::vector<NetworkInterface>> readAll();
    // Whether one of them is usable; true when they could not be read, so
    // that discovery is then tried as if nothing were known.
    static bool anyUsableForDiscovery();
};
