// The README's run command (tools/run.sh), run twice in a fresh clone of this
// checkout as a user would: the first run installs nothing (every package is
// there), builds the player and starts it; the second run rebuilds nothing
// and starts the player again. Each time the player's window must show on
// this test's display and the player must exit cleanly when asked to close.
#include "support/TestSupport.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sys/wait.h>

using moravio::test::pumpUntil;

namespace
{
// Generous bounds, for a slow machine: a whole release build, and a start.
constexpr int buildAndStartMs = 25 * 60 * 1000;
constexpr int startMs = 2 * 60 * 1000;
constexpr int exitMs = 60 * 1000;

// The run command, started in a process group of its own with its output
// (standard output and error) in a file. Whatever is left of the group (the
// player, the build) is killed when the object goes.
class RunCommand
{
public:
    RunCommand(const juce::File& script, const juce::File& log, const std::vector<std::string>& env)
        : m_started(juce::Time::getMillisecondCounterHiRes()),
          m_pid(moravio::test::spawnHelper(
              {"setsid", "bash", "-c", "exec \"$0\" 2>&1", script.getFullPathName().toStdString()},
              -1, env, log.getFullPathName().toStdString()))
    {
    }
    ~RunCommand()
    {
        if (!exited())
        {
            kill(-m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    // Whether the command has ended; its wait status is kept.
    bool exited()
    {
        if (!m_ended && moravio::test::helperExited(m_pid, &m_status))
            m_ended = true;
        return m_ended;
    }
    // Whether it ended of itself with status 0.
    bool succeeded() const { return m_ended && WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0; }
    double secondsSinceStart() const
    {
        return (juce::Time::getMillisecondCounterHiRes() - m_started) / 1000.0;
    }

    RunCommand(const RunCommand&) = delete;
    RunCommand& operator=(const RunCommand&) = delete;

private:
    double m_started;
    pid_t m_pid;
    bool m_ended = false;
    int m_status = 0;
};

// The player's main window on the test's display, seen through a connection
// of the test's own.
class PlayerWindow
{
public:
    PlayerWindow() : m_x(XOpenDisplay(nullptr))
    {
        // A window manager makes the atoms of the close request when it
        // starts, and the player then offers to be closed that way; this
        // desktop has none, so the test makes them before the player starts.
        if (m_x != nullptr)
        {
            m_protocols = XInternAtom(m_x, "WM_PROTOCOLS", False);
            m_deleteWindow = XInternAtom(m_x, "WM_DELETE_WINDOW", False);
            XSync(m_x, False);
        }
    }
    ~PlayerWindow()
    {
        if (m_x != nullptr)
            XCloseDisplay(m_x);
    }
    bool connected() const { return m_x != nullptr; }

    // The viewable top-level window of class "Moravio" that is not
    // override-redirect (the video window is); 0 while there is none.
    ::Window find() const
    {
        ::Window root = 0, parent = 0, *children = nullptr, found = 0;
        unsigned int count = 0;
        if (XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &count) == 0)
            return 0;
        for (unsigned int i = 0; i < count && found == 0; ++i)
            if (isPlayer(children[i]))
                found = children[i];
        if (children != nullptr)
            XFree(children);
        return found;
    }

    // Asks the window to close, as a window manager does for its close button.
    void requestClose(::Window window) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long)m_deleteWindow;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_x, window, False, NoEventMask, &event);
        XSync(m_x, False);
    }

    PlayerWindow(const PlayerWindow&) = delete;
    PlayerWindow& operator=(const PlayerWindow&) = delete;

private:
    bool isPlayer(::Window window) const
    {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_x, window, &attributes) == 0 ||
            attributes.map_state != IsViewable || attributes.override_redirect)
            return false;
        XClassHint hint{};
        if (XGetClassHint(m_x, window, &hint) == 0)
            return false;
        const bool player = hint.res_class != nullptr && juce::String(hint.res_class) == "Moravio";
        XFree(hint.res_name);
        XFree(hint.res_class);
        return player;
    }

    Display* m_x;
    Atom m_protocols = None;
    Atom m_deleteWindow = None;
};

// The build steps that ran ("[3/174] Building CXX object ..."), one a line,
// from the run command's output; the check of the globbed folders, which
// runs every time and builds nothing, is left out.
juce::StringArray buildSteps(const juce::String& output)
{
    juce::StringArray steps;
    for (const auto& line : juce::StringArray::fromLines(output))
        if (line.startsWith("[") && line.upToFirstOccurrenceOf("]", false, false).contains("/") &&
            !line.contains("Re-checking globbed directories"))
            steps.add(line);
    return steps;
}

// A stand-in for sudo, first on the PATH, that only notes that it was called
// and fails: with every package installed, the run command must not need it.
juce::File sudoTripwire(const juce::File& folder, const juce::File& note)
{
    const juce::File bin = folder.getChildFile("bin");
    bin.createDirectory();
    const juce::File sudo = bin.getChildFile("sudo");
    sudo.replaceWithText("#!/bin/sh\necho \"$*\" >>'" + note.getFullPathName() + "'\nexit 1\n");
    sudo.setExecutePermission(true);
    return bin;
}

// The end of a run's output, for a failure's message.
juce::String tail(const juce::File& log)
{
    return log.loadFileAsString().getLastCharacters(4000);
}
} // namespace

TEST(RunCommand, ASecondRunRebuildsNothingAndStartsThePlayer)
{
    // The run command makes a release build of its own, so once per test
    // run is enough: on the desktop without a window manager, in the normal
    // build.
    if (MORAVIO_SANITIZED)
        GTEST_SKIP() << "runs in the normal build only";
    if (moravio::test::VirtualDisplay::windowManager() != "none")
        GTEST_SKIP() << "runs on the desktop \"none\" only";

    const moravio::test::ScopedWorkingDirectory scratch;
    const juce::File clone = scratch.folder().getChildFile("moravio");
    const juce::String head = juce::String(MORAVIO_SOURCE_DIR);
    ASSERT_TRUE(moravio::test::runTool(
        {"git", "clone", "--quiet", "--no-checkout", head, clone.getFullPathName()}, 120000));
    juce::ChildProcess revision;
    ASSERT_TRUE(revision.start({"git", "-C", head, "rev-parse", "HEAD"}));
    const juce::String commit = revision.readAllProcessOutput().trim();
    ASSERT_TRUE(moravio::test::runTool(
        {"git", "-C", clone.getFullPathName(), "checkout", "--quiet", "--detach", commit}, 120000));

    // The player keeps its settings in the folder it is started from.
    const juce::File home = scratch.folder().getChildFile("player");
    home.createDirectory();
    home.setAsCurrentWorkingDirectory();
    const juce::File sudoCalls = scratch.folder().getChildFile("sudo-calls");
    const juce::File bin = sudoTripwire(scratch.folder(), sudoCalls);
    const char* path = std::getenv("PATH");
    const std::vector<std::string> env = {"PATH=" + bin.getFullPathName().toStdString() + ":" +
                                              (path != nullptr ? path : "/usr/bin:/bin"),
                                          "SUDO_USER="};

    PlayerWindow window;
    ASSERT_TRUE(window.connected());
    const juce::File script = clone.getChildFile("tools/run.sh");
    for (int run = 1; run <= 2; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        const juce::File log = scratch.folder().getChildFile("run" + std::to_string(run) + ".log");
        RunCommand command(script, log, env);
        ::Window shown = 0;
        pumpUntil([&] { return (shown = window.find()) != 0 || command.exited(); },
                  run == 1 ? buildAndStartMs : startMs);
        ASSERT_NE(shown, 0u) << "the player's window did not show\n" << tail(log);
        const double seconds = command.secondsSinceStart();
        std::cout << "The run command, run " << run << ": the player's window showed after "
                  << juce::String(seconds, 1) << " s" << std::endl;

        window.requestClose(shown);
        EXPECT_TRUE(pumpUntil([&] { return command.exited(); }, exitMs));
        EXPECT_TRUE(command.succeeded()) << tail(log);
        EXPECT_TRUE(pumpUntil([&] { return window.find() == 0; }, exitMs));
        // The first run builds the whole player, the second nothing.
        const juce::StringArray steps = buildSteps(log.loadFileAsString());
        if (run == 1)
            EXPECT_GT(steps.size(), 100) << tail(log);
        else
            EXPECT_EQ(steps.size(), 0) << steps.joinIntoString("\n");
    }
    EXPECT_FALSE(sudoCalls.exists()) << sudoCalls.loadFileAsString();
    EXPECT_TRUE(home.getChildFile("settings.xml").existsAsFile());
}
