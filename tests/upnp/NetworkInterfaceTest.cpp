/*
 * Checks which network interfaces count as usable for discovery, first on hand-filled values, then
 * on what is read from the process's own network namespace. The last two tests share the one
 * MediaServerNetwork and skip when it could not be set up; the first needs no network.
 */
#include "MediaServerNetwork.h"

#include "support/TestSupport.h"
#include "upnp/NetworkInterface.h"

#include <gtest/gtest.h>

#include <net/if.h>

namespace
{
TEST(NetworkInterface, UsableForDiscoveryWhenUpCarryingMulticastWithASettledIPv4Address)
{
    const unsigned ready = IFF_UP | IFF_RUNNING | IFF_MULTICAST;
    struct Case
    {
        const char* what;
        unsigned flags;
        int ipv4;
        int tentative;
        bool usable;
    };
    // Each row after the first departs from "ready" in one respect, so a failure, labelled by
    // `what`, points at a single condition. For example, `ready & ~unsigned(IFF_UP)` clears just
    // that bit and keeps the other two.
    const Case cases[] = {
        {"ready", ready, 1, 0, true},
        {"down", ready & ~unsigned(IFF_UP), 1, 0, false},
        {"no carrier", ready & ~unsigned(IFF_RUNNING), 1, 0, false},
        {"no multicast", ready & ~unsigned(IFF_MULTICAST), 1, 0, false},
        {"loopback", ready | IFF_LOOPBACK, 1, 0, false},
        {"no IPv4 address", ready, 0, 0, false},
        {"IPv6 address still tentative", ready, 1, 1, false},
    };
    for (const Case& c : cases)
    {
        NetworkInterface i;
        i.flags = c.flags;
        i.ipv4Addresses = c.ipv4;
        i.tentativeAddresses = c.tentative;
        EXPECT_EQ(i.isUsableForDiscovery(), c.usable) << c.what;
    }
}

// On the test's own network: loopback and the veth pair's end.
TEST(NetworkInterface, ReadsTheLinksAndAddressesOfThisNamespace)
{
    auto& network = moravio::test::MediaServerNetwork::get();
    if (!network.available())
        GTEST_SKIP() << "No media server network for the UPnP tests: "
                     << network.unavailableReason();
    const auto all = NetworkInterface::readAll();
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 2u);
    for (const NetworkInterface& i : *all)
    {
        const bool loopback = (i.flags & IFF_LOOPBACK) != 0;
        EXPECT_EQ(i.ipv4Addresses, 1) << "interface " << i.index;
        // Loopback has its IPv4 address too, so here the flag decides, not the address count.
        EXPECT_EQ(i.isUsableForDiscovery(), !loopback) << "interface " << i.index;
    }
    EXPECT_TRUE(NetworkInterface::anyUsableForDiscovery());
}

// An address the kernel found a duplicate of stays tentative for good, and
// the UPnP library sets itself up beside it: it does not hold discovery
// back once the check is over.
TEST(NetworkInterface, AnAddressFoundADuplicateDoesNotKeepTheInterfaceUnusable)
{
    auto& network = moravio::test::MediaServerNetwork::get();
    if (!network.available())
        GTEST_SKIP() << "No media server network for the UPnP tests: "
                     << network.unavailableReason();
    ASSERT_TRUE(network.addDuplicateAddress());
    // Polls for up to 20 s because the new address is first tentative. A timeout must not end the
    // test here, or the address would stay for later tests; hence EXPECT, not ASSERT.
    EXPECT_TRUE(
        moravio::test::pumpUntil([] { return NetworkInterface::anyUsableForDiscovery(); }, 20000));
    EXPECT_TRUE(network.removeDuplicateAddress());
}
} // namespace
