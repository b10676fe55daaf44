/*
 * Checks where the settings are stored and how values survive a save, a damaged file and a failed
 * write. The paths follow the current working folder, so a test enters a temporary one before it
 * opens the settings. Opening them again reads the file afresh, which shows what was really
 * written.
 */
#include "app/Settings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using moravio::test::ScopedWorkingDirectory;

namespace
{
juce::PropertiesFile openSettings()
{
    // Returned without a copy, as a properties file cannot be copied; it loads here and saves
    // pending changes when destroyed.
    return juce::PropertiesFile(settingsFilePath(), options());
}
} // namespace

TEST(Settings, FilesLiveInTheWorkingFolder)
{
    ScopedWorkingDirectory cwd;
    EXPECT_EQ(settingsFilePath(), cwd.folder().getChildFile("settings.xml"));
    EXPECT_EQ(mediaTimesFilePath(), cwd.folder().getChildFile("mediaTimes.xml"));
}

TEST(Settings, KeysIgnoreCaseAndValuesConvertLikeThePropertySet)
{
    ScopedWorkingDirectory cwd;
    {
        auto settings = openSettings();
        settings.setValue("settings_volume", 87.5);
        settings.setValue("SETTINGS_FONT_SIZE", "big");
        settings.setValue("SETTINGS_FULLSCREEN", "yes");
        EXPECT_DOUBLE_EQ(settings.getDoubleValue("SETTINGS_VOLUME", 100.0), 87.5);
        // The fallback serves only for missing keys: "big" is present and converts to 0, not 100.
        // Likewise "yes" counts as 0 and so as false.
        EXPECT_EQ(settings.getIntValue("SETTINGS_FONT_SIZE", 100), 0);
        EXPECT_FALSE(settings.getBoolValue("SETTINGS_FULLSCREEN", true));
        EXPECT_EQ(settings.getAllProperties().size(), 3);
    } // saved when destroyed

    auto reread = openSettings();
    EXPECT_DOUBLE_EQ(reread.getDoubleValue("SETTINGS_VOLUME", 100.0), 87.5);
    auto xml = juce::parseXML(settingsFilePath());
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "PROPERTIES");
    // Lookups ignore case, but the file keeps the spelling and order in which the keys were first
    // set.
    EXPECT_EQ(xml->getChildElement(0)->getStringAttribute("name"), "settings_volume");
}

TEST(Settings, DamagedFilesGiveDefaults)
{
    // Empty, cut off, no XML at all, and sound XML with the wrong root tag.
    const char* const contents[] = {"", "<PROPERTIES><VALUE name=\"SETTINGS_VOLUME\" val=",
                                    "not xml at all \x01\x02", "<OTHER/>"};
    for (const char* content : contents)
    {
        // A new folder for each content; it outlives the settings declared after it.
        ScopedWorkingDirectory cwd;
        settingsFilePath().replaceWithText(content);
        auto settings = openSettings();
        EXPECT_DOUBLE_EQ(settings.getDoubleValue("SETTINGS_VOLUME", 100.0), 100.0) << content;
        EXPECT_TRUE(settings.getBoolValue("SETTINGS_FULLSCREEN", true)) << content;
    }
}

TEST(Settings, UnwritableFileKeepsValuesAndWritesThemLater)
{
    ScopedWorkingDirectory cwd;
    // A folder in the file's place makes every write fail.
    settingsFilePath().createDirectory();
    auto settings = openSettings();
    settings.setValue("SETTINGS_CROP", "16:9");
    EXPECT_FALSE(settings.saveIfNeeded());
    EXPECT_EQ(settings.getValue("SETTINGS_CROP"), "16:9");
    // The failed save leaves the change pending, so a later save still includes it.
    EXPECT_TRUE(settings.needsToBeSaved());

    settingsFilePath().deleteRecursively();
    settings.setValue("SETTINGS_LANG", "French");
    // One save writes both the value kept from the failed attempt and the new one.
    ASSERT_TRUE(settings.saveIfNeeded());
    auto reread = openSettings();
    EXPECT_EQ(reread.getValue("SETTINGS_CROP"), "16:9");
    EXPECT_EQ(reread.getValue("SETTINGS_LANG"), "French");
}
