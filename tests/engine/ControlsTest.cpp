/*
 * Drives a real libVLC player through VLCWrapper and checks that settings read back before there
 * is media, while a clip plays and after a stop. Playback runs on the engine's own threads, so the
 * tests start a clip, pump until the track, output or end they need has shown up, and only then
 * check. Two tests also look past the wrapper, at the engine's own output variable and option
 * table.
 */
#include "PlaybackWaits.h"
#include "engine/VLCWrapper.h"
#include "engine/VlcObjects.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

using moravio::test::clipPath;
using moravio::test::pumpUntil;
using moravio::test::ScopedWorkingDirectory;
using moravio::test::startClip;
using moravio::test::waitForVideoOutput;
using moravio::test::waitUntilSettled;

namespace
{
bool hasId(const VLCWrapper::TrackList& tracks, int id)
{
    return std::any_of(tracks.begin(), tracks.end(),
                       [id](const auto& track) { return track.first == id; });
}

// What every getter of an output that does not exist answers, and setters
// that must do nothing without one.
void expectNoVideoOutput(VLCWrapper& wrapper, const char* state)
{
    SCOPED_TRACE(state);
    // The setters run first so that the getters below also show they left nothing behind: the 30
    // set here must read back as 0.
    wrapper.setVoutOptionInt("sub-margin", 30);
    wrapper.setAutoCrop(true);
    EXPECT_EQ(wrapper.getCrop(), "");
    EXPECT_TRUE(wrapper.getCropList().empty());
    EXPECT_EQ(wrapper.getVoutOptionInt("sub-margin"), 0);
    EXPECT_FALSE(wrapper.isAutoCrop());
    EXPECT_EQ(wrapper.getVideoTrack(), -1);
    EXPECT_TRUE(wrapper.getVideoTrackList().empty());
    EXPECT_EQ(wrapper.getSubtitlesCount(), 0);
    EXPECT_EQ(wrapper.getCurrentSubtitleIndex(), -1);
    EXPECT_TRUE(wrapper.getSubtitles().empty());
    EXPECT_EQ(wrapper.getSubtitleDelay(), 0);
    EXPECT_EQ(wrapper.getAspect(), "");
    EXPECT_GE(wrapper.getVolume(), 0.0);
}
} // namespace

TEST(Controls, NeutralValuesWithoutMediaWithoutVideoAndAfterStop)
{
    VLCWrapper wrapper;
    expectNoVideoOutput(wrapper, "no media");
    EXPECT_EQ(wrapper.getAudioTrack(), -1);
    EXPECT_TRUE(wrapper.getAudioTrackList().empty());
    EXPECT_EQ(wrapper.getAudioDelay(), 0);
    EXPECT_EQ(wrapper.getAudioChannel(), VLCWrapper::AudioChannelNone);
    EXPECT_FALSE(wrapper.loadSubtitle(clipPath("none.srt").c_str())); // no media to add it to

    startClip(wrapper, "audio.mp3");
    // The track list fills in some time after the start, so the lack of a video output is checked
    // once the clip's audio is known.
    ASSERT_TRUE(pumpUntil([&] { return !wrapper.getAudioTrackList().empty(); }, 10000));
    expectNoVideoOutput(wrapper, "audio only");

    wrapper.setVolume(64);
    wrapper.Stop();
    expectNoVideoOutput(wrapper, "after stop");
    EXPECT_EQ(wrapper.getAudioTrack(), -1);
    EXPECT_TRUE(wrapper.getAudioTrackList().empty());
    EXPECT_EQ(wrapper.getAudioChannel(), VLCWrapper::AudioChannelNone);
    // The engine drops its audio output on stop; the volume set stays what
    // the wrapper reports, instead of the engine's error value.
    EXPECT_EQ(wrapper.getVolume(), 64.0);
}

TEST(Controls, VolumeRateAndChannelOnAPlayingClip)
{
    VLCWrapper wrapper;
    startClip(wrapper, "tone.mkv");
    ASSERT_TRUE(waitUntilSettled(wrapper));

    wrapper.setVolume(87.9);
    // The fraction is cut, not rounded: 87.9 becomes 87 and not 88.
    EXPECT_EQ(wrapper.getVolume(), 87.0);
    wrapper.Mute(true);
    EXPECT_TRUE(wrapper.GetMute());
    wrapper.Mute(false);
    EXPECT_FALSE(wrapper.GetMute());

    wrapper.setRate(150);
    EXPECT_NEAR(wrapper.getRate(), 150.0, 0.01);

    wrapper.setAudioChannel(VLCWrapper::AudioChannelLeft);
    // Asserted because the loop below shows that bad values are ignored only if the mode is
    // already Left. The casts there force in numbers that must leave it alone.
    ASSERT_EQ(wrapper.getAudioChannel(), VLCWrapper::AudioChannelLeft);
    for (int outside : {0, 6})
    {
        wrapper.setAudioChannel((VLCWrapper::AudioChannel)outside);
        EXPECT_EQ(wrapper.getAudioChannel(), VLCWrapper::AudioChannelLeft) << outside;
    }

    wrapper.setAudioDelay(250000);
    EXPECT_EQ(wrapper.getAudioDelay(), 250000);

    // Empty settings (nothing chosen yet) keep the output working.
    wrapper.setAudioOutputDevice("", "");
    wrapper.setVolume(50);
    EXPECT_EQ(wrapper.getVolume(), 50.0);
    wrapper.Stop();
}

TEST(Controls, ATimeAtOrPastTheLengthEndsTheClip)
{
    // The slider at its end and a key seek past the end both ask for the
    // length: the clip ends, and its time never goes back to the start.
    for (const int64_t past : {0, 5000})
    {
        SCOPED_TRACE(past);
        VLCWrapper wrapper;
        startClip(wrapper, "tone.mkv");
        ASSERT_TRUE(waitUntilSettled(wrapper));
        const int64_t length = wrapper.GetLength();
        // Keeps the last second, which the check below watches, well clear of the start of the
        // clip.
        ASSERT_GT(length, 2000);
        wrapper.SetTime(length + past);
        bool wentBack = false;
        int64_t latest = 0;
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                const int64_t t = wrapper.GetTime();
                // Going back counts only once the last second has been reached, so early times
                // read before the seek lands do not trip it. In a 5000 ms clip, 300 then 4600 is
                // fine, but 4600 then 0 sets the flag, which stays set.
                wentBack = wentBack || (latest > length - 1000 && t < length - 1000);
                latest = std::max(latest, t);
                return wrapper.isEnded();
            },
            15000));
        EXPECT_FALSE(wentBack) << "the time went back to " << wrapper.GetTime();
        wrapper.Stop();
    }
}

TEST(Controls, CropAndOutputOptionsDuringVideo)
{
    VLCWrapper wrapper;
    startClip(wrapper, "tone.mkv");
    // Until the engine has a video output the crop list is empty and output options read 0, hence
    // the wait.
    ASSERT_TRUE(waitForVideoOutput(wrapper));

    const auto crops = wrapper.getCropList();
    EXPECT_EQ(crops.front(), "");
    EXPECT_NE(std::find(crops.begin(), crops.end(), "16:9"), crops.end());
    wrapper.setCrop("16:9");
    EXPECT_EQ(wrapper.getCrop(), "16:9");
    wrapper.setCrop("");
    EXPECT_EQ(wrapper.getCrop(), "");

    wrapper.setVoutOptionInt("sub-margin", 40);
    EXPECT_EQ(wrapper.getVoutOptionInt("sub-margin"), 40);
    // Wrong names and types read as 0 and change nothing.
    wrapper.setVoutOptionInt("crop", 3);
    EXPECT_EQ(wrapper.getCrop(), "");
    // The output's crop variable holds a string, so asking for it as an integer gives 0 rather
    // than a reading of its text.
    EXPECT_EQ(wrapper.getVoutOptionInt("crop"), 0);
    EXPECT_EQ(wrapper.getVoutOptionInt("no-such-variable"), 0);

    wrapper.setAutoCrop(true);
    EXPECT_FALSE(wrapper.isAutoCrop());

    wrapper.setAspect("16:9");
    EXPECT_EQ(wrapper.getAspect(), "16:9");
    wrapper.setAspect("");
    EXPECT_EQ(wrapper.getAspect(), "");

    EXPECT_TRUE(hasId(wrapper.getVideoTrackList(), wrapper.getVideoTrack()));
    wrapper.Stop();
}

TEST(Controls, CropSetBeforeTheOutputStartsReachesIt)
{
    VLCWrapper wrapper;
    wrapper.setCrop("4:3");
    EXPECT_EQ(wrapper.getCrop(), "4:3"); // kept for the output to come
    startClip(wrapper, "pattern.mkv");
    ASSERT_TRUE(waitForVideoOutput(wrapper));
    // The wrapper already answered 4:3 with no output at all, so its getter could not show that
    // the crop arrived; the output's own variable does.
    VlcObjectRef<vout_thread_t> vout(GetVout(wrapper.player()));
    ASSERT_TRUE(vout);
    // var_GetString returns a copy that the caller has to release with free(), hence the deleter.
    std::unique_ptr<char, void (*)(void*)> crop(var_GetString(vout.get(), "crop"), std::free);
    EXPECT_STREQ(crop.get(), "4:3");
    wrapper.Stop();
}

TEST(Controls, PictureAdjustmentReadsBack)
{
    VLCWrapper wrapper;
    wrapper.setVideoAdjust(true); // no video output: the engine refuses
    // The answer is the setting asked for, not whether the engine took it.
    EXPECT_TRUE(wrapper.getVideoAdjust());
    wrapper.setVideoAdjust(false);
    EXPECT_FALSE(wrapper.getVideoAdjust());

    struct Case
    {
        const char* name;
        void (VLCWrapper::*set)(double);
        double (VLCWrapper::*get)() const;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"contrast", &VLCWrapper::setVideoContrast, &VLCWrapper::getVideoContrast, 1.5, 1.5},
        {"brightness", &VLCWrapper::setVideoBrightness, &VLCWrapper::getVideoBrightness, 0.25,
         0.25},
        {"saturation", &VLCWrapper::setVideoSaturation, &VLCWrapper::getVideoSaturation, 1.75,
         1.75},
        {"gamma", &VLCWrapper::setVideoGamma, &VLCWrapper::getVideoGamma, 0.5, 0.5},
        {"hue truncated", &VLCWrapper::setVideoHue, &VLCWrapper::getVideoHue, 50.7, 50.0},
    };
    // These values are set while the adjustment is off and no clip is open, so the wrapper has to
    // accept them ahead of any output. Hue drops its fraction: 50.7 reads back as 50.
    for (const auto& c : cases)
    {
        (wrapper.*c.set)(c.value);
        EXPECT_NEAR((wrapper.*c.get)(), c.expected, 1e-4) << c.name;
    }

    startClip(wrapper, "pattern.mkv");
    ASSERT_TRUE(waitForVideoOutput(wrapper));
    wrapper.setVideoAdjust(true);
    EXPECT_TRUE(wrapper.getVideoAdjust());
    // The hue set before the clip has to survive the start of the output and the switch to on.
    EXPECT_NEAR(wrapper.getVideoHue(), 50.0, 1e-4);
    wrapper.Stop();
}

// The table of adjustments says what the engine's filter declares, and a
// new player starts at each one's neutral value.
TEST(Controls, PictureAdjustmentTableIsTheEnginesFilter)
{
    VLCWrapper wrapper;
    for (const PictureAdjustmentSpec& spec : pictureAdjustments())
    {
        SCOPED_TRACE(spec.option);
        // Compares addresses: the lookup has to return the table's own entry, so of two rows for
        // one adjustment, one would fail here.
        EXPECT_EQ(&pictureAdjustmentSpec(spec.adjustment), &spec);
        const module_config_t* item = config_FindConfig(spec.option);
        // config_FindConfig gives null for an unknown option name; the assert ends the test before
        // item is dereferenced.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(config_GetType(spec.option), VLC_VAR_FLOAT);
        EXPECT_FLOAT_EQ(item->min.f, (float)spec.minimum);
        EXPECT_FLOAT_EQ(item->max.f, (float)spec.maximum);
        EXPECT_FLOAT_EQ(item->orig.f, (float)spec.neutral);
        EXPECT_NEAR(wrapper.getVideoAdjustment(spec.adjustment), spec.neutral, 1e-4);
    }
}

TEST(Controls, TwoAudioTracksListAndSwitch)
{
    VLCWrapper wrapper;
    startClip(wrapper, "twoaudio.mkv");
    // Waits for three because the list counts the engine's disable entry; stopping at the first
    // track could catch the list half filled.
    ASSERT_TRUE(pumpUntil([&] { return wrapper.getAudioTrackList().size() >= 3; }, 10000));
    const auto tracks = wrapper.getAudioTrackList();
    // The engine's own "Disable" entry, then the two tracks.
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_EQ(tracks[0].first, -1);
    EXPECT_FALSE(tracks[1].second.empty());
    EXPECT_EQ(wrapper.getAudioTrack(), tracks[1].first);

    // The switch may take effect only later, so the result is waited for. Choosing -1, the id of
    // the disable entry, turns the track off.
    wrapper.setAudioTrack(tracks[2].first);
    EXPECT_TRUE(pumpUntil([&] { return wrapper.getAudioTrack() == tracks[2].first; }, 10000));
    wrapper.setAudioTrack(-1);
    EXPECT_TRUE(pumpUntil([&] { return wrapper.getAudioTrack() == -1; }, 10000));
    wrapper.Stop();
}

TEST(Controls, SubtitleFileLoadsIntoTheList)
{
    ScopedWorkingDirectory folder;
    // A name that needs escaping in a URI.
    const juce::File subtitle = folder.folder().getChildFile("sub title #1 \xc3\xa9.srt");
    // One cue covers the first nine seconds. An unescaped # in the name would start a URI's
    // fragment and cut the path short there.
    ASSERT_TRUE(subtitle.replaceWithText("1\n00:00:00,000 --> 00:00:09,000\nHello\n\n"));

    VLCWrapper wrapper;
    startClip(wrapper, "tone.mkv");
    EXPECT_TRUE(wrapper.getSubtitles().empty());
    ASSERT_TRUE(wrapper.loadSubtitle(subtitle.getFullPathName().toRawUTF8()));
    // A true result does not mean that the track is listed yet, so the count is polled.
    ASSERT_TRUE(pumpUntil([&] { return wrapper.getSubtitlesCount() > 0; }, 10000));
    const auto subtitles = wrapper.getSubtitles();
    // Nothing in the test selects the track: the engine is expected to turn the loaded subtitle on
    // by itself.
    EXPECT_TRUE(pumpUntil([&] { return wrapper.getCurrentSubtitleIndex() >= 0; }, 10000));
    EXPECT_TRUE(hasId(wrapper.getSubtitles(), wrapper.getCurrentSubtitleIndex()));
    EXPECT_TRUE(hasId(subtitles, -1)); // the engine's "Disable" entry

    wrapper.setSubtitleIndex(-1);
    EXPECT_TRUE(pumpUntil([&] { return wrapper.getCurrentSubtitleIndex() == -1; }, 10000));
    wrapper.setSubtitleDelay(-500000);
    EXPECT_EQ(wrapper.getSubtitleDelay(), -500000);

    // Files that cannot be loaded add nothing and break nothing.
    const size_t before = wrapper.getSubtitles().size();
    EXPECT_FALSE(wrapper.loadSubtitle(""));
    EXPECT_FALSE(wrapper.loadSubtitle(nullptr));
    wrapper.loadSubtitle(folder.folder().getChildFile("missing.srt").getFullPathName().toRawUTF8());
    // No condition can be waited for when nothing should happen, so a fixed time gives a late
    // track the chance to show up.
    moravio::test::pumpFor(300);
    EXPECT_EQ(wrapper.getSubtitles().size(), before);
    EXPECT_TRUE(wrapper.isPlaying());
    wrapper.Stop();
}
