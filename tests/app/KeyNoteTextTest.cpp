// The texts of the notes that show what a key did: seeks with where they
// went, the tracks by what their engine names say to a viewer, and the
// French table's translations of them.
#include "app/KeyNoteText.h"
#include "i18n/FrenchTranslation.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

TEST(KeyNoteText, SeeksSayHowFarAndWhere)
{
    // juce::String expects plain char literals to be ASCII, so the arrow's bytes go through
    // CharPointer_UTF8.
    const juce::String arrow(juce::CharPointer_UTF8(" \xe2\x86\x92 "));
    EXPECT_EQ(keynotes::seek(10000, 26000), "+10 s" + arrow + "0:26");
    EXPECT_EQ(keynotes::seek(-10000, 0), "-10 s" + arrow + "0:00");
    // 3723000 ms is 3600 s + 120 s + 3 s, hence 1:02:03; hours appear only once there are some, as
    // 9:59 below shows.
    EXPECT_EQ(keynotes::seek(60000, 3723000), "+1 min" + arrow + "1:02:03");
    EXPECT_EQ(keynotes::seek(-60000, 599000), "-1 min" + arrow + "9:59");
}

TEST(KeyNoteText, TracksAreNamedByWhatTheEngineSaysOfThem)
{
    // A bracketed name replaces a bare "Track 2" but follows a real title in parentheses. Names
    // without that ending, empty brackets included, stay as they are.
    const struct
    {
        const char* engine;
        const char* shown;
    } cases[] = {
        {"Track 2 - [French]", "French"},
        {"Commentary - [English]", "Commentary (English)"},
        {"Track 1", "Track 1"},
        {"[]", "[]"},
        {"", ""},
        {"Odd ] [ name", "Odd ] [ name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keynotes::trackName(c.engine), juce::String(c.shown)) << c.engine;
    EXPECT_EQ(keynotes::track("Subtitles", 3, "Track 3 - [French]"), "Subtitles: French");
    // The id -1 gives "None" whatever the name says.
    EXPECT_EQ(keynotes::track("Subtitles", -1, "Disable"), "Subtitles: None");
    // Rounded, not cut off: 54.6 becomes 55.
    EXPECT_EQ(keynotes::volume(54.6), "Volume: 55 %");
}

TEST(KeyNoteText, TheFrenchTableTranslatesTheNotes)
{
    // The mappings are global to the process and JUCE takes ownership of the object, so the test
    // never deletes it.
    juce::LocalisedStrings::setCurrentMappings(
        new juce::LocalisedStrings(juce::String::fromUTF8(frenchTranslation), false));
    EXPECT_EQ(keynotes::mute(true), juce::String(juce::CharPointer_UTF8("Son coup\xc3\xa9")));
    EXPECT_EQ(keynotes::mute(false), juce::String(juce::CharPointer_UTF8("Son r\xc3\xa9tabli")));
    EXPECT_EQ(keynotes::track("Subtitles", -1, ""), "Sous-titres: Aucun");
    // The language name comes from the engine's text and stays untranslated.
    EXPECT_EQ(keynotes::track("Audio", 1, "Track 1 - [English]"), "Audio: English");
    // Removes the French table again, or later tests in the same process would get French texts.
    juce::LocalisedStrings::setCurrentMappings(nullptr);
}
