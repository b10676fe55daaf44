#include "app/Settings.h"
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "menu/AppProportionnalComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace settings = moravio::settings;

namespace
{
// Engine options are process-wide: each test puts back what it changed.
class StoredSettings : public moravio::test::PlayerFixture
{
protected:
    void SetUp() override
    {
        VLCWrapper vlc;
        m_mode = vlc.getConfigOptionString(settings::deinterlaceMode.name);
        m_fontSize = vlc.getConfigOptionInt(settings::subtitleRelativeFontSize.name);
        m_hardware = vlc.getConfigOptionBool(settings::hardwareDecoding.name);
    }
    void TearDown() override
    {
        close();
        VLCWrapper vlc;
        vlc.setConfigOptionString(settings::deinterlaceMode.name, m_mode);
        vlc.setConfigOptionInt(settings::subtitleRelativeFontSize.name, m_fontSize);
        vlc.setConfigOptionBool(settings::hardwareDecoding.name, m_hardware);
        AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(100, nullptr);
    }

    std::string m_mode;
    int m_fontSize = 0;
    bool m_hardware = false;
};
} // namespace

TEST(SettingsKeys, EveryKeyIsDeclaredOnceWhateverItsCase)
{
    std::set<juce::String> seen;
    for (const settings::KeyInfo& key : settings::allKeys())
        EXPECT_TRUE(seen.insert(juce::String(key.name).toLowerCase()).second) << key.name;
    EXPECT_EQ(seen.count("settings_font_size"), 1u);
    EXPECT_EQ(seen.count("equalizer-preset"), 1u);
}

TEST_F(StoredSettings, ReachTheWindowAndTheEngineAtStart)
{
    writeWindowedSettings();
    open();
    const int normalBarHeight = window->getControlComponent()->getHeight();
    close();

    writeWindowedSettings("<VALUE name=\"SETTINGS_FONT_SIZE\" val=\"150\"/>"
                          "<VALUE name=\"SETTINGS_AUTO_SUBTITLES_HEIGHT\" val=\"0\"/>"
                          "<VALUE name=\"deinterlace-mode\" val=\"yadif\"/>"
                          "<VALUE name=\"freetype-rel-fontsize\" val=\"13\"/>"
                          "<VALUE name=\"ffmpeg-hw\" val=\"0\"/>");
    open();
    // The bar (three rows) grows with the menu size, already at start.
    EXPECT_NEAR(window->getControlComponent()->getHeight(), normalBarHeight * 1.5, 3.);
    EXPECT_FALSE(window->getAutoSubtitlesHeight());
    VLCWrapper& vlc = *window->getVlc();
    EXPECT_EQ(vlc.getConfigOptionString(settings::deinterlaceMode.name), "yadif");
    EXPECT_EQ(vlc.getConfigOptionInt(settings::subtitleRelativeFontSize.name), 13);
    EXPECT_FALSE(vlc.getConfigOptionBool(settings::hardwareDecoding.name));
}
