// The desktop's media controls (MPRIS 2 on the session bus): the model that
// decides what the bus is told, the addresses OpenUri takes, and the real
// window driven through a private bus by the clients a desktop uses
// (playerctl, dbus-send), with a listener (dbus-monitor) for the signals.
#include "app/MprisBridge.h"
#include "app/Settings.h"
#include "app/VLCNativePopupComponent.h"
#include "app/VideoComponent.h"
#include "engine/VLCWrapper.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "mpris/MprisModel.h"
#include "support/PlayerFixture.h"
#include "support/PrivateSessionBus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <unistd.h>

using moravio::test::clipPath;
using moravio::test::pumpFor;
using moravio::test::pumpUntil;

// --- what the bus is told ----------------------------------------------------------

namespace
{
MprisState playingAt(int64_t positionUs, const std::string& track = "/t/0")
{
    MprisState state;
    state.status = MprisState::Status::playing;
    state.trackId = track;
    state.positionUs = positionUs;
    state.lengthUs = 90'000'000;
    state.canSeek = true;
    return state;
}

bool names(const std::vector<const char*>& list, const std::string& name)
{
    for (const char* entry : list)
        if (name == entry)
            return true;
    return false;
}
} // namespace

// Each change of the state names its property once, on its interface; the
// first state names none (nothing was announced before it).
TEST(MprisModel, NamesEachChangedPropertyOnItsInterface)
{
    struct Case
    {
        const char* property;
        bool onRoot;
        void (*change)(MprisState&);
    };
    const Case cases[] = {
        {"PlaybackStatus", false, [](MprisState& s) { s.status = MprisState::Status::paused; }},
        {"Volume", false, [](MprisState& s) { s.volume = 0.5; }},
        {"Rate", false, [](MprisState& s) { s.rate = 2.; }},
        {"Metadata", false, [](MprisState& s) { s.title = "Another"; }},
        {"Metadata", false, [](MprisState& s) { s.lengthUs = 1; }},
        {"CanGoNext", false, [](MprisState& s) { s.canGoNext = true; }},
        {"CanGoPrevious", false, [](MprisState& s) { s.canGoPrevious = true; }},
        {"CanSeek", false, [](MprisState& s) { s.canSeek = false; }},
        {"CanPlay", false, [](MprisState& s) { s.trackId.clear(); }},
        {"Fullscreen", true, [](MprisState& s) { s.fullscreen = true; }},
    };
    for (const Case& c : cases)
    {
        MprisModel model;
        EXPECT_FALSE(model.update(playingAt(1'000'000), 0).any());
        MprisState changed = playingAt(1'000'000);
        c.change(changed);
        const MprisChanges changes = model.update(changed, 0);
        EXPECT_TRUE(names(c.onRoot ? changes.root : changes.player, c.property)) << c.property;
        EXPECT_EQ(changes.root.size() + changes.player.size(),
                  std::string(c.property) == "CanPlay" ? 3u : 1u)
            << c.property; // CanPlay, CanPause and the metadata of no track
        EXPECT_FALSE(model.update(changed, 0).any()) << c.property;
    }
}

// The position is never announced: a jump is (Seeked), while the time
// that passes as the item plays, a pause, or a new item is not.
TEST(MprisModel, AJumpOfThePositionIsASeekAndPlayingOnIsNot)
{
    MprisModel model;
    model.update(playingAt(10'000'000), 0);
    // 0.25 s later, 0.3 s on: playback.
    EXPECT_FALSE(model.update(playingAt(10'300'000), 250'000).seekedToUs);
    // 0.25 s later, 20 s on: a seek.
    const auto seeked = model.update(playingAt(30'300'000), 500'000).seekedToUs;
    ASSERT_TRUE(seeked);
    EXPECT_EQ(*seeked, 30'300'000);
    // Back by 10 s.
    EXPECT_TRUE(model.update(playingAt(20'600'000), 750'000).seekedToUs);

    // Paused, the position stays; a move while paused is a seek.
    MprisState paused = playingAt(20'850'000);
    paused.status = MprisState::Status::paused;
    EXPECT_FALSE(model.update(paused, 1'000'000).seekedToUs);
    EXPECT_FALSE(model.update(paused, 5'000'000).seekedToUs);
    paused.positionUs = 50'000'000;
    EXPECT_TRUE(model.update(paused, 5'250'000).seekedToUs);

    // At double speed 1 s takes the item 2 s on.
    MprisState fast = playingAt(50'000'000);
    fast.rate = 2.;
    model.update(fast, 6'000'000);
    fast.positionUs = 52'000'000;
    EXPECT_FALSE(model.update(fast, 7'000'000).seekedToUs);

    // Another item from its start: no seek.
    EXPECT_FALSE(model.update(playingAt(0, "/t/1"), 7'250'000).seekedToUs);
}

// A seek the service announced itself is not announced again, neither when
// the engine gets there nor while it is still on its way.
TEST(MprisModel, AnAnnouncedSeekIsNotAnnouncedAgain)
{
    MprisModel model;
    model.update(playingAt(10'000'000), 0);
    model.seekAnnounced(60'000'000, 100'000);
    // The engine still reports the old place, then the new one.
    EXPECT_FALSE(model.update(playingAt(10'200'000), 300'000).seekedToUs);
    EXPECT_FALSE(model.update(playingAt(60'400'000), 500'000).seekedToUs);
    EXPECT_FALSE(model.update(playingAt(60'650'000), 750'000).seekedToUs);
    // Later jumps are seeks again.
    EXPECT_TRUE(model.update(playingAt(5'000'000), 1'000'000).seekedToUs);
}

// --- the addresses OpenUri takes ---------------------------------------------

TEST(MprisOpenUri, TakesFilesAndNetworkStreamsAndRefusesTheRest)
{
    moravio::test::ScopedWorkingDirectory cwd;
    const juce::File clip = cwd.folder().getChildFile("a film.mkv");
    ASSERT_TRUE(clip.replaceWithText("x"));
    const std::string fileUri = juce::URL(clip).toString(false).toStdString();
    struct Case
    {
        std::string uri;
        std::string location; // empty: refused
    };
    const Case cases[] = {
        {fileUri, clip.getFullPathName().toStdString()},
        {"http://server/live.ts", "http://server/live.ts"},
        {"RTSP://server/cam", "RTSP://server/cam"},
        {clip.getFullPathName().toStdString(), ""}, // a plain path
        {"a film.mkv", ""},
        {"-a", ""},
        {"vlc://quit", ""},
        {"screen://", ""},
        {"file://other.host/etc/passwd", ""},
        {"file:///no/such/file.mkv", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        std::string location, refusal;
        const bool taken = MprisBridge::acceptUri(c.uri, location, refusal);
        EXPECT_EQ(taken, !c.location.empty()) << c.uri;
        if (taken)
            EXPECT_EQ(location, c.location) << c.uri;
        else
            EXPECT_FALSE(refusal.empty()) << c.uri;
        EXPECT_EQ(refusal.find('\n'), std::string::npos) << c.uri;
    }
}

// What the bus shows of a location names no user or password.
TEST(MprisOpenUri, TheShownAddressKeepsNoPassword)
{
    EXPECT_EQ(MprisBridge::shownUrl("http://user:secret@host/a.ts"), "http://host/a.ts");
    EXPECT_EQ(MprisBridge::shownUrl("rtsp://secret@host:554/a?b@c"), "rtsp://host:554/a?b@c");
    EXPECT_EQ(MprisBridge::shownUrl("http://host/a@b.ts"), "http://host/a@b.ts");
    EXPECT_EQ(MprisBridge::shownUrl("/films/a b.mkv"), "file:///films/a%20b.mkv");
    EXPECT_EQ(MprisBridge::shownUrl(""), "");
}

// --- the window on a private bus -------------------------------------------------

namespace
{
using moravio::test::busClient;

juce::String playerctl(const juce::StringArray& arguments)
{
    juce::StringArray all{"playerctl", "--player=moravio"};
    all.addArray(arguments);
    return busClient(all);
}

// A property read through the Properties interface, as dbus-send prints it.
juce::String property(const juce::String& interface, const juce::String& name)
{
    return busClient({"dbus-send", "--session", "--print-reply",
                      "--dest=org.mpris.MediaPlayer2.moravio", "/org/mpris/MediaPlayer2",
                      "org.freedesktop.DBus.Properties.Get", "string:" + interface,
                      "string:" + name});
}

juce::String playerProperty(const juce::String& name)
{
    return property("org.mpris.MediaPlayer2.Player", name);
}

juce::String playerCall(const juce::String& method, const juce::StringArray& arguments = {})
{
    juce::StringArray all{"dbus-send",
                          "--session",
                          "--print-reply",
                          "--dest=org.mpris.MediaPlayer2.moravio",
                          "/org/mpris/MediaPlayer2",
                          "org.mpris.MediaPlayer2.Player." + method};
    all.addArray(arguments);
    return busClient(all);
}

// Standard error as written while it lives.
class CapturedErrors
{
public:
    CapturedErrors() : m_old(std::cerr.rdbuf(m_text.rdbuf())) {}
    ~CapturedErrors() { std::cerr.rdbuf(m_old); }
    std::string text() const { return m_text.str(); }

private:
    std::stringstream m_text;
    std::streambuf* m_old;
};

class Mpris : public moravio::test::PlayerFixture
{
public:
    VLCWrapper& vlc() { return *window->getVlc(); }
    bool timeNear(int64_t ms) const { return std::abs(window->getVlc()->GetTime() - ms) < 2500; }

protected:
    void openOnTheBus()
    {
        writeWindowedSettings();
        open();
        ASSERT_TRUE(bus.isRunning());
        bridge = std::make_unique<MprisBridge>(*window);
        ASSERT_TRUE(bridge->service().isConnected());
    }
    void TearDown() override
    {
        bridge.reset();
        PlayerFixture::TearDown();
    }

    moravio::test::PrivateSessionBus bus;
    std::unique_ptr<MprisBridge> bridge;
};
} // namespace

// Each method does to the playing clip what its key does, as playerctl and
// dbus-send ask for it.
TEST_F(Mpris, EachMethodActsOnThePlayingClip)
{
    openOnTheBus();
    vlc().addPlayListItem(clipPath("tone.mkv"));
    ASSERT_TRUE(playClip("tracks.mkv")); // the second item, 90 s
    ASSERT_EQ(vlc().getCurrentPlayListItemIndex(), 1);
    EXPECT_EQ(playerctl({"-l"}), "moravio");

    struct Step
    {
        juce::StringArray playerctl; // else a dbus-send call
        juce::String method;
        juce::StringArray arguments;
        std::function<bool(Mpris&)> done;
    };
    const Step steps[] = {
        {{"pause"}, {}, {}, [](Mpris& t) { return t.vlc().isPaused(); }},
        {{"pause"}, {}, {}, [](Mpris& t) { return t.vlc().isPaused(); }}, // stays paused
        {{"play"}, {}, {}, [](Mpris& t) { return t.vlc().isPlaying(); }},
        {{"play-pause"}, {}, {}, [](Mpris& t) { return t.vlc().isPaused(); }},
        {{"play-pause"}, {}, {}, [](Mpris& t) { return t.vlc().isPlaying(); }},
        {{"position", "40"}, {}, {}, [](Mpris& t) { return t.timeNear(40000); }},
        {{}, "Seek", {"int64:20000000"}, [](Mpris& t) { return t.timeNear(60000); }},
        // Past the start, by as much as the bus can say: the start.
        {{}, "Seek", {"int64:-9223372036854775808"}, [](Mpris& t) { return t.timeNear(0); }},
        {{"position", "60"}, {}, {}, [](Mpris& t) { return t.timeNear(60000); }},
        {{"position", "30-"}, {}, {}, [](Mpris& t) { return t.timeNear(30000); }},
        {{},
         "SetPosition",
         {"objpath:/org/moravio/Moravio/track/1", "int64:70000000"},
         [](Mpris& t) { return t.timeNear(70000); }},
        // Another item's id: nothing.
        {{},
         "SetPosition",
         {"objpath:/org/moravio/Moravio/track/0", "int64:5000000"},
         [](Mpris& t) { return t.timeNear(70000); }},
        {{"volume", "0.5"},
         {},
         {},
         [](Mpris& t) { return std::abs(t.vlc().getVolume() - 50.) < 1.; }},
        {{"previous"}, {}, {}, [](Mpris& t) { return t.vlc().getCurrentPlayListItemIndex() == 0; }},
        {{"next"}, {}, {}, [](Mpris& t) { return t.vlc().getCurrentPlayListItemIndex() == 1; }},
        {{"stop"}, {}, {}, [](Mpris& t) { return !t.vlc().isPlaying() && !t.vlc().isPaused(); }},
    };
    for (const Step& step : steps)
    {
        const juce::String what =
            step.playerctl.isEmpty() ? step.method : step.playerctl.joinIntoString(" ");
        if (step.playerctl.isEmpty())
            playerCall(step.method, step.arguments);
        else
            playerctl(step.playerctl);
        EXPECT_TRUE(pumpUntil([&] { return step.done(*this); }, 8000)) << what;
        // Let the engine settle, then the result holds.
        pumpFor(300);
        EXPECT_TRUE(step.done(*this)) << what;
    }
    // The front page is back, as after the Stop key.
    EXPECT_TRUE(pumpUntil([&] { return !window->getVideoWindow()->isVisible(); }, 5000));
    // The volume asked for is kept, as the volume keys keep theirs.
    EXPECT_NEAR(moravio::settings::get(window->getSettings(), moravio::settings::volume), 50., 1.);
}

// Every property reads back what the player shows.
TEST_F(Mpris, PropertiesReadBackThePlayer)
{
    openOnTheBus();
    // Nothing played yet.
    EXPECT_EQ(playerctl({"status"}), "Stopped");
    EXPECT_TRUE(playerProperty("Metadata").contains("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    EXPECT_TRUE(playerProperty("CanPlay").contains("boolean false"));

    // The front page's picture of the clip.
    juce::Image poster(juce::Image::RGB, 64, 48, true);
    poster.clear(poster.getBounds(), juce::Colours::red);
    window->frontPage().page().getCatalog().storeImageInCache(juce::File(clipPath("tracks.mkv")),
                                                              poster);
    vlc().addPlayListItem(clipPath("tone.mkv"));
    ASSERT_TRUE(playClip("tracks.mkv"));
    window->changeVolumeBy(-30.);
    EXPECT_EQ(playerctl({"status"}), "Playing");
    EXPECT_TRUE(playerctl({"metadata", "mpris:trackid"}).contains("/org/moravio/Moravio/track/1"));
    EXPECT_EQ(playerctl({"metadata", "xesam:title"}), juce::String(vlc().getCurrentPlayListItem()));
    EXPECT_EQ(playerctl({"metadata", "xesam:url"}),
              juce::URL(juce::File(clipPath("tracks.mkv"))).toString(false));
    const auto lengthUs = playerctl({"metadata", "mpris:length"}).getLargeIntValue();
    EXPECT_NEAR((double)lengthUs, 90e6, 1e6);
    EXPECT_NEAR(playerctl({"position"}).getDoubleValue(), (double)vlc().GetTime() / 1000., 1.5);
    EXPECT_NEAR(playerctl({"volume"}).getDoubleValue(), vlc().getVolume() / 100., 0.01);
    // The picture as a file a desktop shows; gone with the player.
    const juce::File art = juce::URL(playerctl({"metadata", "mpris:artUrl"})).getLocalFile();
    const juce::Image shown = juce::ImageFileFormat::loadFrom(art);
    ASSERT_TRUE(shown.isValid()) << art.getFullPathName();
    EXPECT_EQ(shown.getBounds(), poster.getBounds());
    EXPECT_EQ(shown.getPixelAt(10, 10), juce::Colours::red);
    EXPECT_TRUE(art.isAChildOf(cwd.folder()));

    struct Case
    {
        juce::String interface, name, shown;
    };
    const juce::String root = "org.mpris.MediaPlayer2", player = root + ".Player";
    const Case cases[] = {
        {root, "Identity", "string \"Moravio\""},
        {root, "DesktopEntry", "string \"moravio\""},
        {root, "CanQuit", "boolean true"},
        {root, "CanRaise", "boolean true"},
        {root, "HasTrackList", "boolean false"},
        {root, "Fullscreen", "boolean false"},
        {root, "SupportedUriSchemes", "string \"rtsp\""},
        {root, "SupportedMimeTypes", "string \"video/x-matroska\""},
        {player, "CanGoNext", "boolean false"},
        {player, "CanGoPrevious", "boolean true"},
        {player, "CanSeek", "boolean true"},
        {player, "CanPlay", "boolean true"},
        {player, "CanPause", "boolean true"},
        {player, "CanControl", "boolean true"},
        {player, "Rate", "double 1"},
        {player, "MinimumRate", "double 0.5"},
        {player, "MaximumRate", "double 8"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(property(c.interface, c.name).contains(c.shown)) << c.name;

    // Written properties: full screen, and a speed (out of range: ignored).
    busClient({"dbus-send", "--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.moravio",
               "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties.Set", "string:" + root,
               "string:Fullscreen", "variant:boolean:true"});
    EXPECT_TRUE(pumpUntil([&] { return window->isFullScreen(); }, 5000));
    EXPECT_TRUE(property(root, "Fullscreen").contains("boolean true"));
    for (const char* rate : {"double:2", "double:20", "double:0"})
        busClient({"dbus-send", "--session", "--print-reply",
                   "--dest=org.mpris.MediaPlayer2.moravio", "/org/mpris/MediaPlayer2",
                   "org.freedesktop.DBus.Properties.Set", "string:" + player, "string:Rate",
                   juce::String("variant:") + rate});
    EXPECT_EQ(vlc().getRate(), 200.);

    // The clip without a picture has none on the bus.
    playerctl({"previous"});
    ASSERT_TRUE(pumpUntil([&] { return vlc().getCurrentPlayListItemIndex() == 0; }, 5000));
    EXPECT_TRUE(pumpUntil([&] { return !art.exists(); }, 5000));
    EXPECT_FALSE(playerProperty("Metadata").contains("mpris:artUrl"));
}

// A listener hears every change announced, and the seeks.
TEST_F(Mpris, ChangesAndSeeksAreAnnounced)
{
    openOnTheBus();
    juce::ChildProcess monitor;
    ASSERT_TRUE(monitor.start(juce::StringArray{"dbus-monitor", "--session",
                                                "type='signal',path='/org/mpris/MediaPlayer2'"}));
    pumpFor(500); // the monitor is on the bus
    ASSERT_TRUE(playClip("tracks.mkv"));
    playerctl({"pause"});
    ASSERT_TRUE(pumpUntil([&] { return vlc().isPaused(); }, 5000));
    playerctl({"play"});
    ASSERT_TRUE(pumpUntil([&] { return vlc().isPlaying(); }, 5000));
    // A seek by the bus, and one by the key.
    playerCall("Seek", {"int64:30000000"});
    ASSERT_TRUE(pumpUntil([&] { return timeNear(30000); }, 5000));
    window->runKeyCommand(PlayerCommand::seekForwardLong);
    ASSERT_TRUE(pumpUntil([&] { return timeNear(90000) || vlc().GetTime() > 85000; }, 5000));
    pumpFor(1000);
    window->changeVolumeBy(-10.);
    window->setFullScreen(true);
    pumpFor(1000);
    monitor.kill();
    const juce::String heard = monitor.readAllProcessOutput();
    for (const char* announced :
         {"\"PlaybackStatus\"", "\"Paused\"", "\"Playing\"", "\"Metadata\"",
          "/org/moravio/Moravio/track/0", "\"Volume\"", "\"Fullscreen\"", "\"CanSeek\""})
        EXPECT_TRUE(heard.contains(announced)) << announced << "\n" << heard;
    EXPECT_FALSE(heard.contains("\"Position\"")) << heard;
    int seeked = 0;
    for (const auto& line : juce::StringArray::fromLines(heard))
        seeked += line.contains("member=Seeked") ? 1 : 0;
    EXPECT_GE(seeked, 2) << heard;
}

// OpenUri plays a file as the menu does and refuses what the player does
// not open with an error the caller sees; the player goes on.
TEST_F(Mpris, OpenUriPlaysAFileAndRefusesOtherSchemes)
{
    openOnTheBus();
    CapturedErrors errors;
    const juce::String refused = playerCall("OpenUri", {"string:vlc://quit"});
    EXPECT_TRUE(refused.contains("vlc")) << refused;
    EXPECT_NE(errors.text().find("OpenUri refused"), std::string::npos);
    const juce::String uri = juce::URL(juce::File(clipPath("tone.mkv"))).toString(false);
    playerctl({"open", uri});
    EXPECT_TRUE(pumpUntil([&] { return vlc().isPlaying() && vlc().GetTime() > 0; }, 10000));
    EXPECT_EQ(vlc().getCurrentMediaPath(), clipPath("tone.mkv"));
    EXPECT_TRUE(window->getVideoWindow()->isVisible());
}

// The bus going while a clip plays: the connection goes with one line on
// standard error, and the clip plays on.
TEST_F(Mpris, TheBusGoingLeavesThePlayerPlaying)
{
    openOnTheBus();
    ASSERT_TRUE(playClip("tracks.mkv"));
    CapturedErrors errors;
    bus.stop();
    EXPECT_TRUE(pumpUntil([&] { return !bridge->service().isConnected(); }, 5000));
    const int64_t before = vlc().GetTime();
    window->runKeyCommand(PlayerCommand::volumeDown); // a change to announce, to no one
    EXPECT_TRUE(pumpUntil([&] { return vlc().GetTime() > before + 1000; }, 5000));
    const std::string text = errors.text();
    EXPECT_NE(text.find("session bus went"), std::string::npos) << text;
    EXPECT_EQ(text.find("session bus went"), text.rfind("session bus went")) << text;
}

// Without a session bus the player plays as before, after one line.
TEST(MprisWithoutBus, ThePlayerPlaysAsBefore)
{
    moravio::test::ScopedWorkingDirectory cwd;
    const juce::String missing = cwd.folder().getChildFile("no-bus").getFullPathName();
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + missing).toRawUTF8(), 1);
    VideoComponent window;
    CapturedErrors errors;
    {
        MprisBridge bridge(window);
        EXPECT_FALSE(bridge.service().isConnected());
        window.appendAndPlay(clipPath("tone.mkv"));
        EXPECT_TRUE(pumpUntil([&] { return window.getVlc()->GetTime() > 500; }, 10000));
        window.runKeyCommand(PlayerCommand::playPause);
        EXPECT_TRUE(pumpUntil([&] { return window.getVlc()->isPaused(); }, 5000));
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    const std::string text = errors.text();
    EXPECT_NE(text.find("no session bus"), std::string::npos) << text;
    EXPECT_EQ(text.find("no session bus"), text.rfind("no session bus")) << text;
}
