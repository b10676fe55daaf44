/*
 * Checks that options written through VLCWrapper read back, that unknown names and wrong types
 * give neutral values, and that deinterlace and equalizer choices reach the outputs of a playing
 * clip. The fixture saves four options before a test and writes them back after it; the tests put
 * back other options by hand. Tests that play a clip wait until playback has settled before
 * reading an output's value, because the outputs open while the first frames are decoded.
 */
#include "PlaybackWaits.h"
#include "engine/VLCWrapper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using moravio::test::startClip;
using moravio::test::waitForVideoOutput;
using moravio::test::waitUntilSettled;

namespace
{
// Engine options are process-wide: each test puts back what it changed.
class EngineOptionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_audioFilter = wrapper.getConfigOptionString("audio-filter");
        m_preset = wrapper.getConfigOptionString("equalizer-preset");
        m_deinterlace = wrapper.getConfigOptionInt("deinterlace");
        m_hardware = wrapper.getConfigOptionBool("ffmpeg-hw");
    }
    // Runs after a failed ASSERT too, since that only leaves the test body, so the saved values
    // still go back.
    void TearDown() override
    {
        wrapper.setConfigOptionString("audio-filter", m_audioFilter);
        wrapper.setConfigOptionString("equalizer-preset", m_preset);
        wrapper.setConfigOptionInt("deinterlace", m_deinterlace);
        wrapper.setConfigOptionBool("ffmpeg-hw", m_hardware);
        // Not among the saved values: whatever a test wrote, such as the 42 in
        // ValuesReadBackAsWritten, ends as 0.
        wrapper.setConfigOptionInt("sub-margin", 0);
    }

    VLCWrapper wrapper;

private:
    std::string m_audioFilter, m_preset;
    int m_deinterlace = 0;
    bool m_hardware = true;
};

// Looks for a choice, a pair of value and text, whose value matches and whose text is not empty. A
// listed value with an empty text gives false, as does an empty list.
template <typename Choices, typename Value>
bool hasValue(const Choices& choices, const Value& value)
{
    return std::any_of(choices.begin(), choices.end(),
                       [&](const auto& choice)
                       { return choice.first == value && !choice.second.empty(); });
}
} // namespace

TEST_F(EngineOptionsTest, ValuesReadBackAsWritten)
{
    wrapper.setConfigOptionInt("sub-margin", 42);
    EXPECT_EQ(wrapper.getConfigOptionInt("sub-margin"), 42);
    wrapper.setConfigOptionString("deinterlace-mode", "yadif");
    EXPECT_EQ(wrapper.getConfigOptionString("deinterlace-mode"), "yadif");
    // The fixture does not save this option, and UnknownOptionsAndWrongTypesAreNeutral expects
    // "auto" when both run in one process.
    wrapper.setConfigOptionString("deinterlace-mode", "auto");

    wrapper.setConfigOptionBool("audio", false);
    EXPECT_FALSE(wrapper.getConfigOptionBool("audio"));
    // Leaves sound enabled for later tests, since TearDown does not restore "audio". The checks
    // are EXPECT, so a failure above still reaches this line.
    wrapper.setConfigOptionBool("audio", true);
    EXPECT_TRUE(wrapper.getConfigOptionBool("audio"));
}

TEST_F(EngineOptionsTest, ReadsTheValueInForceNotTheStoredDefault)
{
    // Given when the engine was created: its stored default is true.
    EXPECT_FALSE(wrapper.getConfigOptionBool("video-title-show"));
}

TEST_F(EngineOptionsTest, UnknownOptionsAndWrongTypesAreNeutral)
{
    EXPECT_EQ(wrapper.getConfigOptionInt("no-such-option"), 0);
    EXPECT_FALSE(wrapper.getConfigOptionBool("no-such-option"));
    EXPECT_EQ(wrapper.getConfigOptionString("no-such-option"), "");
    EXPECT_EQ(wrapper.getConfigOptionString("deinterlace"), "");  // an integer option
    EXPECT_EQ(wrapper.getConfigOptionInt("deinterlace-mode"), 0); // a string option
    wrapper.setConfigOptionString("deinterlace", "1");
    // A write of the wrong type must change nothing: the string option still reads "auto"
    // afterwards, not "3".
    wrapper.setConfigOptionInt("deinterlace-mode", 3);
    EXPECT_EQ(wrapper.getConfigOptionString("deinterlace-mode"), "auto");
    EXPECT_TRUE(wrapper.getConfigOptionInfoInt("deinterlace-mode").empty());
    EXPECT_TRUE(wrapper.getConfigOptionInfoString("deinterlace").second.empty());
    EXPECT_TRUE(wrapper.getConfigOptionInfoInt("no-such-option").empty());
    const auto unknown = wrapper.getConfigOptionInfoString("no-such-option");
    EXPECT_EQ(unknown.first, "");
    EXPECT_TRUE(unknown.second.empty());
}

TEST_F(EngineOptionsTest, ChoiceListsComeFromTheEngine)
{
    const auto deinterlace = wrapper.getConfigOptionInfoInt("deinterlace");
    for (int value : {0, -1, 1})
        EXPECT_TRUE(hasValue(deinterlace, value)) << value;

    struct Case
    {
        const char* option;
        const char* value;
    };
    for (const Case& c : {Case{"deinterlace-mode", "yadif"}, Case{"equalizer-preset", "rock"}})
    {
        const auto choices = wrapper.getConfigOptionInfoString(c.option);
        EXPECT_FALSE(choices.first.empty()) << c.option;
        EXPECT_TRUE(hasValue(choices.second, std::string(c.value))) << c.option;
    }
    EXPECT_GE(wrapper.getConfigOptionInfoInt("freetype-rel-fontsize").size(), 2u);
}

// The bool key is tied to a string option: false must read as "none" in avcodec-hw and true as
// "any", while the bool itself reads back as written.
TEST_F(EngineOptionsTest, HardwareDecodingKeyDrivesTheDecoderOption)
{
    wrapper.setConfigOptionBool("ffmpeg-hw", false);
    EXPECT_FALSE(wrapper.getConfigOptionBool("ffmpeg-hw"));
    EXPECT_EQ(wrapper.getConfigOptionString("avcodec-hw"), "none");
    wrapper.setConfigOptionBool("ffmpeg-hw", true);
    EXPECT_TRUE(wrapper.getConfigOptionBool("ffmpeg-hw"));
    EXPECT_EQ(wrapper.getConfigOptionString("avcodec-hw"), "any");
}

TEST_F(EngineOptionsTest, DeinterlaceChoiceReachesTheNextVideoOutput)
{
    wrapper.setConfigOptionInt("deinterlace", 1);
    EXPECT_EQ(wrapper.getConfigOptionInt("deinterlace"), 1);
    startClip(wrapper, "pattern.mkv");
    ASSERT_TRUE(waitForVideoOutput(wrapper));
    // Asks the open video output, whereas the check before the clip read the configuration.
    EXPECT_EQ(wrapper.getVoutOptionInt("deinterlace"), 1);
    wrapper.Stop();
}

// Setting the preset must also put its filter into the colon-separated audio-filter list. From
// "scaletempo" the list becomes "scaletempo:equalizer"; a list that already names the equalizer
// stays as it is.
TEST_F(EngineOptionsTest, EqualizerIsAddedToTheAudioFilterOnce)
{
    struct Case
    {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"", "equalizer"},
        {"scaletempo", "scaletempo:equalizer"},
        {"equalizer", "equalizer"},
        {"scaletempo:equalizer", "scaletempo:equalizer"},
    };
    for (const auto& c : cases)
    {
        wrapper.setConfigOptionString("audio-filter", c.before);
        wrapper.setAoutFilterOptionString("equalizer-preset", "equalizer", "rock");
        EXPECT_EQ(wrapper.getConfigOptionString("audio-filter"), c.after) << c.before;
        // The second call finds the filter already listed, so only the preset may change; a plain
        // append would give "equalizer:equalizer" in the first case.
        wrapper.setAoutFilterOptionString("equalizer-preset", "equalizer", "pop");
        EXPECT_EQ(wrapper.getConfigOptionString("audio-filter"), c.after) << c.before;
    }
    EXPECT_EQ(wrapper.getConfigOptionString("equalizer-preset"), "pop");
    // Without input the option is read from the configuration.
    EXPECT_EQ(wrapper.getAoutFilterOptionString("equalizer-preset"), "pop");
}

TEST_F(EngineOptionsTest, EqualizerPresetReachesThePlayingOutput)
{
    startClip(wrapper, "tone.mkv");
    ASSERT_TRUE(waitUntilSettled(wrapper));
    wrapper.setAoutFilterOptionString("equalizer-preset", "equalizer", "rock");
    EXPECT_EQ(wrapper.getAoutFilterOptionString("equalizer-preset"), "rock");
    wrapper.setAoutFilterOptionString("equalizer-preset", "equalizer", "");
    EXPECT_EQ(wrapper.getAoutFilterOptionString("equalizer-preset"), "");
    wrapper.Stop();
}

TEST_F(EngineOptionsTest, EqualizerSetBeforePlaybackIsInTheOutputUsed)
{
    // As applied from the settings at start-up, before any media plays.
    wrapper.setConfigOptionString("equalizer-preset", "rock");
    // The filter is listed by hand, before the clip starts, so that the audio output opened for it
    // already has the equalizer; the tests above leave this to setAoutFilterOptionString.
    wrapper.setConfigOptionString("audio-filter", "equalizer");
    startClip(wrapper, "tone.mkv");
    ASSERT_TRUE(waitUntilSettled(wrapper));
    EXPECT_EQ(wrapper.getAoutFilterOptionString("equalizer-preset"), "rock");
    EXPECT_EQ(wrapper.getAoutFilterOptionString("audio-filter"), "equalizer");
    wrapper.Stop();
}

TEST_F(EngineOptionsTest, DeinterlaceChoiceAppliesToThePlayingOutput)
{
    startClip(wrapper, "pattern.mkv");
    ASSERT_TRUE(waitForVideoOutput(wrapper));
    // Changed while the clip plays: the setter must pass the value on to the open video output,
    // not only store it for the next one.
    wrapper.setConfigOptionInt("deinterlace", 0);
    EXPECT_EQ(wrapper.getVoutOptionInt("deinterlace"), 0);
    wrapper.setConfigOptionString("deinterlace-mode", "blend");
    EXPECT_EQ(wrapper.getConfigOptionString("deinterlace-mode"), "blend");
    wrapper.setConfigOptionString("deinterlace-mode", "auto");
    wrapper.Stop();
}
