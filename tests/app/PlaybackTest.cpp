#include "app/ResumeRecords.h"
#include "app/TitleComponent.h"
#include "app/VLCNativePopupComponent.h"
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "engine/VlcObjects.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using moravio::test::pumpFor;
using moravio::test::pumpUntil;

namespace
{
class Playback : public moravio::test::PlayerFixture
{
protected:
    void SetUp() override { writeWindowedSettings(); }
    void writeRecord(const char* name, int seconds)
    {
        cwd.folder()
            .getChildFile("mediaTimes.xml")
            .replaceWithText(juce::String("<PROPERTIES><VALUE name=\"") + name + "\" val=\"" +
                             juce::String(seconds) + "\"/></PROPERTIES>");
    }
};
} // namespace

TEST(ResumeRecords, KeepsThirtyOldestFirstAndUpdatesInPlace)
{
    juce::PropertySet records(true);
    for (int i = 0; i < 31; ++i)
        storeResumeRecord(records, "media" + juce::String(i), i);
    const auto& all = records.getAllProperties();
    ASSERT_EQ(all.size(), 30);
    EXPECT_FALSE(records.containsKey("media0"));
    EXPECT_EQ(all.getAllKeys()[0], "media1");

    storeResumeRecord(records, "MEDIA5", 99); // keys ignore case
    EXPECT_EQ(all.size(), 30);
    EXPECT_EQ(all.getAllKeys()[4], "media5");
    EXPECT_EQ(records.getIntValue("media5"), 99);
}

TEST_F(Playback, StartsAtTheStoredPosition)
{
    writeRecord("tone.mkv", 3);
    open();
    ASSERT_TRUE(playClip("tone.mkv"));
    EXPECT_GE(window->getVlc()->GetTime(), 3000);
    EXPECT_EQ(window->getTitleBar()->getTitle(), "tone.mkv");
}

TEST_F(Playback, NoOrZeroRecordStartsAtTheBeginning)
{
    for (int seconds : {-1, 0})
    {
        if (seconds == 0)
            writeRecord("tone.mkv", 0);
        open();
        ASSERT_TRUE(playClip("tone.mkv")) << seconds;
        EXPECT_LT(window->getVlc()->GetTime(), 2500) << seconds;
        close();
    }
}

TEST_F(Playback, PausingStoresWholeSecondsAndStopHidesTheVideo)
{
    open();
    ASSERT_TRUE(playClip("tone.mkv"));
    auto* vlc = window->getVlc();
    ASSERT_TRUE(pumpUntil([&] { return vlc->GetTime() >= 1200; }, 5000));
    const int64_t before = vlc->GetTime();
    window->pause();
    ASSERT_TRUE(pumpUntil([&] { return vlc->isPaused(); }, 3000));
    const int stored = window->getMediaTimes().getIntValue("tone.mkv", -1);
    EXPECT_GE(stored, (int)(before / 1000));
    EXPECT_LE(stored, (int)(vlc->GetTime() / 1000));

    // Pausing a paused item resumes it and stores nothing.
    window->getMediaTimes().setValue("tone.mkv", 77);
    window->pause();
    ASSERT_TRUE(pumpUntil([&] { return vlc->isPlaying(); }, 3000));
    EXPECT_EQ(window->getMediaTimes().getIntValue("tone.mkv"), 77);

    window->stop();
    ASSERT_TRUE(pumpUntil([&] { return !window->getVideoWindow()->isVisible(); }, 3000));
    EXPECT_DOUBLE_EQ(window->getControlComponent()->slider().getValue(), 10000.0);
    EXPECT_TRUE(window->isFrontpageVisible());
    EXPECT_EQ(window->getTitleBar()->getTitle(), "");

    // The start of the resumed play, handled late (the queue runs the newest
    // call first), brings neither the video nor the bar back.
    window->startedSynchronous();
    EXPECT_FALSE(window->getVideoWindow()->isVisible());
    EXPECT_FALSE(window->getControlComponent()->isVisible());
    EXPECT_TRUE(window->isFrontpageVisible());
}

TEST_F(Playback, ClosingTheWindowStoresThePosition)
{
    open();
    ASSERT_TRUE(playClip("tone.mkv"));
    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->GetTime() >= 1100; }, 5000));
    close();
    juce::PropertiesFile reread(cwd.folder().getChildFile("mediaTimes.xml"),
                                juce::PropertiesFile::Options());
    EXPECT_GE(reread.getIntValue("tone.mkv", -1), 1);
}

TEST_F(Playback, VideoWindowFollowsTheMainWindow)
{
    open();
    ASSERT_TRUE(playClip("tone.mkv"));
    auto* video = window->getVideoWindow();
    EXPECT_EQ(video->getScreenBounds(), window->getScreenBounds());

    window->setTopLeftPosition(window->getX() + 37, window->getY() + 21);
    EXPECT_EQ(video->getScreenBounds(), window->getScreenBounds());
    window->setSize(640, 360);
    EXPECT_EQ(video->getScreenBounds(), window->getScreenBounds());
    window->setFullScreen(true);
    EXPECT_EQ(video->getScreenBounds(), window->getScreenBounds());
    window->setFullScreen(false);
    EXPECT_EQ(video->getScreenBounds(), window->getScreenBounds());
}

TEST_F(Playback, PointerOverTheVideoIsReportedAgainForASecondItem)
{
    open();
    ASSERT_TRUE(playClip("pattern.mkv"));
    // The first time notifications attach the pointer callbacks.
    pumpFor(300);
    window->appendAndPlay(moravio::test::clipPath("tone.mkv"));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return window->getVlc()->getCurrentPlayListItem() == "tone.mkv" &&
                   window->getVlc()->GetTime() > 500;
        },
        10000));

    // Pointer movement over the second item's video output must reach the
    // window again: it re-shows the controls hidden after idleness.
    int64_t clock = juce::Time::currentTimeMillis();
    window->setClock([&] { return clock; });
    clock += 5000;
    window->handleIdleTimeAndControlsVisibility();
    ASSERT_FALSE(window->getControlComponent()->isVisible());

    VlcObjectRef<vout_thread_t> vout(GetVout(window->getVlc()->player()));
    ASSERT_TRUE(vout);
    pumpFor(300); // lets the time notifications attach the callbacks to this output
    clock += 2000;
    var_SetCoords(vout.get(), "mouse-moved", 10, 10);
    EXPECT_TRUE(pumpUntil([&] { return window->getControlComponent()->isVisible(); }, 2000));
    window->setClock({});
}

TEST_F(Playback, EndedItemKeepsItsWindowUntilStopped)
{
    open();
    ASSERT_TRUE(playClip("pattern.mkv"));
    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isStopped(); }, 10000));
    pumpFor(300); // the engine's own end-of-list stop notification is handled
    EXPECT_TRUE(window->getVideoWindow()->isVisible());
    EXPECT_TRUE(window->isFrontpageVisible());

    window->stop();
    EXPECT_TRUE(pumpUntil([&] { return !window->getVideoWindow()->isVisible(); }, 3000));
}
