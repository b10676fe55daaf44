// What the engine's controls do to the sound that reaches a real output: a
// private PulseAudio server's null sink, whose monitor is recorded.
#include "PlaybackWaits.h"
#include "engine/VLCWrapper.h"
#include "support/LiveAudioOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using moravio::test::PulseAudioSink;
using moravio::test::RecordedSound;

namespace
{
[[maybe_unused]] const bool listens = PulseAudioSink::requestForThisProcess();

const double leftTone = 440., rightTone = 1000.; // "leftright.wav"

class Heard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sink = PulseAudioSink::instance();
        if (sink == nullptr)
            GTEST_SKIP() << PulseAudioSink::unavailableReason();
    }
    void TearDown() override { wrapper.Stop(); }

    // Plays a clip and waits until it is heard; fails when the engine plays
    // to another output than the server's (a silent fallback).
    void play(const char* clip)
    {
        moravio::test::startClip(wrapper, clip);
        ASSERT_TRUE(moravio::test::pumpUntil(
            [&] { return moravio::test::playsThroughTestServer(wrapper.player()); }, 10000))
            << "the engine does not play through PulseAudio";
        RecordedSound sound;
        ASSERT_TRUE(sink->listenUntil([](const RecordedSound& s) { return !s.silent(); }, &sound))
            << clip << " is not heard: " << sound.loudness();
        // The level the tests compare with.
        wrapper.setVolume(100);
    }

    PulseAudioSink* sink = nullptr;
    VLCWrapper wrapper;
};
} // namespace

// The sound server's volume scale is cubic, as a desktop's volume control
// is: half the volume is an eighth of the level (-18 dB), twice the volume
// eight times the level.
TEST_F(Heard, VolumeChangesTheLevelHeard)
{
    play("leftright.wav");
    const double normal = sink->settledLoudness();
    ASSERT_GT(normal, 1000.);
    for (double volume : {50, 200, 25, 100})
    {
        wrapper.setVolume(volume);
        double ratio = 0.;
        EXPECT_TRUE(sink->settlesAtVolume(volume, normal, &ratio)) << volume << ": " << ratio;
    }
}

TEST_F(Heard, MuteSilencesAndUnmuteBringsTheSoundBack)
{
    play("leftright.wav");
    const double normal = sink->settledLoudness();
    wrapper.Mute(true);
    EXPECT_TRUE(sink->listenUntil([](const RecordedSound& s) { return s.silent(); }));
    EXPECT_TRUE(wrapper.isPlaying());
    wrapper.Mute(false);
    EXPECT_GT(sink->settledLoudness(), normal * 0.8);
}

TEST_F(Heard, ChannelModesPutTheTonesOnTheirChannels)
{
    play("leftright.wav");
    struct Case
    {
        VLCWrapper::AudioChannel mode;
        const char* name;
        double onLeft, onRight; // the tone each channel carries
    };
    const Case cases[] = {
        {VLCWrapper::AudioChannelReverseStereo, "reverse", rightTone, leftTone},
        {VLCWrapper::AudioChannelLeft, "left", leftTone, leftTone},
        {VLCWrapper::AudioChannelRight, "right", rightTone, rightTone},
        {VLCWrapper::AudioChannelStereo, "stereo", leftTone, rightTone},
    };
    for (const auto& c : cases)
    {
        wrapper.setAudioChannel(c.mode);
        RecordedSound sound;
        // A channel carries a tone when it is loud in it and the other tone
        // is at least 20 dB below it.
        const auto carries = [](const RecordedSound& s, RecordedSound::Channel channel, double tone)
        {
            const double other = tone == leftTone ? rightTone : leftTone;
            return s.toneLevel(channel, tone) > 1000. &&
                   s.toneLevel(channel, other) < 0.1 * s.toneLevel(channel, tone);
        };
        EXPECT_TRUE(sink->listenUntil(
            [&](const RecordedSound& s)
            {
                return carries(s, RecordedSound::left, c.onLeft) &&
                       carries(s, RecordedSound::right, c.onRight);
            },
            &sound))
            << c.name << ": left " << sound.toneLevel(RecordedSound::left, leftTone) << " / "
            << sound.toneLevel(RecordedSound::left, rightTone) << ", right "
            << sound.toneLevel(RecordedSound::right, leftTone) << " / "
            << sound.toneLevel(RecordedSound::right, rightTone);
    }
}

TEST_F(Heard, EqualizerPresetsShapeTheSoundAndDisableMakesItFlatAgain)
{
    const char* option = "equalizer-preset";
    const auto presets = wrapper.getConfigOptionInfoString(option).second;
    const auto offered = [&](const std::string& name)
    {
        return std::any_of(presets.begin(), presets.end(),
                           [&](const auto& preset) { return preset.first == name; });
    };
    ASSERT_TRUE(offered("fullbass") && offered("fulltreble"));
    play("bands.wav");
    const double low = 100., high = 8000.; // the clip's tones
    // How much louder the low tone is than the high one, in dB.
    const auto tilt = [&](const RecordedSound& s)
    {
        return 20. * std::log10(std::max(1., s.toneLevel(RecordedSound::left, low)) /
                                std::max(1., s.toneLevel(RecordedSound::left, high)));
    };
    RecordedSound sound;
    ASSERT_TRUE(
        sink->listenUntil([&](const RecordedSound& s) { return std::abs(tilt(s)) < 3.; }, &sound))
        << "flat at the start: " << tilt(sound) << " dB";

    struct Case
    {
        const char* preset;
        double lowest, highest; // the tilt heard, in dB
    };
    // Each preset moves the two tones 20 to 40 dB apart.
    const Case cases[] = {
        {"fullbass", 10., 60.}, {"", -3., 3.}, {"fulltreble", -60., -10.}, {"", -3., 3.}};
    for (const auto& c : cases)
    {
        wrapper.setAoutFilterOptionString(option, "equalizer", c.preset);
        EXPECT_TRUE(sink->listenUntil([&](const RecordedSound& s)
                                      { return tilt(s) >= c.lowest && tilt(s) <= c.highest; },
                                      &sound))
            << (*c.preset != '\0' ? c.preset : "disabled") << ": " << tilt(sound) << " dB";
    }
}

// Choosing the output the player already plays on, as the sound menu and
// every start do, keeps the live output: the volume is still heard, also
// after a pause, and a resume keeps the volume set.
TEST_F(Heard, VolumeIsHeardAfterTheOutputIsChosenAndAcrossAPause)
{
    play("leftright.wav");
    const double normal = sink->settledLoudness();
    double ratio = 0.;
    const auto heardAt = [&](double volume)
    { return sink->settlesAtVolume(volume, normal, &ratio); };
    wrapper.setAudioOutputDevice("pulse", PulseAudioSink::heardSink);
    wrapper.setVolume(50);
    EXPECT_TRUE(heardAt(50)) << "after the output was chosen: " << ratio;

    wrapper.Pause();
    ASSERT_TRUE(moravio::test::pumpUntil([&] { return wrapper.isPaused(); }, 10000));
    EXPECT_TRUE(sink->listenUntil([](const RecordedSound& s) { return s.silent(); }));
    wrapper.setAudioOutputDevice("pulse", PulseAudioSink::heardSink);
    wrapper.Pause();
    ASSERT_TRUE(moravio::test::pumpUntil([&] { return wrapper.isPlaying(); }, 10000));
    EXPECT_TRUE(heardAt(50)) << "after the resume: " << ratio;
    wrapper.setVolume(100);
    EXPECT_TRUE(heardAt(100)) << "set after the resume: " << ratio;
}

// Choosing a device moves the playing sound to it, with its volume.
TEST_F(Heard, ChosenDeviceIsWhereTheSoundGoes)
{
    play("leftright.wav");
    const double normal = sink->settledLoudness();
    const auto silentOn = [&](const char* device)
    {
        return sink->listenUntil([](const RecordedSound& s) { return s.silent(); }, nullptr, 15000,
                                 300, device);
    };
    double ratio = 0.;
    wrapper.setAudioOutputDevice("pulse", PulseAudioSink::otherSink);
    EXPECT_TRUE(sink->settlesAtVolume(100, normal, &ratio, PulseAudioSink::otherSink)) << ratio;
    EXPECT_TRUE(silentOn(PulseAudioSink::heardSink));
    EXPECT_EQ(liveOutputDevice(wrapper.player()), PulseAudioSink::otherSink);
    wrapper.setVolume(50);
    EXPECT_TRUE(sink->settlesAtVolume(50, normal, &ratio, PulseAudioSink::otherSink)) << ratio;

    wrapper.setVolume(100);
    wrapper.setAudioOutputDevice("pulse", PulseAudioSink::heardSink);
    EXPECT_TRUE(sink->settlesAtVolume(100, normal, &ratio)) << ratio;
    EXPECT_TRUE(silentOn(PulseAudioSink::otherSink));
}

// Another output module chosen during playback waits for the next item: the
// playing one stays heard and its volume still works; the next item plays
// on the module chosen, and choosing the sound server again brings the
// sound back from the item after.
TEST_F(Heard, AnotherModuleChosenDuringPlaybackTakesOverAtTheNextItem)
{
    play("leftright.wav");
    const double normal = sink->settledLoudness();
    double ratio = 0.;
    wrapper.setAudioOutputDevice("adummy", "");
    wrapper.setVolume(50);
    EXPECT_TRUE(sink->settlesAtVolume(50, normal, &ratio)) << ratio;

    moravio::test::startClip(wrapper, "leftright.wav");
    EXPECT_TRUE(sink->listenUntil([](const RecordedSound& s) { return s.silent(); }))
        << "the next item plays on the module chosen";
    wrapper.setAudioOutputDevice("pulse", PulseAudioSink::heardSink);
    EXPECT_TRUE(sink->listenUntil([](const RecordedSound& s) { return s.silent(); }));
    moravio::test::startClip(wrapper, "leftright.wav");
    EXPECT_TRUE(sink->listenUntil([](const RecordedSound& s) { return !s.silent(); }))
        << "the item after plays on the sound server";
    // Its volume control reaches the output it plays on.
    wrapper.setVolume(100);
    const double back = sink->settledLoudness();
    wrapper.setVolume(50);
    EXPECT_TRUE(sink->settlesAtVolume(50, back, &ratio)) << ratio;
}
