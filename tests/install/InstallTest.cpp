// Installing the player as a desktop application: cmake --install into a
// scratch prefix, the desktop entry checked by desktop-file-validate, the
// types it declares against the ones the player plays, and the entry's
// command started as the applications menu and a file manager would.
#include "files/MediaFiles.h"
#include "support/ScreenPixels.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

using moravio::test::pumpUntil;

namespace
{
// Output and exit code of a tool run to its end.
struct ToolRun
{
    juce::String output;
    int exitCode = -1;
};

ToolRun run(const juce::StringArray& arguments)
{
    juce::ChildProcess tool;
    ToolRun result;
    if (!tool.start(arguments))
        return result;
    result.output = tool.readAllProcessOutput();
    if (tool.waitForProcessToFinish(120000))
        result.exitCode = (int)tool.getExitCode();
    return result;
}

// The value of one key of the entry, "" without it.
juce::String valueOf(const juce::File& entry, const juce::String& key)
{
    for (const auto& line : juce::StringArray::fromLines(entry.loadFileAsString()))
        if (line.startsWith(key + "="))
            return line.fromFirstOccurrenceOf("=", false, false).trim();
    return {};
}

// The program of the entry's Exec key, its quotes taken off, and what
// follows it.
struct Exec
{
    juce::String program;
    juce::String fieldCodes;
};

Exec execOf(const juce::File& entry)
{
    const juce::String exec = valueOf(entry, "Exec");
    if (!exec.startsWithChar('"'))
        return {exec.upToFirstOccurrenceOf(" ", false, false),
                exec.fromFirstOccurrenceOf(" ", false, false)};
    const juce::String quoted = exec.substring(1);
    return {quoted.upToFirstOccurrenceOf("\"", false, false),
            quoted.fromFirstOccurrenceOf("\"", false, false).trim()};
}

// The MIME types the desktop's database gives each lower-case extension
// ("*.mkv" -> video/x-matroska), as file managers read it.
std::map<std::string, std::set<std::string>> mimeTypesByExtension()
{
    std::map<std::string, std::set<std::string>> types;
    const juce::File globs("/usr/share/mime/globs2"); // weight:type:glob[:flags]
    for (const auto& line : juce::StringArray::fromLines(globs.loadFileAsString()))
    {
        juce::StringArray fields = juce::StringArray::fromTokens(line, ":", "");
        if (line.startsWithChar('#') || fields.size() < 3 || !fields[2].startsWith("*."))
            continue;
        types[fields[2].substring(2).toLowerCase().toStdString()].insert(fields[1].toStdString());
    }
    return types;
}

// Sets an environment variable while it lives; the player started meanwhile
// inherits it.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const juce::String& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        setenv(name, value.toRawUTF8(), 1);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

// This build installed into a prefix with a space in its name, in a scratch
// folder that is the working directory while it lives.
class Install : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ToolRun install = run(
            {MORAVIO_CMAKE, "--install", MORAVIO_BUILD_DIR, "--prefix", prefix.getFullPathName()});
        ASSERT_EQ(install.exitCode, 0) << install.output;
        ASSERT_TRUE(entry.existsAsFile());
    }

    const moravio::test::ScopedWorkingDirectory scratch;
    const juce::File prefix = scratch.folder().getChildFile("prefix with space");
    const juce::File entry = prefix.getChildFile("share/applications/moravio.desktop");
};
} // namespace

TEST_F(Install, TheDesktopEntryIsValidAndStartsThePlayerInItsDataFolder)
{
    const ToolRun validate = run({"desktop-file-validate", entry.getFullPathName()});
    EXPECT_EQ(validate.exitCode, 0) << validate.output;
    EXPECT_FALSE(validate.output.containsIgnoreCase("error")) << validate.output;
    EXPECT_FALSE(validate.output.containsIgnoreCase("warning")) << validate.output;
    EXPECT_TRUE(prefix.getChildFile("share/icons/hicolor/512x512/apps/moravio.png").existsAsFile());
    EXPECT_TRUE(entry.loadFileAsString().contains("\nIcon=moravio\n"));

    // Started from the menu, the player keeps its files in a folder of its
    // own under the user's data folder, made when missing.
    const juce::String command = execOf(entry).program;
    ASSERT_TRUE(juce::File(command).existsAsFile()) << command;
    const juce::File data = scratch.folder().getChildFile("data");
    const ScopedEnvironment dataHome("XDG_DATA_HOME", data.getFullPathName());
    juce::ChildProcess player;
    ASSERT_TRUE(player.start(juce::StringArray(command), 0));
    const juce::File settings = data.getChildFile("moravio/settings.xml");
    EXPECT_TRUE(pumpUntil([&] { return settings.existsAsFile() || !player.isRunning(); }, 30000));
    EXPECT_TRUE(settings.existsAsFile());
    EXPECT_TRUE(player.isRunning());
    player.kill();
    EXPECT_FALSE(scratch.folder().getChildFile("settings.xml").exists());
}

TEST_F(Install, TheEntryDeclaresTheTypesThePlayerPlaysAndTakesTheirAddresses)
{
    // A file manager offers the player for what the entry declares, and
    // hands the files and addresses on in place of %U.
    EXPECT_EQ(execOf(entry).fieldCodes, "%U");
    const juce::String value = valueOf(entry, "MimeType");
    ASSERT_TRUE(value.endsWithChar(';')) << value;
    std::set<std::string> declared;
    for (const auto& type : juce::StringArray::fromTokens(value, ";", ""))
    {
        if (type.isNotEmpty())
        {
            EXPECT_TRUE(declared.insert(type.toStdString()).second) << "twice: " << type;
        }
    }

    // What the database says the player's extensions are, but for names
    // that as often stand for something else: the player is no program for
    // every disc image, PostScript file or archive.
    const std::set<std::string> notDeclaredExtensions = {"iso", "ps", "zip", "rar"};
    const std::set<std::string> notDeclaredTypes = {
        "text/vnd.trolltech.linguist",         // .ts: also Qt's translations
        "application/vnd.stardivision.impress" // .sdp: also old presentations
    };
    const auto database = mimeTypesByExtension();
    ASSERT_FALSE(database.empty()) << "no MIME database: install shared-mime-info";
    std::set<juce::String> played = videoExtensions();
    for (const auto& extension : playlistExtensions())
        played.insert(extension);

    std::set<std::string> expected;
    for (const auto& extension : played)
    {
        const auto found = database.find(extension.toStdString());
        if (found == database.end() || notDeclaredExtensions.count(found->first) > 0)
            continue;
        for (const auto& type : found->second)
            if (notDeclaredTypes.count(type) == 0)
                expected.insert(type);
    }
    for (const auto& type : expected)
        EXPECT_EQ(declared.count(type), 1u) << "a type of the player's files is missing: " << type;
    for (const auto& type : declared)
        EXPECT_EQ(expected.count(type), 1u) << "a type the player does not play: " << type;
    // Sound as well as video.
    EXPECT_EQ(declared.count("audio/ogg"), 1u);
}

TEST_F(Install, TheLauncherPassesARelativePathOnToAPlayingPlayer)
{
    // From a shell in the folder that holds the clip: the launcher moves to
    // the data folder, yet the player finds the clip and plays it.
    ASSERT_TRUE(juce::File(moravio::test::clipPath("white.mkv"))
                    .copyFileTo(scratch.folder().getChildFile("white clip.mkv")));
    const juce::File data = scratch.folder().getChildFile("data");
    const ScopedEnvironment dataHome("XDG_DATA_HOME", data.getFullPathName());
    juce::ChildProcess player;
    ASSERT_TRUE(player.start(juce::StringArray(execOf(entry).program, "white clip.mkv"), 0));

    // Full screen (a first start) with the clip's white 4:3 picture in the
    // middle of the 1280 x 720 display.
    const juce::Rectangle<int> picture(300, 60, 400, 180);
    const juce::File shot = scratch.folder().getChildFile("screen.png");
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            const juce::Image screen = moravio::test::screenshotTo(shot);
            return !player.isRunning() ||
                   (screen.isValid() &&
                    moravio::test::share(screen, picture, moravio::test::isBright) > 0.9);
        },
        30000))
        << "the clip did not play";
    EXPECT_TRUE(player.isRunning());
    // It writes its sample language file where it keeps its files.
    EXPECT_TRUE(pumpUntil(
        [&] { return data.getChildFile("moravio/France.lang.sample").existsAsFile(); }, 30000));
    EXPECT_FALSE(scratch.folder().getChildFile("France.lang.sample").exists());
    player.kill();
}
