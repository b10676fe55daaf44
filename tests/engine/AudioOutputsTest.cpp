#include "engine/AudioOutputs.h"
#include "engine/VLCWrapper.h"
#include "support/PulseAudioSink.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(AudioOutputs, LongDeviceDescriptionsAreCut)
{
    const std::string e = "\xc3\xa9"; // one character, two bytes
    struct Case
    {
        std::string description;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"Built-in Audio", "Built-in Audio"},
        {std::string(32, 'a'), std::string(32, 'a')},
        {std::string(33, 'a'), std::string(32, 'a') + "..."},
        {std::string(40, 'b'), std::string(32, 'b') + "..."},
        // Characters, not bytes, are counted, and none is split.
        {std::string(31, 'c') + e, std::string(31, 'c') + e},
        {std::string(31, 'c') + e + e + "d", std::string(31, 'c') + e + "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deviceDisplayText(c.description), c.shown) << c.description;
}

TEST(AudioOutputs, ListedOutputsEachHaveDevices)
{
    VLCWrapper wrapper;
    const auto outputs = wrapper.getAudioOutputList();
    // The engine always has ALSA's "null" and "default" devices, even here.
    ASSERT_FALSE(outputs.empty());
    for (const auto& output : outputs)
    {
        EXPECT_FALSE(output.first.second.empty());
        EXPECT_FALSE(output.second.empty()) << output.first.second;
        for (const auto& device : output.second)
            EXPECT_LE(device.first.size(), 32u * 4 + 3);
    }
}

// With a sound server running, its output lists the server's sinks as its
// devices (what the sound menu offers). That choosing one reaches the
// playing sound is heard in HeardTest.
TEST(AudioOutputs, TheSoundServerListsItsSinks)
{
    if (moravio::test::PulseAudioSink::instance() == nullptr)
        GTEST_SKIP() << moravio::test::PulseAudioSink::unavailableReason();
    VLCWrapper wrapper;
    const auto outputs = wrapper.getAudioOutputList();
    const auto pulse =
        std::find_if(outputs.begin(), outputs.end(),
                     [](const auto& output) { return output.first.second == "pulse"; });
    ASSERT_NE(pulse, outputs.end());
    std::vector<std::string> devices;
    for (const auto& device : pulse->second)
        devices.push_back(device.second);
    for (const char* sink :
         {moravio::test::PulseAudioSink::heardSink, moravio::test::PulseAudioSink::otherSink})
        EXPECT_NE(std::find(devices.begin(), devices.end(), sink), devices.end()) << sink;
}
