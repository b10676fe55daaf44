// On the real program, driven with real pointer events (xdotool): "Open",
// "All videos...", "UPNP videos...", the media server, its folders and a
// clip, chosen with clicks; the clip plays. The server is minidlna on the
// test's own network (see MediaServerNetwork.h).
#include "MediaServerNetwork.h"
#include "menus/EndToEndSupport.h"

#include "app/VideoComponent.h"
#include "files/Drives.h"
#include "upnp/VLCUPNPMediaList.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
using namespace moravio::test::e2e;
using moravio::test::MediaServerNetwork;

class DISABLED_UPNPEndToEnd : public ProgramFixture
{
protected:
    void TearDown() override
    {
        ProgramFixture::TearDown();
        MediaServerNetwork::get().stopServer();
    }

    // Until the server lists the clip, seen from this process.
    bool serverReady(const std::string& server)
    {
        VLCUPNPMediaList discovery;
        return moravio::test::pumpUntil(
            [&]
            {
                for (const auto& e : discovery.getUPNPList({server, "Browse Folders", "Films"}))
                    if (e.name == "tone.mkv")
                        return true;
                moravio::test::pumpFor(200);
                return false;
            },
            60000);
    }
};
} // namespace

// The program and the test discover the server side by side, so the
// scenario runs in a process of its own.
TEST(UPNPEndToEnd, AClipOfAMediaServerChosenWithClicksPlays)
{
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers the program runs several times slower than a
    // person clicks: its menu may time out and hide between two clicks. The
    // scenario runs in the normal build.
    GTEST_SKIP() << "real-time pointer scenario, run in the normal build";
#endif
    if (!MediaServerNetwork::privateNamespaceFailure().empty())
        GTEST_SKIP() << "No network namespace for the UPnP tests: "
                     << MediaServerNetwork::privateNamespaceFailure();
    EXPECT_TRUE(moravio::test::passesInAFreshProcess("DISABLED_UPNPEndToEnd"));
}

// Run only by the test above, in its fresh process.
TEST_F(DISABLED_UPNPEndToEnd, AClipOfAMediaServerChosenWithClicksPlays)
{
    MediaServerNetwork& network = MediaServerNetwork::get();
    if (!network.available())
        GTEST_SKIP() << "No media server network for the UPnP tests: "
                     << network.unavailableReason();
    const juce::String server = "Moravio scenario " + juce::String(getpid());
    ASSERT_TRUE(network.serveFilms(cwd.folder().getChildFile("served"), server));
    ASSERT_TRUE(serverReady(server.toStdString())) << "the server does not list its clip";

    const Layout layout = startProgram();
    ASSERT_EQ(layout.window.getWidth(), 800) << "the player window did not appear";
    const auto rows = layout.rows(false);
    const auto wideRows = layout.rows(true);
    // The first row of the level under a path of that many entries.
    auto firstRow = [&](int pathEntries)
    {
        const juce::Point<int> at = layout.levelRow(true, pathEntries, 0);
        return juce::Rectangle<int>(wideRows.getX(), at.y - layout.row / 2, wideRows.getWidth(),
                                    layout.row);
    };

    click(layout.backgroundPoint(), 3);
    ASSERT_TRUE(waitFor([&](const juce::Image& s) { return textMask(s, rows).contains("1"); }))
        << "the menu did not open";
    // "Open" (the favourites: there are none), "All videos..." (the drives,
    // then "UPNP videos...").
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(false, 1, 0), wideRows));
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(true, 2, 0), wideRows));
    const int drives = (int)Drives().findRoots().size();
    // On a heavily loaded machine the program may take longer than a wait
    // to answer; a person would click again.
    bool opened = false;
    for (int attempt = 0; attempt < 2 && !opened; ++attempt)
        opened = clickAndWaitForNewLevel(layout.levelRow(true, 3, drives), wideRows);
    screenshot("upnp-01-servers");
    ASSERT_TRUE(opened) << "\"UPNP videos...\" did not open";
    // The program's discovery may not have heard the server yet: choosing
    // "UPNP videos..." again in the path lists what it has found since.
    bool listed = false;
    for (int attempt = 0; attempt < 4 && !listed; ++attempt)
    {
        listed =
            waitFor([&](const juce::Image& s) { return textMask(s, firstRow(4)).contains("1"); });
        if (!listed)
            click(layout.pathRow(true, 3), 1);
    }
    ASSERT_TRUE(listed) << "the server is not listed";

    // The server, "Browse Folders" (its first folder), "Films", "tone.mkv".
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(true, 4, 0), wideRows));
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(true, 5, 0), wideRows));
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(true, 6, 0), wideRows));
    screenshot("upnp-02-films");
    click(layout.levelRow(true, 7, 0), 1);
    ASSERT_TRUE(waitFor([&](const juce::Image& s)
                        { return share(s, layout.background(), isSaturated) > 0.3; }))
        << "the clip did not start";
    // And moves on: the test pattern's moving band changes the picture.
    const juce::Image playing = screenshot("upnp-03-playing");
    EXPECT_TRUE(waitFor(
        [&](const juce::Image& s)
        {
            return share(s, layout.background(), isSaturated) > 0.3 &&
                   !sameArea(s, playing, layout.background());
        }))
        << "the picture does not move";
}
