#include "OptionMenuSupport.h"
#include "menu/MenuItem.h"

using moravio::test::strings;

namespace
{
class SoundMenu : public moravio::test::OptionMenuFixture
{
protected:
    void SetUp() override
    {
        writeWindowedSettings();
        open();
    }

    // The display texts of one output's devices, or the descriptions of the
    // outputs when there are several.
    static juce::StringArray outputLevel(const VideoComponent::AudioOutputs& outputs)
    {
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
    keepInt("audio");
    window->getVlc()->setConfigOptionBool("audio", true);
    ASSERT_TRUE(playClip("tone.mkv"));
    ASSERT_TRUE(
        moravio::test::pumpUntil([&] { return window->getVlc()->getAudioTrack() >= 0; }, 5000));
    choose("Sound");
    EXPECT_EQ(level(), strings({"Volume", "Delay", "Equalizer", "Select Track", "Disable",
                                "Channel", "Output"}));
    // The playing clip loses its sound at once, and gets it back.
    choose("Disable");
    EXPECT_FALSE(window->getVlc()->getConfigOptionBool("audio"));
    EXPECT_EQ(window->getVlc()->getAudioTrack(), -1);
    EXPECT_EQ(level()[4], "Enable");
    choose("Enable");
    EXPECT_TRUE(window->getVlc()->getConfigOptionBool("audio"));
    EXPECT_TRUE(
        moravio::test::pumpUntil([&] { return window->getVlc()->getAudioTrack() >= 0; }, 5000));
    EXPECT_EQ(level()[4], "Disable");
    EXPECT_FALSE(settings().containsKey("audio"));
}

TEST_F(SoundMenu, EqualizerPresetIsStoredAndInForceAgainAfterARestart)
{
    keepString("equalizer-preset");
    keepString("audio-filter");
    chooseEach({"Sound", "Equalizer"});
    const auto presets = window->getVlc()->getConfigOptionInfoString("equalizer-preset").second;
    ASSERT_GT(presets.size(), 2u);
    EXPECT_EQ(level().size(), (int)presets.size() + 1);
    EXPECT_EQ(level()[0], "Disable");
    const auto& preset = presets[2];
    const juce::String label = juce::String::fromUTF8(preset.second.c_str());
    choose(label);
    EXPECT_EQ(marked(), strings({label}));
    EXPECT_EQ(settings().getValue("equalizer-preset"), juce::String(preset.first));

    // A restart, in an engine that has forgotten the preset.
    close();
    {
        VLCWrapper vlc;
        vlc.setConfigOptionString("equalizer-preset", "");
        vlc.setConfigOptionString("audio-filter", "");
    }
    open();
    chooseEach({"Sound", "Equalizer"});
    EXPECT_EQ(marked(), strings({label}));
    ASSERT_TRUE(playClip("tone.mkv"));
    EXPECT_EQ(window->getVlc()->getAoutFilterOptionString("equalizer-preset"), preset.first);
    EXPECT_NE(window->getVlc()->getConfigOptionString("audio-filter").find("equalizer"),
              std::string::npos);

    // "Disable" turns it off, on the playing output too, and that is kept.
    choose("Disable");
    EXPECT_EQ(marked(), strings({"Disable"}));
    EXPECT_EQ(settings().getValue("equalizer-preset", "unset"), "");
    EXPECT_EQ(window->getVlc()->getAoutFilterOptionString("audio-filter").find("equalizer"),
              std::string::npos);
}

TEST_F(SoundMenu, OutputLevelShowsTheEngineOutputs)
{
    chooseEach({"Sound", "Output"});
    EXPECT_EQ(level(), outputLevel(window->getVlc()->getAudioOutputList()));
}

TEST_F(SoundMenu, SingleOutputShowsItsDevicesDirectlyAndTheChoiceIsKept)
{
    // Not outputs of this engine, so choosing one changes nothing in it.
    const VideoComponent::AudioOutputs one = {
        {{"Test output", "test-output"}, {{"Speakers", "spk"}, {"Headphones", "hp"}}}};
    const VideoComponent::AudioOutputs two = {one.front(), {{"Other output", "other-output"}, {}}};
    MenuItem item;
    chooseEach({"Sound", "Output"});

    menu().levelList().clear();
    window->addAudioOutputEntries(item, two);
    EXPECT_EQ(level(), strings({"Test output", "Other output"}));
    EXPECT_EQ(entry("Test output").getActionEffect(), AbstractMenuItem::ActionOpensLevel);
    EXPECT_TRUE(marked().isEmpty());

    menu().levelList().clear();
    window->addAudioOutputEntries(item, one);
    EXPECT_EQ(level(), strings({"Speakers", "Headphones"}));
    EXPECT_EQ(entry("Headphones").getActionEffect(), AbstractMenuItem::ActionAndRefresh);
    choose("Headphones");
    EXPECT_EQ(settings().getValue("SETTINGS_AUDIO_OUTPUT"), "test-output");
    EXPECT_EQ(settings().getValue("SETTINGS_AUDIO_DEVICE"), "hp");

    menu().levelList().clear();
    window->addAudioOutputEntries(item, one);
    EXPECT_EQ(marked(), strings({"Headphones"}));
    menu().levelList().clear();
    window->addAudioOutputEntries(item, two);
    EXPECT_EQ(marked(), strings({"Test output"}));

    // An output without devices opens an empty level that leads back.
    choose("Other output");
    EXPECT_TRUE(level().isEmpty());
    EXPECT_EQ(path(), strings({"Menu", "Sound", "Output", "Other output"}));
    chooseRecent("Sound");
    EXPECT_EQ(level().size(), 7);
}

TEST_F(SoundMenu, ChannelModesMarkTheEngineMode)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    chooseEach({"Sound", "Channel"});
    EXPECT_EQ(level(), strings({"Stereo", "Reverse", "Left", "Right", "Dolby"}));
    choose("Left");
    EXPECT_TRUE(moravio::test::pumpUntil(
        [&] { return window->getVlc()->getAudioChannel() == VLCWrapper::AudioChannelLeft; }, 3000));
    menu().forceMenuRefresh();
    EXPECT_EQ(marked(), strings({"Left"}));
}

TEST_F(SoundMenu, AudioTracksOfTheMediaAreListed)
{
    ASSERT_TRUE(playClip("twoaudio.mkv"));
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
    data.replace(at, 2, "\xc0\xc0");
    const juce::File odd = cwd.folder().getChildFile("odd.mkv");
    ASSERT_TRUE(odd.replaceWithData(data.data(), data.size()));

    window->appendAndPlay(odd.getFullPathName().toStdString());
    ASSERT_TRUE(moravio::test::pumpUntil(
        [&] { return window->getVlc()->getAudioTrackList().size() >= 2; }, 10000));
    chooseEach({"Sound", "Select Track"});
    const juce::StringArray shown = level();
    ASSERT_EQ(shown.size(), (int)window->getVlc()->getAudioTrackList().size());
    for (const auto& label : shown)
        EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(label.toRawUTF8(), 1 << 20)) << label;
}
