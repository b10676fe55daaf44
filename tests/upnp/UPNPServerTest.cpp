// The "UPNP videos..." levels against a real media server (minidlna) on a
// network of the test's own, serving generated clips.
#include "MediaServerNetwork.h"
#include "menus/MenuTestSupport.h"

#include "app/VLCNativePopupComponent.h"
#include "engine/VLCWrapper.h"
#include "upnp/BackgoundUPNP.h"
#include "upnp/VLCUPNPMediaList.h"

#include <unistd.h>

using moravio::test::MediaServerNetwork;
using moravio::test::pumpFor;
using moravio::test::pumpUntil;

namespace
{
// Long enough for a loaded machine: the server scans its folder, then
// answers searches; both take well under a second when the machine is idle.
const int serverWaitMs = 60000;

class UPNPServer : public moravio::test::MenuFixture
{
protected:
    void SetUp() override
    {
        if (!network().available())
            GTEST_SKIP() << "No media server network for the UPnP tests: "
                         << network().unavailableReason();
        writeWindowedSettings();
        media = cwd.folder().getChildFile("served");
        films = media.getChildFile("Films");
        ASSERT_TRUE(films.getChildFile("Gone").createDirectory());
        ASSERT_TRUE(films.getChildFile(oddFolder).createDirectory());
        copyClip("tone.mkv", films.getChildFile("tone.mkv"));
        copyClip("pattern.mkv", films.getChildFile("Gone").getChildFile("gone.mkv"));
        copyClip("pattern.mkv", films.getChildFile(oddFolder).getChildFile("odd.mkv"));
    }
    void TearDown() override
    {
        MenuFixture::TearDown();
        network().stopServer();
    }

    static MediaServerNetwork& network() { return MediaServerNetwork::get(); }
    void copyClip(const char* clip, const juce::File& to)
    {
        ASSERT_TRUE(juce::File(moravio::test::clipPath(clip)).copyFileTo(to));
    }
    void startServer() { ASSERT_TRUE(network().startServer(media, serverName)); }

    // "Open" (the favourites, as nothing was listed before), "All
    // videos...", "UPNP videos...".
    void openUPNPLevel()
    {
        choose("Open");
        choose("All videos...");
        choose("UPNP videos...");
    }
    // The server started, a window, and its folder "Films" listed in full.
    void openServedFilms()
    {
        startServer();
        open();
        openUPNPLevel();
        chooseWhenListed(serverName);
        chooseWhenListed("Browse Folders");
        chooseWhenListed("Films");
        ASSERT_TRUE(waitForEntry("tone.mkv"));
        ASSERT_TRUE(waitForEntry("Gone"));
    }
    // Rebuilds the level until it lists the label (the server finds its
    // files and answers in its own time).
    bool waitForEntry(const juce::String& label)
    {
        return pumpUntil(
            [&]
            {
                if (level().contains(label))
                    return true;
                pumpFor(200);
                window->getMenu()->forceMenuRefresh();
                return level().contains(label);
            },
            serverWaitMs);
    }
    void chooseWhenListed(const juce::String& label)
    {
        ASSERT_TRUE(waitForEntry(label)) << label << " not in " << level().joinIntoString(" | ");
        choose(label);
    }
    std::vector<std::string> filmsPath() const
    {
        return {serverName.toStdString(), "Browse Folders", "Films"};
    }
    const juce::Drawable* folderIcon() { return iconFor(cwd.folder()); }

    const juce::String serverName = "Moravio test " + juce::String(getpid());
    // A folder name with control characters, as any server may send.
    const juce::String oddFolder = juce::String::fromUTF8("Odd\aname\x1b[1m");
    juce::File media, films;
};

class DISABLED_UPNPNoInterface : public moravio::test::MenuFixture
{
protected:
    void SetUp() override { writeWindowedSettings(); }
};
} // namespace

TEST_F(UPNPServer, TopLevelIsEmptyUntilTheServerAnswersThenListsItAsAFolder)
{
    open();
    openUPNPLevel();
    EXPECT_EQ(level(), juce::StringArray()) << "nothing has answered yet";

    startServer();
    ASSERT_TRUE(waitForEntry(serverName)) << level().joinIntoString(" | ");
    EXPECT_EQ(entry(serverName).getIcon(), folderIcon());
    EXPECT_EQ(entry(serverName).getActionEffect(), AbstractMenuItem::ActionOpensLevel);
}

TEST_F(UPNPServer, WalkingDownToAClipListsItAsVideoAndChoosingItPlaysIt)
{
    ASSERT_NO_FATAL_FAILURE(openServedFilms());
    EXPECT_EQ(entry("Gone").getIcon(), folderIcon());
    EXPECT_EQ(entry("tone.mkv").getIcon(), iconFor(juce::String("mkv")));
    EXPECT_EQ(entry("tone.mkv").getActionEffect(), AbstractMenuItem::ActionOnly);
    EXPECT_EQ(path(), moravio::test::strings({"Menu", "Open", "All videos...", "UPNP videos...",
                                              serverName, "Browse Folders", "Films"}));

    // The folder with control characters in its name is shown with spaces
    // in their place, and opens.
    const juce::String shownOdd = juce::String::fromUTF8("Odd name [1m");
    EXPECT_TRUE(level().contains(shownOdd)) << level().joinIntoString(" | ");
    chooseWhenListed(shownOdd);
    EXPECT_TRUE(waitForEntry("odd.mkv")) << level().joinIntoString(" | ");
    chooseRecent("Films");

    chooseWhenListed("tone.mkv");
    VLCWrapper& engine = *window->getVlc();
    ASSERT_TRUE(pumpUntil([&] { return engine.isPlaying() && engine.GetTime() > 0; }, 20000))
        << "the clip did not start";
    const int64_t started = engine.GetTime();
    EXPECT_TRUE(pumpUntil([&] { return engine.GetTime() > started + 500; }, 20000))
        << "the time does not advance";
    EXPECT_TRUE(window->getVideoWindow()->isVisible());
    EXPECT_FALSE(window->isMenuVisible());
}

TEST_F(UPNPServer, NamesNotFoundAndFoldersRemovedBetweenTwoLevelsGiveEmptyLevels)
{
    ASSERT_NO_FATAL_FAILURE(openServedFilms());

    // The server forgets the folder: it starts again without it.
    network().stopServer();
    ASSERT_TRUE(films.getChildFile("Gone").deleteRecursively());
    startServer();
    std::vector<std::string> filmsLevel = filmsPath();
    BackgoundUPNP& upnp = *window->getUPNP();
    auto lists = [&](const std::string& name)
    {
        for (const auto& e : upnp.getUPNPList(filmsLevel))
            if (e.name == name)
                return true;
        return false;
    };
    ASSERT_TRUE(pumpUntil([&] { return lists("tone.mkv"); }, serverWaitMs))
        << "the server did not come back";
    EXPECT_FALSE(lists("Gone"));

    choose("Gone"); // the entry shown before the folder went
    EXPECT_EQ(level(), juce::StringArray());

    filmsLevel.push_back("No such folder");
    EXPECT_TRUE(upnp.getUPNPList(filmsLevel).empty());
    filmsLevel.back() = "tone.mkv"; // a media item has nothing below it
    EXPECT_TRUE(upnp.getUPNPList(filmsLevel).empty());
}

TEST_F(UPNPServer, AServerThatStopsAnsweringCostsTheListingItsTimeOutOnly)
{
    startServer();
    open();
    openUPNPLevel();
    chooseWhenListed(serverName);
    ASSERT_TRUE(waitForEntry("Browse Folders"));

    network().freezeServer(true);
    // Ends (by the engine's time-out) with what could be read: nothing.
    choose("Browse Folders");
    EXPECT_EQ(level(), juce::StringArray());
    network().freezeServer(false);
    EXPECT_TRUE(waitForEntry("Films")) << "the level does not come back";
}

TEST_F(UPNPServer, TheWindowClosesWithDiscoveryStartingOrRunning)
{
    startServer();
    open();
    close(); // very likely still starting

    open();
    openUPNPLevel();
    ASSERT_TRUE(waitForEntry(serverName));
    close();
    EXPECT_EQ(window, nullptr);
}

// Without a usable network interface discovery cannot start: the window
// does not try. A start made there anyway (the engine's own) fails, and the
// UPnP library then blocks when stopped, for the process's life, so this runs
// in a process of its own: a fresh copy of this program, which enters a
// network namespace of its own with no interface but loopback. There the
// window also closes when stopping blocks inside the engine.
TEST(UPNPWithoutNetwork, DiscoveryCannotStartLevelsStayEmptyAndTheWindowCloses)
{
    if (!MediaServerNetwork::privateNamespaceFailure().empty())
        GTEST_SKIP() << "No network namespace for the UPnP tests: "
                     << MediaServerNetwork::privateNamespaceFailure();
    EXPECT_TRUE(moravio::test::passesInAFreshProcess("DISABLED_UPNPNoInterface"));
}

// Run only by the test above, in its fresh process.
TEST_F(DISABLED_UPNPNoInterface, LevelsStayEmpty)
{
    if (!MediaServerNetwork::privateNamespaceFailure().empty())
        GTEST_SKIP() << "not in a network namespace of its own";
    {
        VLCUPNPMediaList unstarted;
        EXPECT_FALSE(unstarted.hasList());
        EXPECT_TRUE(unstarted.getUPNPList({}).empty());
    } // released without being stopped

    open();
    close(); // very likely still starting

    open();
    choose("Open");
    choose("All videos...");
    choose("UPNP videos...");
    EXPECT_EQ(level(), juce::StringArray());
    EXPECT_EQ(window->getUPNP()->state(), BackgoundUPNP::State::notStarted);
    close();
    EXPECT_EQ(window, nullptr);

    // With an interface now, a new start in this process succeeds, but the
    // UPnP library, after the failed one, blocks for good when stopping:
    // the window still closes (the thread is let go).
    ASSERT_TRUE(MediaServerNetwork::get().available())
        << MediaServerNetwork::get().unavailableReason();
    open();
    ASSERT_TRUE(pumpUntil([&] { return window->getUPNP()->isDiscovering(); }, serverWaitMs));
    close();
    EXPECT_EQ(window, nullptr);
}
