#include "NetworkInterface.h"

#include "upnp/NetlinkSocket.h"

#include <linux/if_addr.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

namespace
{
using Interfaces = std::map<int, NetworkInterface>;

void readLink(const nlmsghdr& h, Interfaces& interfaces)
{
    if (h.nlmsg_type != RTM_NEWLINK || h.nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg)))
        return;
    const auto* link = static_cast<const ifinfomsg*>(NLMSG_DATA(&h));
    NetworkInterface& entry = interfaces[link->ifi_index];
    entry.index = link->ifi_index;
    entry.flags = link->ifi_flags;
}

// The address's flags: the 32-bit attribute when the kernel sends one, the
// header's 8 bits otherwise. The attributes after the header are walked by
// byte offset and each header is copied out, so that nothing assumes the
// buffer's alignment; an attribute whose length runs past the message ends
// the walk.
unsigned addressFlags(const nlmsghdr& h, const ifaddrmsg& address)
{
    unsigned flags = address.ifa_flags;
    const auto* next =
        reinterpret_cast<const unsigned char*>(&address) + NLMSG_ALIGN(sizeof(ifaddrmsg));
    const std::size_t payload = h.nlmsg_len - NLMSG_LENGTH(sizeof(ifaddrmsg));
    for (std::size_t left = payload; left >= sizeof(rtattr);)
    {
        rtattr attribute;
        std::memcpy(&attribute, next, sizeof attribute);
        if (attribute.rta_len < sizeof(rtattr) || attribute.rta_len > left)
            break;
        if (attribute.rta_type == IFA_FLAGS &&
            attribute.rta_len - RTA_LENGTH(0) >= sizeof(std::uint32_t))
        {
            std::uint32_t wide = 0;
            std::memcpy(&wide, next + RTA_LENGTH(0), sizeof wide);
            flags = wide;
        }
        const std::size_t step = RTA_ALIGN(attribute.rta_len);
        if (step >= left)
            break;
        next += step;
        left -= step;
    }
    return flags;
}

void readAddress(const nlmsghdr& h, Interfaces& interfaces)
{
    if (h.nlmsg_type != RTM_NEWADDR || h.nlmsg_len < NLMSG_LENGTH(sizeof(ifaddrmsg)))
        return;
    const auto* address = static_cast<const ifaddrmsg*>(NLMSG_DATA(&h));
    const auto found = interfaces.find((int)address->ifa_index);
    if (found == interfaces.end())
        return; // a link that came after the links were listed
    const unsigned flags = addressFlags(h, *address);
    if (address->ifa_family == AF_INET)
        ++found->second.ipv4Addresses;
    // A duplicate found stays tentative for good: it will never be bound.
    if (address->ifa_family == AF_INET6 && (flags & IFA_F_TENTATIVE) != 0 &&
        (flags & IFA_F_DADFAILED) == 0)
        ++found->second.tentativeAddresses;
}
} // namespace

bool NetworkInterface::isUsableForDiscovery() const
{
    const unsigned needed = IFF_UP | IFF_RUNNING | IFF_MULTICAST;
    return (flags & needed) == needed && (flags & IFF_LOOPBACK) == 0 && ipv4Addresses > 0 &&
           tentativeAddresses == 0;
}

std::optional<std::vector<NetworkInterface>> NetworkInterface::readAll()
{
    NetlinkSocket kernel(0);
    Interfaces interfaces;
    if (!kernel.dump(RTM_GETLINK, [&](const nlmsghdr& h) { readLink(h, interfaces); }) ||
        !kernel.dump(RTM_GETADDR, [&](const nlmsghdr& h) { readAddress(h, interfaces); }))
        return std::nullopt;
    std::vector<NetworkInterface> all;
    for (const auto& [index, entry] : interfaces)
        all.push_back(entry);
    return all;
}

bool NetworkInterface::anyUsableForDiscovery()
{
    const auto all = readAll();
    return !all || std::any_of(all->begin(), all->end(),
                               [](const NetworkInterface& i) { return i.isUsableForDiscovery(); });
}
