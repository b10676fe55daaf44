// The player's playback on the real engine playing the generated clips,
// without a window: what it shows through its view, and what every item of
// a playlist gets as it starts.
#include "app/PlaybackController.h"
#include "app/InvokeLater.h"
#include "app/PlaybackView.h"
#include "app/Settings.h"
#include "engine/EventCallBack.h"
#include "engine/MouseInputCallBack.h"
#include "engine/VLCWrapper.h"
#include "engine/VlcObjects.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

using moravio::test::clipPath;
using moravio::test::pumpFor;
using moravio::test::pumpUntil;
namespace settings = moravio::settings;

namespace
{
// Records what playback asks the window to show, but the positions and
// time notifications, which only count.
class RecordedView : public PlaybackView
{
public:
    void showVideo() override { shown.push_back("video"); }
    void leaveEndedState() override { shown.push_back("leave ended"); }
    void showEndedState() override { shown.push_back("ended"); }
    void hideVideo() override { shown.push_back("hide video"); }
    void showTransport(bool paused) override { shown.push_back(paused ? "paused" : "playing"); }
    void hideTransport() override { shown.push_back("no transport"); }
    void showTitle(const std::string& title) override { shown.push_back("title " + title); }
    void showPosition(int64_t, int64_t) override { ++positions; }
    void timeShown() override {}
    void layOut() override {}

    bool saw(const std::string& what) const
    {
        return std::find(shown.begin(), shown.end(), what) != shown.end();
    }

    std::vector<std::string> shown;
    int positions = 0;
};

// The engine's notifications handed on as the window hands them on.
class Notifications : public EventCallBack
{
public:
    void vlcTimeChanged(int64_t t) override { playback->engineTimeChanged(t); }
    void vlcPaused() override { playback->enginePaused(); }
    void vlcStarted() override { playback->engineStarted(); }
    void vlcStopped() override { playback->engineStopped(); }
    void vlcEndReached() override { playback->engineEnded(); }

    PlaybackController* playback = nullptr;
};

// Counts the pointer moves reported over the video output (engine threads).
class Pointer : public MouseInputCallBack
{
public:
    void vlcMouseMove(int, int, int) override { ++moves; }
    void vlcMouseClick(int, int, int) override {}

    std::atomic<int> moves{0};
};

class PlaybackControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto post = [this](std::function<void()> work) { queue.queuef(work); };
        playback = std::make_unique<PlaybackController>(
            vlc, stored, records, view, post, &notifications, &pointer,
            [](const std::string& location) { return juce::String(location).endsWith(".m3u"); });
        notifications.playback = playback.get();
        vlc.setPost(post);
        vlc.SetEventCallBack(&notifications);
    }
    void TearDown() override
    {
        playback->close();
        queue.close();
    }

    bool playing(const std::string& title)
    {
        return pumpUntil(
            [&]
            {
                return vlc.isPlaying() && vlc.GetTime() > 300 &&
                       vlc.getCurrentPlayListItem() == title && playback->isMediaShowing();
            },
            10000);
    }
    // Whether a pointer move over the video output playing now reaches the
    // window's callback.
    bool pointerReported()
    {
        VlcObjectRef<vout_thread_t> vout(GetVout(vlc.player()));
        if (!vout)
            return false;
        const int before = pointer.moves;
        return pumpUntil(
            [&]
            {
                // Time notifications put the callbacks on the output.
                var_SetCoords(vout.get(), "mouse-moved", 10 + pointer.moves % 50, 10);
                return pointer.moves > before;
            },
            3000);
    }

    VLCWrapper vlc;
    InvokeLater queue;
    juce::PropertySet stored;
    juce::PropertySet records;
    RecordedView view;
    Notifications notifications;
    Pointer pointer;
    std::unique_ptr<PlaybackController> playback;
};
} // namespace

TEST_F(PlaybackControl, AnItemThePlaylistMovesOnToStartsAsAChosenOneDoes)
{
    settings::set(stored, settings::volume, 40.);
    settings::set(stored, settings::crop, "16:10");
    playback->playAsChosen({clipPath("pattern.mkv"), clipPath("tone.mkv")});
    ASSERT_TRUE(playing("pattern.mkv"));
    EXPECT_EQ(vlc.getVolume(), 40.);
    EXPECT_EQ(vlc.getCrop(), "16:10");
    EXPECT_TRUE(pointerReported());

    // Changed for this item alone, as the volume slider and the engine do.
    vlc.setVolume(150.);
    vlc.setCrop("");
    ASSERT_TRUE(playing("tone.mkv")) << "the playlist did not move on";
    EXPECT_EQ(vlc.getCurrentPlayListItemIndex(), 1);
    EXPECT_EQ(vlc.getVolume(), 40.);
    EXPECT_EQ(vlc.getCrop(), "16:10");
    EXPECT_TRUE(pointerReported()) << "the second item's output does not report the pointer";
    // One item after the other, the video never left.
    EXPECT_FALSE(view.saw("hide video"));
    EXPECT_FALSE(view.saw("ended"));

    // A resume from pause is no new start: what the user changed stays.
    vlc.setVolume(120.);
    playback->pause();
    ASSERT_TRUE(pumpUntil([&] { return vlc.isPaused(); }, 3000));
    playback->switchPlayPause();
    ASSERT_TRUE(pumpUntil([&] { return vlc.isPlaying(); }, 3000));
    pumpFor(300);
    EXPECT_EQ(vlc.getVolume(), 120.);
}

TEST_F(PlaybackControl, TheEngineStatesShowAsTheWindowShowsThem)
{
    playback->appendAndPlay(clipPath("pattern.mkv"));
    ASSERT_TRUE(playing("pattern.mkv"));
    EXPECT_EQ(view.shown, (std::vector<std::string>{"video", "playing", "title pattern.mkv"}));
    EXPECT_GT(view.positions, 0);

    ASSERT_TRUE(pumpUntil([&] { return vlc.isEnded() && !playback->isMediaShowing(); }, 10000));
    EXPECT_TRUE(view.saw("ended"));
    EXPECT_FALSE(view.saw("hide video")) << "the end was taken for a stop";

    // Played again from its start, over the ended state.
    view.shown.clear();
    playback->switchPlayPause();
    ASSERT_TRUE(playing("pattern.mkv"));
    EXPECT_LT(vlc.GetTime(), 2500);
    EXPECT_EQ(view.shown,
              (std::vector<std::string>{"leave ended", "playing", "title pattern.mkv"}));

    view.shown.clear();
    playback->stop();
    ASSERT_TRUE(pumpUntil([&] { return view.saw("hide video"); }, 3000));
    EXPECT_EQ(view.shown, (std::vector<std::string>{"title ", "no transport", "hide video"}));
    EXPECT_FALSE(playback->isMediaShowing());
    EXPECT_FALSE(playback->isActive());
}

// Relative seeks pressed in a row add up, though the engine still reports
// the old time; they stay within the item; a seek to a time starts the
// count again. While paused the bar is shown each target.
TEST_F(PlaybackControl, RelativeSeeksInARowAddUpAndStayWithinTheItem)
{
    playback->appendAndPlay(clipPath("tracks.mkv")); // 90 s
    ASSERT_TRUE(playing("tracks.mkv"));
    playback->pause();
    ASSERT_TRUE(pumpUntil([&] { return vlc.isPaused(); }, 3000));
    const int64_t start = vlc.GetTime();
    const int positions = view.positions;
    for (int press = 0; press < 3; ++press)
        ASSERT_TRUE(playback->seekBy(10000));
    EXPECT_EQ(playback->relativeSeekTarget(), start + 30000);
    EXPECT_EQ(view.positions, positions + 3);
    EXPECT_TRUE(pumpUntil([&] { return std::abs(vlc.GetTime() - (start + 30000)) < 1500; }, 5000))
        << vlc.GetTime() << " ms, from " << start;

    ASSERT_TRUE(playback->seekBy(-600000));
    EXPECT_EQ(playback->relativeSeekTarget(), 0);
    ASSERT_TRUE(pumpUntil([&] { return vlc.GetTime() < 1500; }, 5000));
    playback->forceSetVideoTime(20000);
    EXPECT_EQ(playback->relativeSeekTarget(), -1);

    playback->stop();
    ASSERT_TRUE(pumpUntil([&] { return !playback->isActive(); }, 3000));
    EXPECT_FALSE(playback->seekBy(10000)) << "nothing plays";
}

// Next and previous move along the playlist and stop at its ends.
TEST_F(PlaybackControl, NextAndPreviousMoveAlongThePlaylistAndStopAtItsEnds)
{
    playback->playAsChosen({clipPath("tracks.mkv"), clipPath("tone.mkv")});
    ASSERT_TRUE(playing("tracks.mkv"));
    playback->playNeighbour(-1);
    pumpFor(300);
    EXPECT_EQ(vlc.getCurrentPlayListItemIndex(), 0) << "before the first";
    playback->playNeighbour(1);
    ASSERT_TRUE(playing("tone.mkv"));
    playback->playNeighbour(1);
    pumpFor(300);
    EXPECT_EQ(vlc.getCurrentPlayListItemIndex(), 1) << "after the last";
    playback->playNeighbour(-1);
    EXPECT_TRUE(playing("tracks.mkv"));
}
