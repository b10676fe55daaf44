// Translations come from language files: one whose printf arguments differ
// from its English text never reaches a label, which stays English.
#include "files/PrintfFormat.h"
#include "i18n/LanguageFile.h"

#include <gtest/gtest.h>

TEST(PrintfArguments, NameTheArgumentsOfSafeFormatsOnly)
{
    // The expected string joins one code per argument: %i counts as d, %x as u, and an l stays in
    // front of its letter. So "%i %ld %05x %lu" gives d, ld, u, lu, joined as "dldulu". %% takes
    // no argument.
    const struct
    {
        const char* format;
        const char* arguments; // nullptr: not a format to hand to printf
    } cases[] = {
        {"Hue", ""},
        {"Audio Volume: %.f%%", "f"},
        {"Audio offset: %+.3fs", "f"},
        {"Opacity: %.0f", "f"},
        {"%lf and %g", "ff"},
        {"Slot %d", "d"},
        {"%i %ld %05x %lu", "dldulu"},
        {"100%%", ""},
        {"%s", nullptr},
        {"%n", nullptr},
        {"%p", nullptr},
        {"%*d", nullptr},
        {"%1$d", nullptr},
        {"%Lf", nullptr},
        {"%lld", nullptr},
        {"%.999f", nullptr},
        {"%123d", nullptr},
        {"50%", nullptr},
        {"% s", nullptr},
    };
    for (const auto& c : cases)
    {
        const auto arguments = printfArguments(c.format);
        // A text without arguments gives an empty string, which differs from no value at all: the
        // latter means the text was refused as a format.
        if (c.arguments == nullptr)
            EXPECT_FALSE(arguments.has_value()) << c.format;
        else
            EXPECT_EQ(arguments.value_or("(none)"), c.arguments) << c.format;
    }
}

TEST(TranslationFormats, OnlyTranslationsTakingTheSameArgumentsAreKept)
{
    // Flags and precision may differ, number and type of arguments may not: %.0f against %+.f is
    // kept, %d against %ld is dropped. In the last row the English text "50%" is itself no valid
    // format, so its translation is dropped too.
    const struct
    {
        const char* line;
        const char* english;
        const char* shown;
    } cases[] = {
        {"\"Opacity: %.0f\" = \"Opacit\xc3\xa9: %+.f\"", "Opacity: %.0f", "Opacit\xc3\xa9: %+.f"},
        {"\"Slot %d\" = \"Emplacement %d\"", "Slot %d", "Emplacement %d"},
        {"\"Hue\" = \"Teinte\"", "Hue", "Teinte"},
        {"\"Audio Volume: %.f%%\" = \"Volume: %s\"", "Audio Volume: %.f%%", "Audio Volume: %.f%%"},
        {"\"Audio Volume: %.f%%\" = \"Volume %n%%\"", "Audio Volume: %.f%%", "Audio Volume: %.f%%"},
        {"\"Speed: %.f%%\" = \"Vitesse: %.f %.f\"", "Speed: %.f%%", "Speed: %.f%%"},
        {"\"Speed: %.f%%\" = \"Vitesse\"", "Speed: %.f%%", "Speed: %.f%%"},
        {"\"Slot %d\" = \"Emplacement %.f\"", "Slot %d", "Slot %d"},
        {"\"Slot %d\" = \"Emplacement %ld\"", "Slot %d", "Slot %d"},
        {"\"Hue\" = \"Teinte %s\"", "Hue", "Hue"},
        {"\"50%\" = \"50 %\"", "50%", "50%"},
    };
    for (const auto& c : cases)
    {
        const auto set = LanguageFile::parse(juce::String::fromUTF8(c.line), "test");
        // translate() returns the key when it has no entry, so a dropped translation shows as the
        // unchanged English text.
        EXPECT_EQ(set->translate(juce::String::fromUTF8(c.english)),
                  juce::String::fromUTF8(c.shown))
            << c.line;
    }
}
