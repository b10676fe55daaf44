/*
 * Drives the sound menu of an open window as a user would and checks the outcome in the rows and
 * marks of the level, the stored settings, the engine and, where a sound server is available, the
 * sound itself. Tests that listen first play a clip, then poll recordings taken from a PulseAudio
 * sink until they show silence, a tone balance or a volume. They share that sink through the
 * fixture and skip when it is null, while the others need only the window and the engine. A
 * loudness used as the reference has to be measured before the volume is changed, and an engine
 * option has to be kept before it is changed.
 */
#include "OptionMenuSupport.h"
#include "controls/ControlComponent.h"
#include "controls/SecondaryControlComponent.h"
#include "menu/MenuItem.h"
#include "menus/PlayerMenus.h"
#include "support/LiveAudioOutput.h"

#include <cmath>

using moravio::test::PulseAudioSink;
using moravio::test::RecordedSound;
using moravio::test::strings;

namespace
{
// Initialized for its side effect, during static initialization, so the request is made before a
// test body runs. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool listens = PulseAudioSink::requestForThisProcess();

// The fixture has the same short name as the menu class it exercises, and test bodies derive from
// the fixture. The menu class therefore has to be written as moravio::menus::SoundMenu in here.
class SoundMenu : public moravio::test::OptionMenuFixture
{
protected:
    void SetUp() override
    {
        // May be null. That is not a failure here, because the tests that do not listen can still
        // run.
        sink = PulseAudioSink::instance();
        writeWindowedSettings();
        open();
    }

    // Plays a clip and waits until it is heard through the test's sound
    // server (a fallback to another output fails).
    bool playHeard(const char* clip)
    {
        if (!playClip(clip))
            return false;
        // A non-fatal check: on a fallback output the test is marked as failed, but the function
        // goes on to listen and can still return true.
        EXPECT_TRUE(moravio::test::pumpUntil(
            [&] { return moravio::test::playsThroughTestServer(window->getVlc()->player()); },
            10000))
            << "the engine does not play through PulseAudio";
        return sink->listenUntil([](const RecordedSound& s) { return !s.silent(); });
    }
    // Whether the level heard settles at what the volume gives, against the
    // level at 100.
    bool heardAtVolume(double volume, double normal, const char* device = PulseAudioSink::heardSink)
    {
        // Filled in by the sink and used for the failure message alone; the start value keeps that
        // message defined.
        double ratio = 0.;
        const bool heard = sink->settlesAtVolume(volume, normal, &ratio, device);
        EXPECT_TRUE(heard) << volume << "%: " << ratio << " of the normal level";
        return heard;
    }
    bool heardSilence(const char* device = PulseAudioSink::heardSink)
    {
        // The null pointer asks for no copy of the recording; the equalizer test passes a
        // RecordedSound there to report what was heard. Besides a stop in playback, this shows
        // that the sound has left one device for another.
        return sink->listenUntil([](const RecordedSound& s) { return s.silent(); }, nullptr, 15000,
                                 300, device);
    }

    // The helpers above use it without a null check, so a test has to skip on null before it calls
    // them.
    PulseAudioSink* sink = nullptr;

    // The display texts of one output's devices, or the descriptions of the
    // outputs when there are several.
    static juce::StringArray outputLevel(const moravio::menus::SoundMenu::AudioOutputs& outputs)
    {
        // Mirrors the menu's own rule, so the expected rows follow from the engine's list. An
        // output is ((description, name), devices): {{"Test output", "test-output"}, {{"Speakers",
        // "spk"}}} alone gives "Speakers", and with a second output beside it gives "Test output".
        // An empty list gives no rows.
        juce::StringArray labels;
        if (outputs.size() == 1)
            for (const auto& device : outputs.front().second)
                labels.add(juce::String::fromUTF8(device.first.c_str()));
        else
            for (const auto& output : outputs)
                labels.add(juce::String::fromUTF8(output.first.first.c_str()));
        return labels;
    }
};
} // namespace

TEST_F(SoundMenu, AudioEntryReadsDisableWhileAudioIsOnAndEnableAfter)
{
    if (sink == nullptr)
        GTEST_SKIP() << PulseAudioSink::unavailableReason();
    keepInt("audio");
    // Forces a known start, as the engine may hold either value; the row's text depends on it.
    window->getVlc()->setConfigOptionBool("audio", true);
    ASSERT_TRUE(playHeard("leftright.wav"));
    choose("Sound");
    EXPECT_EQ(level(), strings({"Volume", "Delay", "Equalizer", "Select Track", "Disable",
                                "Channel", "Output"}));
    // The playing clip loses its sound at once, and gets it back.
    choose("Disable");
    EXPECT_FALSE(window->getVlc()->getConfigOptionBool("audio"));
    EXPECT_TRUE(heardSilence());
    EXPECT_EQ(level()[4], "Enable");
    choose("Enable");
    EXPECT_TRUE(window->getVlc()->getConfigOptionBool("audio"));
    EXPECT_TRUE(sink->listenUntil([](const RecordedSound& s) { return !s.silent(); }));
    EXPECT_EQ(level()[4], "Disable");
    // Unlike the equalizer preset, this choice leaves no key of its own in the settings.
    EXPECT_FALSE(settings().containsKey("audio"));
}

TEST_F(SoundMenu, EqualizerPresetIsStoredAndHeardAgainAfterARestart)
{
    if (sink == nullptr)
        GTEST_SKIP() << PulseAudioSink::unavailableReason();
    // All three are kept before the first choice. The preset is chosen through the menu, and the
    // preset and the filter are also blanked by hand further down.
    keepString("equalizer-preset");
    keepString("audio-filter");
    keepString("equalizer-bands");
    chooseEach({"Sound", "Equalizer"});
    const auto presets = window->getVlc()->getConfigOptionInfoString("equalizer-preset").second;
    ASSERT_GT(presets.size(), 2u);
    // One row more than there are presets, for "Disable" at index 0: three presets would give four
    // rows.
    EXPECT_EQ(level().size(), (int)presets.size() + 1);
    EXPECT_EQ(level()[0], "Disable");
    // Looked up by its engine value, since the row shows the description that goes with it. The
    // settings are then expected to hold the value, not the description.
    const auto preset = std::find_if(presets.begin(), presets.end(),
                                     [](const auto& p) { return p.first == "fullbass"; });
    ASSERT_NE(preset, presets.end());
    const juce::String label = juce::String::fromUTF8(preset->second.c_str());
    choose(label);
    EXPECT_EQ(marked(), strings({label}));
    EXPECT_EQ(settings().getValue("equalizer-preset"), juce::String(preset->first));

    // A restart, in an engine that has forgotten the preset.
    close();
    {
        // Closing the window alone would leave the preset in the engine, and the mark after
        // reopening would prove nothing. With both options blanked, it has to come from the
        // settings.
        VLCWrapper vlc;
        vlc.setConfigOptionString("equalizer-preset", "");
        vlc.setConfigOptionString("audio-filter", "");
    }
    open();
    chooseEach({"Sound", "Equalizer"});
    EXPECT_EQ(marked(), strings({label}));
    // The clip's low tone stands 20 dB and more above its high one through
    // the preset, and level with it without.
    const auto tilt = [](const RecordedSound& s)
    {
        // The difference of the two tones in decibels: levels of 1000 and 100 give 20 * log10(10)
        // = 20. The floor of 1 keeps a zero level out of the division and the logarithm.
        return 20. * std::log10(std::max(1., s.toneLevel(RecordedSound::left, 100.)) /
                                std::max(1., s.toneLevel(RecordedSound::left, 8000.)));
    };
    RecordedSound sound;
    ASSERT_TRUE(playHeard("bands.wav"));
    // The limit of 10 dB lies between the two expected states, about 20 and about 0, so neither
    // has to be met exactly.
    EXPECT_TRUE(sink->listenUntil([&](const RecordedSound& s) { return tilt(s) > 10.; }, &sound))
        << "the stored preset at the start: " << tilt(sound) << " dB";

    // "Disable" turns it off, on the playing output too, and that is kept.
    choose("Disable");
    EXPECT_EQ(marked(), strings({"Disable"}));
    // The fallback "unset" would be returned if the key were missing, so this also checks that the
    // key is still there.
    EXPECT_EQ(settings().getValue("equalizer-preset", "unset"), "");
    EXPECT_TRUE(
        sink->listenUntil([&](const RecordedSound& s) { return std::abs(tilt(s)) < 3.; }, &sound))
        << "disabled: " << tilt(sound) << " dB";
}

TEST_F(SoundMenu, OutputLevelShowsTheEngineOutputs)
{
    chooseEach({"Sound", "Output"});
    EXPECT_EQ(level(), outputLevel(window->getVlc()->getAudioOutputList()));
}

TEST_F(SoundMenu, SingleOutputShowsItsDevicesDirectlyAndTheChoiceIsKept)
{
    // Not outputs of this engine, so choosing one changes nothing in it.
    const moravio::menus::SoundMenu::AudioOutputs one = {
        {{"Test output", "test-output"}, {{"Speakers", "spk"}, {"Headphones", "hp"}}}};
    // Holds the same first output as the single list, so a choice made in one list can be looked
    // for in the other. The second output has no devices.
    const moravio::menus::SoundMenu::AudioOutputs two = {one.front(), {{"Other output", "other-output"}, {}}};
    MenuItem item;
    chooseEach({"Sound", "Output"});

    // Swaps the rows of the open level for made-up ones. The path stays at "Output", which the
    // check of the path further down relies on.
    menu().levelList().clear();
    menus->sound().addAudioOutputEntries(item, two);
    EXPECT_EQ(level(), strings({"Test output", "Other output"}));
    // With several outputs a row leads on to its devices; with a single one, the row is a device
    // and choosing it acts at once.
    EXPECT_EQ(entry("Test output").getActionEffect(), AbstractMenuItem::ActionOpensLevel);
    EXPECT_TRUE(marked().isEmpty());

    menu().levelList().clear();
    menus->sound().addAudioOutputEntries(item, one);
    EXPECT_EQ(level(), strings({"Speakers", "Headphones"}));
    EXPECT_EQ(entry("Headphones").getActionEffect(), AbstractMenuItem::ActionAndRefresh);
    choose("Headphones");
    // The level named just the device, yet its output is stored along with it.
    EXPECT_EQ(settings().getValue("SETTINGS_AUDIO_OUTPUT"), "test-output");
    EXPECT_EQ(settings().getValue("SETTINGS_AUDIO_DEVICE"), "hp");

    menu().levelList().clear();
    menus->sound().addAudioOutputEntries(item, one);
    // Marks are set while rows are added, so the rows are built again to show the stored choice.
    // In the list of two outputs the same choice marks the output instead of the device.
    EXPECT_EQ(marked(), strings({"Headphones"}));
    menu().levelList().clear();
    menus->sound().addAudioOutputEntries(item, two);
    EXPECT_EQ(marked(), strings({"Test output"}));

    // An output without devices opens an empty level that leads back.
    choose("Other output");
    EXPECT_TRUE(level().isEmpty());
    EXPECT_EQ(path(), strings({"Menu", "Sound", "Output", "Other output"}));
    chooseRecent("Sound");
    // The seven rows of the "Sound" level, from "Volume" to "Output".
    EXPECT_EQ(level().size(), 7);
}

TEST_F(SoundMenu, ChannelModesMarkTheEngineMode)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    chooseEach({"Sound", "Channel"});
    EXPECT_EQ(level(), strings({"Stereo", "Reverse", "Left", "Right", "Dolby"}));
    choose("Left");
    // Polled, because the engine may report the new mode a little after the choice.
    EXPECT_TRUE(moravio::test::pumpUntil(
        [&] { return window->getVlc()->getAudioChannel() == VLCWrapper::AudioChannelLeft; }, 3000));
    // Builds the level again, so that its mark reflects the mode the engine now reports.
    menu().forceMenuRefresh();
    EXPECT_EQ(marked(), strings({"Left"}));
}

TEST_F(SoundMenu, AudioTracksOfTheMediaAreListed)
{
    ASSERT_TRUE(playClip("twoaudio.mkv"));
    // The list fills while the clip is being opened. Waiting for it keeps the rows and the list
    // read below in step.
    ASSERT_TRUE(moravio::test::pumpUntil(
        [&] { return window->getVlc()->getAudioTrackList().size() >= 3; }, 5000));
    chooseEach({"Sound", "Select Track"});
    const auto tracks = window->getVlc()->getAudioTrackList();
    ASSERT_EQ(level().size(), (int)tracks.size());
    const juce::String second = juce::String::fromUTF8(tracks.back().second.c_str());
    choose(second);
    EXPECT_EQ(window->getVlc()->getAudioTrack(), tracks.back().first);
    EXPECT_EQ(marked(), strings({second}));
}

// A track title in bytes that are not UTF-8 (the container holds them as
// given): every track is still listed, as valid text.
TEST_F(SoundMenu, ATrackTitleThatIsNotUtf8IsListedAsText)
{
    const juce::File made = cwd.folder().getChildFile("made.mkv");
    // Makes a clip with one video and one audio stream, whose title is a plain ASCII marker that
    // can be found in the file. Checksums are turned off because the title's bytes are changed
    // afterwards, and a stored checksum would no longer match.
    ASSERT_TRUE(moravio::test::runTool({"ffmpeg",
                                        "-nostdin",
                                        "-loglevel",
                                        "error",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "testsrc=duration=4:size=160x120:rate=25",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "sine=duration=4",
                                        "-map",
                                        "0",
                                        "-map",
                                        "1",
                                        "-c:v",
                                        "mpeg4",
                                        "-c:a",
                                        "mp3",
                                        "-metadata:s:a:0",
                                        "title=ZZpiste",
                                        "-write_crc32",
                                        "0",
                                        made.getFullPathName()},
                                       60000));
    juce::MemoryBlock bytes;
    ASSERT_TRUE(made.loadFileAsData(bytes));
    const std::string marker = "ZZpiste";
    std::string data(static_cast<const char*>(bytes.getData()), bytes.getSize());
    const size_t at = data.find(marker);
    ASSERT_NE(at, std::string::npos);
    // Two bytes replace two bytes, so the sizes and offsets inside the container still hold. The
    // byte C0 cannot occur in UTF-8, so the title becomes two invalid bytes followed by "piste".
    data.replace(at, 2, "\xc0\xc0");
    const juce::File odd = cwd.folder().getChildFile("odd.mkv");
    ASSERT_TRUE(odd.replaceWithData(data.data(), data.size()));

    window->appendAndPlay(odd.getFullPathName().toStdString());
    // One audio stream gives two entries, as libVLC also lists one for no track.
    ASSERT_TRUE(moravio::test::pumpUntil(
        [&] { return window->getVlc()->getAudioTrackList().size() >= 2; }, 10000));
    chooseEach({"Sound", "Select Track"});
    const juce::StringArray shown = level();
    ASSERT_EQ(shown.size(), (int)window->getVlc()->getAudioTrackList().size());
    for (const auto& label : shown)
        EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(label.toRawUTF8(), 1 << 20)) << label;
}

// A volume chosen in the list is heard, kept, and the slider shows it.
TEST_F(SoundMenu, VolumeChosenInTheListIsHeardAndStored)
{
    if (sink == nullptr)
        GTEST_SKIP() << PulseAudioSink::unavailableReason();
    ASSERT_TRUE(playHeard("leftright.wav"));
    // Measured before the volume is touched; the later ratio is taken against it.
    const double normal = sink->settledLoudness();
    chooseEach({"Sound", "Volume", "50%"});
    EXPECT_TRUE(heardAtVolume(50, normal));
    EXPECT_EQ(settings().getDoubleValue("SETTINGS_VOLUME"), 50.);
    EXPECT_EQ(window->getControlComponent()->secondaryPanel().slider().getValue(), 50.);
    EXPECT_EQ(marked(), strings({"50%"}));
}

// The output and device chosen in the menu during playback, then a pause and
// a resume: the volume slider still changes what is heard, a volume set
// with it does not snap back on the resume, and the device chosen is where
// the sound goes.
TEST_F(SoundMenu, VolumeSliderIsHeardAfterAnOutputIsChosenAndAcrossAPause)
{
    if (sink == nullptr)
        GTEST_SKIP() << PulseAudioSink::unavailableReason();
    ASSERT_TRUE(playHeard("leftright.wav"));
    const double normal = sink->settledLoudness();
    auto& volumeSlider = window->getControlComponent()->secondaryPanel().slider();
    const auto outputs = window->getVlc()->getAudioOutputList();
    // Matched by the output's name, as the description is display text. The description is then
    // what has to be chosen in the menu.
    const auto pulse = std::find_if(outputs.begin(), outputs.end(),
                                    [](const auto& o) { return o.first.second == "pulse"; });
    ASSERT_NE(pulse, outputs.end());
    const juce::String pulseLabel = juce::String::fromUTF8(pulse->first.first.c_str());

    chooseEach({"Sound", "Output", pulseLabel.toRawUTF8(), PulseAudioSink::heardSinkText});
    EXPECT_EQ(settings().getValue("SETTINGS_AUDIO_DEVICE"), PulseAudioSink::heardSink);
    // The synchronous notification runs the slider's listeners before the call returns, as a move
    // by the user would; without a notification just the slider itself would change.
    volumeSlider.setValue(50., juce::sendNotificationSync);
    EXPECT_TRUE(heardAtVolume(50, normal)) << "after the output was chosen";

    window->switchPlayPause();
    // The same call pauses and resumes, so the pause has to be reached before it is made again.
    ASSERT_TRUE(moravio::test::pumpUntil([&] { return window->getVlc()->isPaused(); }, 10000));
    EXPECT_TRUE(heardSilence());
    window->switchPlayPause();
    ASSERT_TRUE(moravio::test::pumpUntil([&] { return window->getVlc()->isPlaying(); }, 10000));
    EXPECT_TRUE(heardAtVolume(50, normal)) << "after the resume";
    volumeSlider.setValue(100., juce::sendNotificationSync);
    EXPECT_TRUE(heardAtVolume(100, normal)) << "set after the resume";

    // The device level is still open after the first choice, so the other device can be chosen
    // without going through the menu again.
    choose(PulseAudioSink::otherSinkText);
    EXPECT_TRUE(heardAtVolume(100, normal, PulseAudioSink::otherSink)) << "on the other device";
    // Shows that the sound has moved and is not played on both devices.
    EXPECT_TRUE(heardSilence(PulseAudioSink::heardSink));
    volumeSlider.setValue(50., juce::sendNotificationSync);
    EXPECT_TRUE(heardAtVolume(50, normal, PulseAudioSink::otherSink)) << "on the other device";
}

// The output and device stored by an earlier run are where the first item
// of the next run is heard.
TEST_F(SoundMenu, StoredDeviceIsWhereTheFirstItemIsHeard)
{
    if (sink == nullptr)
        GTEST_SKIP() << PulseAudioSink::unavailableReason();
    // SetUp has already opened a window with the plain settings. It is closed first, so that the
    // next one starts from the output and device written here.
    close();
    writeWindowedSettings(juce::String("<VALUE name=\"SETTINGS_AUDIO_OUTPUT\" val=\"pulse\"/>") +
                          "<VALUE name=\"SETTINGS_AUDIO_DEVICE\" val=\"" +
                          PulseAudioSink::otherSink + "\"/>");
    open();
    // Plays without listening, since the sound is expected on the other sink, which is named in
    // the check that follows.
    ASSERT_TRUE(playClip("leftright.wav"));
    EXPECT_TRUE(sink->listenUntil([](const RecordedSound& s) { return !s.silent(); }, nullptr,
                                  15000, 300, PulseAudioSink::otherSink));
    EXPECT_TRUE(heardSilence(PulseAudioSink::heardSink));
}
