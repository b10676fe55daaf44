// Installing the player as a desktop application: cmake --install into a
// scratch prefix, the desktop entry checked by desktop-file-validate, and
// the entry's command started as the applications menu would.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

// The command of the entry's Exec key, its quotes taken off.
juce::String execOf(const juce::File& entry)
{
    for (const auto& line : juce::StringArray::fromLines(entry.loadFileAsString()))
        if (line.startsWith("Exec="))
            return line.fromFirstOccurrenceOf("=", false, false).trim().unquoted();
    return {};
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
} // namespace

TEST(Install, TheDesktopEntryIsValidAndStartsThePlayerInItsDataFolder)
{
    const moravio::test::ScopedWorkingDirectory scratch;
    const juce::File prefix = scratch.folder().getChildFile("prefix with space");
    const ToolRun install =
        run({MORAVIO_CMAKE, "--install", MORAVIO_BUILD_DIR, "--prefix", prefix.getFullPathName()});
    ASSERT_EQ(install.exitCode, 0) << install.output;

    const juce::File entry = prefix.getChildFile("share/applications/moravio.desktop");
    ASSERT_TRUE(entry.existsAsFile());
    const ToolRun validate = run({"desktop-file-validate", entry.getFullPathName()});
    EXPECT_EQ(validate.exitCode, 0) << validate.output;
    EXPECT_FALSE(validate.output.containsIgnoreCase("error")) << validate.output;
    EXPECT_FALSE(validate.output.containsIgnoreCase("warning")) << validate.output;
    EXPECT_TRUE(prefix.getChildFile("share/icons/hicolor/512x512/apps/moravio.png").existsAsFile());
    EXPECT_TRUE(entry.loadFileAsString().contains("\nIcon=moravio\n"));

    // Started from the menu, the player keeps its files in a folder of its
    // own under the user's data folder, made when missing.
    const juce::String command = execOf(entry);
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
