#include "app/ResumeRecords.h"
#include "app/TitleComponent.h"
#include "app/VLCNativePopupComponent.h"
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "controls/OverlayFader.h"
#include "engine/VLCWrapper.h"
#include "engine/VlcObjects.h"
#include "menu/MenuItem.h"
#include "support/PlayerFixture.h"
#include "support/ScreenPixels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using moravio::test::clipPath;
using moravio::test::isSaturated;
using moravio::test::pumpFor;
using moravio::test::pumpUntil;
using moravio::test::share;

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
    // Waits until the playing item is at timeMs or later, and tells whether it
    // got there by a seek: far fewer frames decoded than playing up to it
    // takes (25 a second), whatever the machine's speed.
    bool reachedBySeeking(int64_t timeMs)
    {
        auto* vlc = window->getVlc();
        if (!pumpUntil([&] { return vlc->GetTime() >= timeMs; }, 15000))
            return false;
        libvlc_media_t* media = libvlc_media_player_get_media(vlc->player());
        libvlc_media_stats_t stats{};
        const bool known = media != nullptr && libvlc_media_get_stats(media, &stats) != 0;
        if (media != nullptr)
            libvlc_media_release(media);
        const int playedThrough = (int)(timeMs / 40);
        EXPECT_TRUE(known);
        EXPECT_LT(stats.i_decoded_video, playedThrough / 2) << "played from the start";
        return known && stats.i_decoded_video < playedThrough / 2;
    }
    // Polls the screen until a band of the window's picture (left of a
    // narrow menu, right of the front page's first column, above the logo
    // and the bar) passes the test.
    bool pictureBecomes(const std::function<bool(juce::Colour)>& test, double atLeast)
    {
        const auto w = window->getScreenBounds();
        const juce::Rectangle<int> area(w.getX() + w.getWidth() * 3 / 10,
                                        w.getY() + w.getHeight() * 3 / 20, w.getWidth() * 2 / 5,
                                        w.getHeight() / 10);
        const juce::File file = cwd.folder().getChildFile("screen.png");
        return pumpUntil(
            [&]
            {
                const juce::Image shot = moravio::test::screenshotTo(file);
                return shot.isValid() && share(shot, area, test) >= atLeast;
            },
            15000);
    }
};

// Sets engine variables from a thread of its own, as the engine's video
// output and window threads do, until it is destroyed.
class EngineNotifier
{
public:
    EngineNotifier(libvlc_media_player_t* player)
        : m_vout(GetVout(player)), m_engine(engineObjectOf(player)), m_thread([this] { run(); })
    {
    }
    ~EngineNotifier()
    {
        m_done = true;
        m_thread.join();
    }
    bool hasVideoOutput() const { return m_vout != nullptr; }

private:
    void run()
    {
        for (int i = 0; !m_done; ++i)
        {
            if (m_vout)
                var_SetCoords(m_vout.get(), "mouse-moved", i % 100, i % 50);
            if (i % 10 == 0)
                var_SetBool(m_engine, "intf-popupmenu", true);
            // About as often as a real output reports, so that the queue
            // drains even in the sanitizer build.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    VlcObjectRef<vout_thread_t> m_vout;
    libvlc_int_t* m_engine;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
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
    writeRecord("tone.mkv", 7);
    open();
    ASSERT_TRUE(playClip("tone.mkv"));
    EXPECT_TRUE(reachedBySeeking(7000));
    EXPECT_EQ(window->getTitleBar()->getTitle(), "tone.mkv");
}

TEST_F(Playback, TaggedItemResumesUnderItsFileName)
{
    open();
    ASSERT_TRUE(playClip("titled.mkv"));
    // The title bar shows the tag; the record is kept under the file name.
    EXPECT_TRUE(
        pumpUntil([&] { return window->getTitleBar()->getTitle() == "A Tagged Title"; }, 3000));
    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->GetTime() >= 4200; }, 10000));
    window->pause();
    EXPECT_GE(window->getMediaTimes().getIntValue("titled.mkv", -1), 4);
    EXPECT_FALSE(window->getMediaTimes().containsKey("A Tagged Title"));
    close();

    open();
    ASSERT_TRUE(playClip("titled.mkv"));
    EXPECT_TRUE(reachedBySeeking(4000));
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
    window->overlay().setClock([&] { return clock; });
    clock += 5000;
    window->handleIdleTimeAndControlsVisibility();
    ASSERT_FALSE(window->getControlComponent()->isVisible());

    VlcObjectRef<vout_thread_t> vout(GetVout(window->getVlc()->player()));
    ASSERT_TRUE(vout);
    pumpFor(300); // lets the time notifications attach the callbacks to this output
    clock += 2000;
    var_SetCoords(vout.get(), "mouse-moved", 10, 10);
    EXPECT_TRUE(pumpUntil([&] { return window->getControlComponent()->isVisible(); }, 2000));
    window->overlay().setClock({});
}

TEST_F(Playback, EndedItemKeepsItsWindowUntilStopped)
{
    open();
    ASSERT_TRUE(playClip("pattern.mkv"));
    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isEnded(); }, 10000));
    pumpFor(300); // the engine's own end-of-list stop notification is handled
    EXPECT_TRUE(window->getVideoWindow()->isVisible());
    EXPECT_TRUE(window->isFrontpageVisible());

    window->stop();
    EXPECT_TRUE(pumpUntil([&] { return !window->getVideoWindow()->isVisible(); }, 3000));
}

TEST_F(Playback, ClosingDuringPlaybackWhileTheEngineNotifies)
{
    // Time, pointer and pop-up notifications keep arriving on engine threads
    // while the window goes: none may reach a freed queue or window.
    for (int round = 0; round < 3; ++round)
    {
        open();
        ASSERT_TRUE(playClip("tone.mkv")) << round;
        ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->GetTime() > 300; }, 5000));
        {
            EngineNotifier notifier(window->getVlc()->player());
            ASSERT_TRUE(notifier.hasVideoOutput());
            // The pop-up requests reach the window before it closes.
            ASSERT_TRUE(pumpUntil([&] { return window->isMenuVisible(); }, 5000)) << round;
            pumpFor(100);
            window.reset();
        }
        pumpFor(50); // whatever was queued for the window is gone with it
    }
}

TEST_F(Playback, EndedItemShowsTheEndedStateAndPlaysAgain)
{
    // None of the test pattern's colours.
    const auto notPicture = [](juce::Colour c) { return !isSaturated(c); };
    open();
    ASSERT_TRUE(playClip("pattern.mkv"));
    ASSERT_TRUE(pictureBecomes(isSaturated, 0.3));
    auto* vlc = window->getVlc();
    auto* bar = window->getControlComponent();
    ASSERT_TRUE(pumpUntil([&] { return vlc->isEnded(); }, 10000));

    // All at once: the background (the front page) over the last frame,
    // without the bar, as over a stopped player.
    EXPECT_TRUE(pictureBecomes(notPicture, 0.97)) << "the last frame stays";
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(window->getVideoWindow()->isVisible());

    // Play (Space) plays the ended item again, from its start, and its
    // picture shows.
    window->switchPlayPause();
    ASSERT_TRUE(pumpUntil([&] { return vlc->isPlaying() && vlc->GetTime() > 0; }, 10000));
    EXPECT_LT(vlc->GetTime(), 2500);
    EXPECT_TRUE(pictureBecomes(isSaturated, 0.3)) << "the replayed item is hidden";
    EXPECT_TRUE(pumpUntil([&] { return bar->isShowingPauseImage(); }, 3000));

    // Once more through "Now playing", with the menu open over the ended item.
    ASSERT_TRUE(pumpUntil([&] { return vlc->isEnded(); }, 10000));
    ASSERT_TRUE(pictureBecomes(notPicture, 0.97));
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    MenuItem item;
    window->playListItem(0);
    ASSERT_TRUE(pumpUntil([&] { return vlc->isPlaying(); }, 10000));
    EXPECT_TRUE(pictureBecomes(isSaturated, 0.3)) << "the chosen item plays behind the background";
}

TEST_F(Playback, StopOnAStoppedEngineLeavesTheNextEndAnEnd)
{
    open();
    ASSERT_TRUE(playClip("pattern.mkv"));
    window->stop();
    ASSERT_TRUE(pumpUntil([&] { return !window->getVideoWindow()->isVisible(); }, 3000));
    window->stop(); // nothing to stop

    ASSERT_TRUE(playClip("pattern.mkv"));
    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isEnded(); }, 10000));
    pumpFor(300); // the engine's end-of-list stop notification is handled
    EXPECT_TRUE(window->getVideoWindow()->isVisible()) << "the end was taken for a stop";
    EXPECT_TRUE(window->getVlc()->isEnded());
}

TEST_F(Playback, BadMediaLeavesTheWindowUsableAndStoresNothing)
{
    const juce::File text = cwd.folder().getChildFile("notes.mkv");
    text.replaceWithText("not a film at all\n");
    const juce::File odd = cwd.folder().getChildFile(juce::String::fromUTF8("Été à Noël.mkv"));
    ASSERT_TRUE(juce::File(clipPath("tone.mkv")).copyFileTo(odd));
    open();
    window->appendAndPlay(cwd.folder().getChildFile("missing.mkv").getFullPathName().toStdString());
    window->appendAndPlay(text.getFullPathName().toStdString());
    pumpFor(500);
    EXPECT_FALSE(window->getVlc()->isPlaying());
    window->pause();
    window->stop();

    // The window still plays, a name with spaces and accents included, and
    // keeps its record under that name; the bad files get none.
    window->appendAndPlay(odd.getFullPathName().toStdString());
    ASSERT_TRUE(pumpUntil(
        [&] { return window->getVlc()->isPlaying() && window->getVlc()->GetTime() > 1100; },
        10000));
    window->pause();
    auto& records = window->getMediaTimes();
    EXPECT_GE(records.getIntValue(juce::String::fromUTF8("Été à Noël.mkv"), -1), 1);
    EXPECT_FALSE(records.containsKey("missing.mkv"));
    EXPECT_FALSE(records.containsKey("notes.mkv"));
}
