/*
 * Drives VLCWrapper with real clips to check the shared libVLC instance, the transport states and
 * playlist index, and when event and mouse callbacks take effect. Playback starts, pauses and ends
 * asynchronously, so the tests poll for those states with pumpUntil under a time limit instead of
 * checking straight after the call.
 */
#include "engine/EventCallBack.h"
#include "engine/MouseInputCallBack.h"
#include "engine/VLCInstancePtr.h"
#include "engine/VLCWrapper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

using moravio::test::clipPath;
using moravio::test::pumpUntil;

namespace
{
struct CountingEvents : EventCallBack
{
    // Atomic, so the counts can be read here while callbacks raise them on an engine thread.
    std::atomic<int> started{0}, paused{0}, stopped{0}, times{0};
    void vlcTimeChanged(int64_t) override { ++times; }
    void vlcPaused() override { ++paused; }
    void vlcStarted() override { ++started; }
    void vlcStopped() override { ++stopped; }
};

struct NoMouse : MouseInputCallBack
{
    void vlcMouseMove(int, int, int) override {}
    void vlcMouseClick(int, int, int) override {}
};
} // namespace

TEST(Wrapper, SharesOneEngineInstanceAndKeepsIt)
{
    libvlc_instance_t* first = nullptr;
    {
        VLCWrapper a;
        first = pVLCInstance_.get();
        ASSERT_NE(first, nullptr);
        VLCWrapper b;
        EXPECT_EQ(pVLCInstance_.get(), first);
    }
    // Both wrappers are gone by now, yet the instance must be the same one, and a wrapper made
    // afterwards must still work.
    EXPECT_EQ(pVLCInstance_.get(), first);
    EXPECT_FALSE(VLCWrapper().getInfo().empty());
}

TEST(Wrapper, TransportStatesOnARealClip)
{
    VLCWrapper wrapper;
    CountingEvents events;
    wrapper.SetEventCallBack(&events);
    EXPECT_EQ(wrapper.getState(), VLCWrapper::State::Idle);
    EXPECT_EQ(wrapper.addPlayListItem(clipPath("pattern.mkv")), 0);
    EXPECT_EQ(wrapper.addPlayListItem(clipPath("tone.mkv")), 1);
    EXPECT_EQ(wrapper.getCurrentPlayListItemIndex(), -1);

    wrapper.playPlayListItem(0);
    ASSERT_TRUE(pumpUntil([&] { return wrapper.isPlaying() && events.times > 0; }, 10000));
    EXPECT_EQ(wrapper.getCurrentPlayListItemIndex(), 0);
    EXPECT_EQ(wrapper.getCurrentPlayListItem(), "pattern.mkv");

    wrapper.Pause();
    ASSERT_TRUE(pumpUntil([&] { return wrapper.isPaused(); }, 5000));
    wrapper.Pause(); // toggles back
    ASSERT_TRUE(pumpUntil([&] { return wrapper.isPlaying(); }, 5000));
    EXPECT_GE(events.paused.load(), 1);

    wrapper.Stop();
    // Checked without polling: the state must be in place when Stop returns. A stop on request
    // does not count as ended.
    EXPECT_EQ(wrapper.getState(), VLCWrapper::State::Stopped);
    EXPECT_FALSE(wrapper.isEnded());
    EXPECT_GE(events.stopped.load(), 1);
    // events is declared after wrapper and so destroyed before it; detaching keeps the wrapper
    // from holding a pointer to a dead object.
    wrapper.SetEventCallBack(nullptr);
}

TEST(Wrapper, EndedStateAfterTheOnlyItemPlayedToItsEnd)
{
    VLCWrapper wrapper;
    wrapper.playPlayListItem(wrapper.addPlayListItem(clipPath("pattern.mkv")));
    // The limit has to cover the start and the clip's whole length.
    EXPECT_TRUE(pumpUntil([&] { return wrapper.isEnded(); }, 15000));
}

TEST(Wrapper, DetachedEventCallbackHearsNothing)
{
    VLCWrapper wrapper;
    CountingEvents events;
    wrapper.SetEventCallBack(&events);
    wrapper.SetEventCallBack(nullptr);
    wrapper.playPlayListItem(wrapper.addPlayListItem(clipPath("pattern.mkv")));
    ASSERT_TRUE(pumpUntil([&] { return wrapper.isPlaying(); }, 10000));
    wrapper.Stop();
    // The counts cannot be negative, so a sum of 0 means that none of the three callbacks came.
    EXPECT_EQ(events.started + events.times + events.stopped, 0);
}

TEST(Wrapper, MouseCallbackNeedsAVideoOutput)
{
    VLCWrapper wrapper;
    NoMouse mouse;
    EXPECT_FALSE(wrapper.setMouseInputCallBack(&mouse));
    // Audio only: still no video output to attach to.
    wrapper.playPlayListItem(wrapper.addPlayListItem(clipPath("audio.mp3")));
    ASSERT_TRUE(pumpUntil([&] { return wrapper.isPlaying(); }, 10000));
    EXPECT_FALSE(wrapper.setMouseInputCallBack(&mouse));
    wrapper.Stop();
}
