// The languages: language files of a folder, the built-in French and its
// sample file, the choice at start from the locale environment, switching.
#include "i18n/Languages.h"
#include "files/UserRegion.h"
#include "i18n/FrenchTranslation.h"
#include "i18n/LanguageFile.h"
#include "support/ScopedLocale.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using moravio::test::ScopedLocale;
using moravio::test::ScopedWorkingDirectory;

namespace
{
// The process's languages are made once, from the working folder of their
// first use: here a folder that lasts as long as the tests, with a region
// that picks English, so that every window starts in English.
class ProcessLanguages : public ::testing::Environment
{
public:
    // GoogleTest runs this before the first test. The call to getInstance() here has to come
    // before any other use of the shared languages, because that first use fixes their folder and
    // region for the rest of the process.
    void SetUp() override
    {
        // createTempFile() only picks a free name, so the folder still has to be made before it
        // can become the working directory.
        m_folder = juce::File::createTempFile("moravio-languages");
        m_folder.createDirectory();
        // The working directory belongs to the whole process, so it is kept here and put back once
        // the languages exist.
        const juce::File previous = juce::File::getCurrentWorkingDirectory();
        m_folder.setAsCurrentWorkingDirectory();
        {
            // The "C" locale names no territory, which gives an empty region and so English,
            // whatever the machine's own locale is. The block limits the change to the creation of
            // the languages.
            ScopedLocale locale("C");
            Languages::getInstance();
        }
        previous.setAsCurrentWorkingDirectory();
    }
    void TearDown() override { m_folder.deleteRecursively(); }

private:
    juce::File m_folder;
};
// GoogleTest takes ownership of the environment and deletes it after the run, so nothing here may
// delete it. The variable exists to make the registration happen during static initialisation,
// before the tests start.
const auto* const processLanguages = ::testing::AddGlobalTestEnvironment(new ProcessLanguages);

// Builds the value that getLanguages() is compared with. Its parentheses also keep the commas of
// the braced list inside one argument of the EXPECT_EQ macro.
std::vector<std::string> names(std::initializer_list<const char*> list)
{
    return {list.begin(), list.end()};
}

// A juce::String made straight from a char pointer expects plain ASCII, so expected texts with
// accents have to come through here.
juce::String utf8(const char* text)
{
    return juce::String::fromUTF8(text);
}

class LanguagesTest : public ::testing::Test
{
protected:
    // The current mappings are one per process. Without this a French test would leave its labels
    // translated for the next test; with none set, juce::translate() returns its argument.
    void TearDown() override { juce::LocalisedStrings::setCurrentMappings(nullptr); }

    juce::File file(const char* name) const { return cwd.folder().getChildFile(name); }
    // Two header lines, a blank line, then one pair. The country codes are lower case while a
    // region taken from the locale is upper case: "de_AT" gives "AT", which has to match "at"
    // here.
    static void writeGerman(const juce::File& folder)
    {
        folder.getChildFile("de.lang").replaceWithText(
            "language: Deutsch\ncountries: de at\n\n\"FullScreen\" = \"Vollbild\"\n");
    }

    // GoogleTest makes a new fixture for each test, so each one starts in its own scratch folder
    // and sees no language file of another.
    ScopedWorkingDirectory cwd;
};
} // namespace

TEST(UserRegion, IsTheTerritoryOfTheMessageLocale)
{
    // LC_ALL goes before LC_MESSAGES, which goes before LANG, and nullptr means unset. An empty
    // value is passed over like an unset one, so {"", "", "fr_LU.UTF-8"} gives LU. A "C" is a real
    // value: in LC_ALL it hides fr_FR and leaves no region.
    const struct
    {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* region;
    } cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", "FR"},
        {nullptr, nullptr, "fr_BE", "BE"},
        {nullptr, nullptr, "de_AT@euro", "AT"},
        {nullptr, nullptr, "C", ""},
        {nullptr, nullptr, "POSIX", ""},
        {nullptr, nullptr, "C.UTF-8", ""},
        {nullptr, nullptr, "fr", ""},
        {nullptr, nullptr, nullptr, ""},
        {nullptr, "de_CH.UTF-8", "fr_FR.UTF-8", "CH"},
        {"en_GB.UTF-8", "de_CH.UTF-8", "fr_FR.UTF-8", "GB"},
        {"", "", "fr_LU.UTF-8", "LU"},
        {"C", nullptr, "fr_FR.UTF-8", ""},
    };
    for (const auto& c : cases)
    {
        ScopedLocale locale(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(userRegion(), c.region) << (c.lang ? c.lang : "(unset)");
    }
}

TEST_F(LanguagesTest, TheRegionChoosesTheLanguageAtStart)
{
    const struct
    {
        const char* lang;
        // Whether de.lang is put in the folder. Without it "de_AT" matches no language and falls
        // back to English.
        bool german;
        const char* current;
        // The expected names are in alphabetical order, and English is among them although no file
        // declares it.
        std::vector<std::string> languages;
    } cases[] = {
        {"fr_FR.UTF-8", false, "France", names({"English", "France"})},
        {"fr_BE", false, "France", names({"English", "France"})},
        {"de_AT", true, "Deutsch", names({"Deutsch", "English", "France"})},
        {"de_AT", false, "English", names({"English", "France"})},
        {"C", true, "English", names({"Deutsch", "English", "France"})},
    };
    for (const auto& c : cases)
    {
        // A new folder for each row: the de.lang of the "de_AT" row with German would otherwise
        // still be there for the next row, which expects no Deutsch.
        ScopedWorkingDirectory folder;
        if (c.german)
            writeGerman(folder.folder());
        ScopedLocale locale(c.lang);
        {
            // The inner block ends the life of this object before the check after it, which needs
            // its translations to be gone.
            Languages languages(folder.folder(), userRegion());
            EXPECT_EQ(languages.getCurrentLanguage(), c.current) << c.lang;
            EXPECT_EQ(languages.getLanguages(), c.languages) << c.lang;
            // The sample is written whatever language is chosen, in the German and "C" rows too.
            EXPECT_TRUE(folder.folder().getChildFile("France.lang.sample").existsAsFile());
            // The literal is cut after \xa9 because a hex escape takes in every hex digit that
            // follows, and the c of "cran" is one. The names are compared as std::string, since ==
            // on two char pointers would compare addresses.
            const char* fullScreen = std::string(c.current) == "France"    ? "Plein \xc3\xa9"
                                                                             "cran"
                                     : std::string(c.current) == "Deutsch" ? "Vollbild"
                                                                           : "FullScreen";
            EXPECT_EQ(juce::translate("FullScreen"), utf8(fullScreen)) << c.lang;
        }
        // Its end leaves no translation behind.
        EXPECT_EQ(juce::translate("FullScreen"), "FullScreen");
    }
}

TEST_F(LanguagesTest, ASavedEnglishOverridesTheFrenchRegionAndAChoiceIsKeptUntilChanged)
{
    // The region is given in lower case here and as "FR" or "BE" in other tests; both have to pick
    // France.
    Languages languages(cwd.folder(), "fr");
    ASSERT_EQ(languages.getCurrentLanguage(), "France");

    languages.setCurrentLanguage("English");
    EXPECT_EQ(languages.getCurrentLanguage(), "English");
    EXPECT_EQ(juce::translate("FullScreen"), "FullScreen");

    // Unknown and empty names change nothing.
    languages.setCurrentLanguage("France");
    languages.setCurrentLanguage("Klingon");
    languages.setCurrentLanguage("");
    EXPECT_EQ(languages.getCurrentLanguage(), "France");
    // The texts are checked as well as the name: a refused choice must not drop the mappings of
    // the language that stays current.
    EXPECT_EQ(juce::translate("FullScreen"), utf8("Plein \xc3\xa9"
                                                  "cran"));

    // A language whose file has gone since start leaves the current one.
    writeGerman(cwd.folder());
    // Made after de.lang was written, because the folder is listed at construction. An empty
    // region starts it in English, so France is chosen next: a wrong fall back to English would
    // then show.
    Languages withGerman(cwd.folder(), "");
    withGerman.setCurrentLanguage("France");
    // Deutsch is still in the list made at construction. Its file is needed again when it is
    // chosen, and that is where the deletion has its effect.
    ASSERT_TRUE(file("de.lang").deleteFile());
    withGerman.setCurrentLanguage("Deutsch");
    EXPECT_EQ(withGerman.getCurrentLanguage(), "France");
}

// A language file whose name is not UTF-8 overran the heap in JUCE's own
// listing. It is listed under its Latin-1 reading, which cannot be read, so
// it names no language, as any unreadable file; the other files still count.
TEST_F(LanguagesTest, ANameThatIsNotUtf8LeavesTheOtherFilesListed)
{
    writeGerman(cwd.folder());
    // Its content would declare a language, but its extension is not .lang, so Klingon must stay
    // out of the list.
    file("notes.txt").replaceWithText("language: Klingon\n");
    // The byte 0xc0 cannot occur in valid UTF-8. The literal is cut after \xe7 because the
    // following a would be read as another hex digit.
    const moravio::test::RawNamedEntry odd(cwd.folder(),
                                           "\xc0 la fran\xe7"
                                           "aise.lang",
                                           false);
    // The bytes c0 80 are an overlong form of the NUL character, which strict UTF-8 forbids; a
    // decoder that accepts them could end the name there.
    const moravio::test::RawNamedEntry oddFolder(cwd.folder(), "\xc0\x80.lang", true);
    Languages languages(cwd.folder(), "");
    EXPECT_EQ(languages.getLanguages(), names({"", "Deutsch", "English", "France"}));
}

TEST_F(LanguagesTest, AFileDeclaringFranceReplacesTheBuiltInOne)
{
    // The file is called mine.lang and declares France: a language goes by the name inside its
    // file, not by the file's own name.
    file("mine.lang")
        .replaceWithText(utf8("language: France\ncountries: fr\n\"FullScreen\" = \"Tout l'\xc3\xa9"
                              "cran\"\n"));
    Languages languages(cwd.folder(), "FR");
    // With France taken by a file there is no built-in French to write out, so no sample appears.
    EXPECT_FALSE(file("France.lang.sample").exists());
    EXPECT_EQ(languages.getPath("France"), file("mine.lang").getFullPathName());
    EXPECT_EQ(juce::translate("FullScreen"), utf8("Tout l'\xc3\xa9"
                                                  "cran"));
    // The built-in text is not behind it: other labels stay English.
    EXPECT_EQ(juce::translate("Exit"), "Exit");
}

TEST_F(LanguagesTest, TheSampleIsUtf16WithAByteOrderMarkAndCrLfAndLoadsBackTheSame)
{
    // An earlier sample is in place, so the checks below also show that construction replaces its
    // content.
    file("France.lang.sample").replaceWithText("an old sample");
    Languages languages(cwd.folder(), "");
    const juce::File sample = file("France.lang.sample");
    // The built-in French is listed with the sample as its file, so choosing France later reads
    // the sample from disk.
    EXPECT_EQ(languages.getPath("France"), sample.getFullPathName());

    juce::MemoryBlock bytes;
    ASSERT_TRUE(sample.loadFileAsData(bytes));
    // Guards the two index reads below, and asks for more than the byte order mark and one
    // character.
    ASSERT_GT(bytes.getSize(), 4u);
    // ff fe is the little-endian UTF-16 mark. The casts are needed where char is signed: the byte
    // 0xff would otherwise compare as -1.
    EXPECT_EQ((juce::uint8)bytes[0], 0xff);
    EXPECT_EQ((juce::uint8)bytes[1], 0xfe);
    const juce::String text =
        juce::String::createStringFromData(bytes.getData(), (int)bytes.getSize());
    // createStringFromData() recognises the mark and leaves it out of the text. The built-in text
    // ends its lines with \n alone, so the expected side is widened to \r\n.
    EXPECT_EQ(text, utf8(frenchTranslation).replace("\n", "\r\n"));

    const auto loaded = LanguageFile::load(sample);
    const auto builtIn = LanguageFile::parse(utf8(frenchTranslation), "built-in");
    EXPECT_EQ(loaded->getLanguageName(), "France");
    EXPECT_EQ(loaded->getCountryCodes(), juce::StringArray({"fr", "be", "mc", "ch", "lu"}));
    // One side went through UTF-16 and \r\n, the other was parsed straight from memory; equal
    // mappings show that writing the sample loses no entry.
    EXPECT_EQ(loaded->getMappings(), builtIn->getMappings());

    // Chosen, the sample is what is read.
    languages.setCurrentLanguage("France");
    EXPECT_EQ(juce::translate("Menu font size"), "Taille du texte (menu)");
}

TEST_F(LanguagesTest, ASampleThatCannotBeWrittenLeavesTheRegionsFrenchButNotTheChoice)
{
    // A file where the folder should be: nothing can be written inside it.
    file("blocked").create();
    // The region is enough to start in French here, because the start uses the text built into the
    // program and needs no file.
    Languages languages(file("blocked"), "BE");
    EXPECT_EQ(languages.getLanguages(), names({"English", "France"}));
    EXPECT_EQ(languages.getCurrentLanguage(), "France");
    languages.setCurrentLanguage("English");
    // A later choice reads the language's file. The sample could not be written, so this choice
    // fails and English stays, although France is still listed.
    languages.setCurrentLanguage("France");
    EXPECT_EQ(languages.getCurrentLanguage(), "English");
}

TEST(FrenchTranslation, TranslatesEveryLabelKeepingItsArguments)
{
    const juce::StringArray lines = juce::StringArray::fromLines(utf8(frenchTranslation));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "language: France");
    EXPECT_EQ(lines[1], "countries: fr be mc ch lu");
    EXPECT_EQ(lines[2], "");
    // 131 lines, "Original" twice; none is dropped by the format check.
    EXPECT_EQ(lines.size() - 3 - 1, 131);
    // The last 1 taken off in the count above depends on this: fromLines() adds an empty line
    // after a final newline, so 3 + 131 + 1 = 135 lines in all.
    EXPECT_TRUE(juce::String(frenchTranslation).endsWith("\n"));
    const auto set = LanguageFile::parse(utf8(frenchTranslation), "built-in");
    // The two "Original" lines share one key, so 131 lines make 130 entries.
    EXPECT_EQ(set->getMappings().size(), 130);

    // The last row changes the flags and precision of its format, %.0f to %+.f, and is still kept
    // because both take one floating-point argument.
    const struct
    {
        const char* english;
        const char* french;
    } telling[] = {
        {"FullScreen", "Plein \xc3\xa9"
                       "cran"},
        {"Menu font size", "Taille du texte (menu)"},
        {"Hardware", "Acc\xc3\xa9l\xc3\xa9ration Mat\xc3\xa9rielle"},
        {"No subtitles", "Pas de sous-titres"},
        {"Audio Volume: %.f%%", "Volume audio: %.f%%"},
        {"Opacity: %.0f", "Opacit\xc3\xa9: %+.f"},
    };
    for (const auto& row : telling)
        EXPECT_EQ(set->translate(row.english), utf8(row.french)) << row.english;
}

TEST_F(LanguagesTest, OddLanguageFilesLoadOrAreIgnoredWithoutHarm)
{
    const juce::String german = utf8("language: Deutsch\r\ncountries: de\r\n\"Exit\" = "
                                     "\"Beenden\"\r\n\"Opacity\" = \"Deckkraft \xc3\xbc"
                                     "ber\"\r\n");
    // Encodes the German text as UTF-16 in either byte order, with or without the mark.
    // writeShort() puts the low byte first, so big-endian output comes from swapping each unit
    // beforehand: l is 0x006c, swapped 0x6c00, written as 00 6c.
    const auto utf16 = [&](bool littleEndian, bool mark)
    {
        juce::MemoryOutputStream out;
        if (mark)
            out.writeShort((short)(littleEndian ? 0xfeff : 0xfffe));
        for (auto p = german.getCharPointer(); !p.isEmpty(); ++p)
        {
            // One 16-bit unit per character is enough, since the text holds nothing beyond U+FFFF
            // and needs no surrogate pairs.
            const auto c = (juce::uint16)*p;
            out.writeShort((short)(littleEndian ? c : juce::ByteOrder::swap(c)));
        }
        return out.getMemoryBlock();
    };
    const auto write = [&](const char* name, const juce::MemoryBlock& data)
    { file(name).replaceWithData(data.getData(), data.getSize()); };

    write("a-utf16le.lang", utf16(true, true));
    write("b-utf16le-nomark.lang", utf16(true, false));
    write("c-utf16be-nomark.lang", utf16(false, false));
    juce::MemoryOutputStream withMark;
    // The UTF-8 form of the byte order mark; it must not become part of the first header key.
    withMark.write("\xef\xbb\xbf", 3);
    withMark << german;
    write("d-utf8-mark.lang", withMark.getMemoryBlock());
    file("e-utf8.lang").replaceWithText(german);
    file("f-empty.lang").create();
    // \xe9 followed by t is not valid UTF-8, so the file has to be read as Latin-1. The size
    // passed on the next line leaves out the literal's closing NUL.
    const char latin1[] = "language: Latin\n\"Exit\" = \"Sortie \xe9t\xe9\"\n";
    write("g-latin1.lang", juce::MemoryBlock(latin1, sizeof(latin1) - 1));
    // A link to a missing target. A false return is accepted as long as the link is there.
    ASSERT_TRUE(file("h-broken.lang").createSymbolicLink(file("nowhere"), true) ||
                file("h-broken.lang").isSymbolicLink());
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here:
    // a loader that opened it like a plain file would hang the test.
    ASSERT_EQ(mkfifo(file("i-pipe.lang").getFullPathName().toRawUTF8(), 0600), 0);

    Languages languages(cwd.folder(), "");
    // The files that hold no name are listed under an empty one.
    EXPECT_EQ(languages.getLanguages(), names({"", "Deutsch", "English", "France", "Latin"}));
    for (const char* name : {"a-utf16le.lang", "b-utf16le-nomark.lang", "c-utf16be-nomark.lang",
                             "d-utf8-mark.lang", "e-utf8.lang"})
    {
        // Each file is loaded by itself, because the merged list cannot tell which of the five was
        // read.
        const auto set = LanguageFile::load(file(name));
        EXPECT_EQ(set->getLanguageName(), "Deutsch") << name;
        EXPECT_EQ(set->translate("Exit"), "Beenden") << name;
        EXPECT_EQ(set->translate("Opacity"), utf8("Deckkraft \xc3\xbc"
                                                  "ber"))
            << name;
    }
    EXPECT_EQ(LanguageFile::load(file("g-latin1.lang"))->translate("Exit"),
              utf8("Sortie \xc3\xa9t\xc3\xa9"));
    for (const char* name : {"f-empty.lang", "h-broken.lang", "i-pipe.lang"})
    {
        const auto set = LanguageFile::load(file(name));
        EXPECT_EQ(set->getLanguageName(), "") << name;
        EXPECT_EQ(set->getMappings().size(), 0) << name;
    }
    // A file without a name can still be chosen.
    languages.setCurrentLanguage("");
    // An empty name is refused when no listed file has it; here it is in the list, so the choice
    // takes effect and the texts fall back to English.
    EXPECT_EQ(languages.getCurrentLanguage(), "");
    EXPECT_EQ(juce::translate("Exit"), "Exit");
}

TEST_F(LanguagesTest, AHugeFileLoadsItsFirstTranslations)
{
    {
        // The block closes the stream, so everything is on disk before the languages read it. With
        // "Exit" the file offers 100001 pairs.
        juce::FileOutputStream out(file("huge.lang"));
        out << "language: Huge\ncountries: hg\n";
        out << "\"Exit\" = \"Leave\"\n";
        for (int i = 0; i < 100000; ++i)
            out << "\"Label " << i << "\" = \"Text " << i << "\"\n";
    }
    Languages languages(cwd.folder(), "HG");
    EXPECT_EQ(languages.getCurrentLanguage(), "Huge");
    EXPECT_EQ(juce::translate("Exit"), "Leave");
    EXPECT_EQ(juce::translate("Label 10"), "Text 10");
    // This pair lies past the maximum number of translations, so it was not kept and translate()
    // returns the key itself.
    EXPECT_EQ(juce::translate("Label 99999"), "Label 99999");
    EXPECT_EQ(juce::LocalisedStrings::getCurrentMappings()->getMappings().size(),
              LanguageFile::maximumTranslations);

    // Beyond the size limit a file holds nothing.
    {
        juce::FileOutputStream out(file("huge.lang"));
        // The stream does not cut off the old content. The newline lands at offset
        // maximumFileBytes, making the file longer than the limit by at least one byte, while its
        // header stays in place: the size alone empties the result.
        out.setPosition(LanguageFile::maximumFileBytes);
        out << "\n";
    }
    EXPECT_EQ(LanguageFile::load(file("huge.lang"))->getLanguageName(), "");
}
