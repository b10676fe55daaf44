// The player started before the network is up, as a laptop whose Wi-Fi
// comes up after login or a living-room box at boot is: once the link comes
// up, "UPNP videos..." lists the media server on the other side without a
// restart. The server is minidlna on the test's own network (see
// MediaServerNetwork.h).
#include "MediaServerNetwork.h"
#include "menus/MenuTestSupport.h"

#include "upnp/BackgoundUPNP.h"
#include "upnp/NetworkInterface.h"

#include <gtest/gtest.h>

#include <unistd.h>

using moravio::test::MediaServerNetwork;
using moravio::test::pumpFor;
using moravio::test::pumpUntil;

namespace
{
class DISABLED_UPNPLateNetwork : public moravio::test::MenuFixture
{
protected:
    void TearDown() override
    {
        MenuFixture::TearDown();
        MediaServerNetwork::get().stopServer();
    }

    void openUPNPLevel()
    {
        choose("Open");
        choose("All videos...");
        choose("UPNP videos...");
    }

    const juce::String serverName = "Moravio late network " + juce::String(getpid());
};

// What the user waits for at the most once the link is up.
const juce::uint32 listedWithinMs = 10000;
// How long after the player's start the link comes up.
const int linkDelayMs = 5000;
} // namespace

// The engine's UPnP library keeps what it made of the network for the
// process's life, so the scenario runs in a process of its own, whose
// network namespace has had no interface up before.
TEST(UPNPLateNetwork, TheServerIsListedSoonAfterTheLinkComesUp)
{
    if (!MediaServerNetwork::privateNamespaceFailure().empty())
        GTEST_SKIP() << "No network namespace for the UPnP tests: "
                     << MediaServerNetwork::privateNamespaceFailure();
    EXPECT_TRUE(moravio::test::passesInAFreshProcess("DISABLED_UPNPLateNetwork"));
}

// Run only by the test above, in its fresh process.
TEST_F(DISABLED_UPNPLateNetwork, TheServerIsListedSoonAfterTheLinkComesUp)
{
    MediaServerNetwork& network = MediaServerNetwork::get();
    if (!network.available())
        GTEST_SKIP() << "No media server network for the UPnP tests: "
                     << network.unavailableReason();
    ASSERT_TRUE(network.serveFilms(cwd.folder().getChildFile("served"), serverName));
    ASSERT_TRUE(network.takeTestSideDown());
    ASSERT_FALSE(NetworkInterface::anyUsableForDiscovery());

    // A first start (full screen), with no network yet: nothing to list,
    // and no start made that could only fail.
    open();
    openUPNPLevel();
    EXPECT_EQ(level(), juce::StringArray());
    EXPECT_EQ(window->getUPNP()->state(), BackgoundUPNP::State::notStarted);

    pumpFor(linkDelayMs);
    // With the IPv6 address a real link gets: tentative at first, it is
    // waited for, so that the one start made succeeds.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(network.bringTestSideUp(true));
    const juce::uint32 linkUp = juce::Time::getMillisecondCounter();
    const auto leftMs = [&]
    {
        return (int)(listedWithinMs -
                     juce::jmin(listedWithinMs, juce::Time::getMillisecondCounter() - linkUp));
    };

    // The player sees the link come up by itself...
    EXPECT_TRUE(pumpUntil([&] { return window->getUPNP()->isDiscovering(); }, leftMs()))
        << "discovery did not start when the link came up";
    // ...and the user, choosing "UPNP videos..." again, finds the server.
    const bool listed = pumpUntil(
        [&]
        {
            chooseRecent("UPNP videos...");
            if (level().contains(serverName))
                return true;
            pumpFor(250);
            return false;
        },
        leftMs());
    EXPECT_TRUE(listed) << "not listed within " << listedWithinMs
                        << " ms of the link coming up: " << level().joinIntoString(" | ");
    close();
    EXPECT_EQ(window, nullptr);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(told.find("UPnP discovery"), std::string::npos)
        << "a start failed or closing was held up:\n"
        << told;
}
