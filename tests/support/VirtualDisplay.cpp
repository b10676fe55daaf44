/*
 * Runs helper programs as child processes and builds a private X display from them: an Xvfb
 * server, then a window manager, a compositor or both. Unless the default constructor finds
 * DISPLAY set, start reads the display number from Xvfb over a pipe and hands over to
 * startDesktop, which looks the desktop up in a table and waits on the display until its programs
 * have taken it. The process ids kept in the object tell the destructor and cannotRun what to
 * stop; -1 marks a helper that was not started.
 */
#include "VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace moravio::test
{
pid_t spawnHelper(std::vector<std::string> args, int keepFd, const std::vector<std::string>& env,
                  const std::string& outputFile)
{
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // Comparing up to and including the "=" matches whole names: an entry "HOME=/tmp/x"
        // replaces HOME but leaves a variable named HOMEPATH alone.
        for (const auto& over : env)
            replaced = replaced || over.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    // These arrays point into the strings of args and environment, so both must be complete and
    // stay unchanged from here on. They are built before the fork because the child must not
    // allocate memory.
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const char* output = outputFile.empty() ? "/dev/null" : outputFile.c_str();

    // Taken before the fork so the child can tell whether its parent ended before prctl took
    // effect; no signal would come for that death, so the child leaves by itself.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(1);
    const int devNull = open("/dev/null", O_RDWR);
    const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (devNull < 0 || out < 0)
        _exit(126);
    dup2(devNull, 0);
    dup2(out, 1);
    dup2(devNull, 2);
    // Comes last: open may have given devNull or out the number 3, which this replaces, and by now
    // both have been copied to 0, 1 and 2.
    if (keepFd != -1)
        dup2(keepFd, 3);
    // The program is looked up on this process's PATH, not the one in envp, which is also where
    // onPath looks.
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

void stopHelper(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

bool helperExited(pid_t pid, int* status)
{
    int ignored = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs and its pid once it has ended,
    // which also reaps it.
    return pid <= 0 || waitpid(pid, status != nullptr ? status : &ignored, WNOHANG) == pid;
}

namespace
{
bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With the default "/usr/bin:/bin" (13 characters) the first entry ends at 8 and the second
    // starts at 9; no further colon is found, so min sets its end to 13, and start becomes 14,
    // which ends the loop.
    while (start <= dirs.size())
    {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Polls the display (every 20 ms, for at most 30 s) until the test holds or
// the helper it waits for has exited.
bool waitOnDisplay(const std::string& display, pid_t helper,
                   const std::function<bool(Display*)>& test)
{
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr)
        return false;
    bool ok = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The test runs before the other conditions, so a display that is ready returns without a
    // sleep, and ok holds the latest result whichever condition ends the loop.
    while (!(ok = test(x)) && !helperExited(helper) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    XCloseDisplay(x);
    return ok;
}

// A compositing manager owns the _NET_WM_CM_S0 selection.
bool compositorRuns(Display* x)
{
    return XGetSelectionOwner(x, XInternAtom(x, "_NET_WM_CM_S0", False)) != None;
}

// How each desktop is started. A window manager with a compositor of its own
// replaces xcompmgr; the GNOME and KDE ones, like xfwm4, read their settings
// through a session bus and get one of their own.
struct DesktopRecipe
{
    const char* name;
    std::vector<std::string> windowManager; // empty: none
    bool ownCompositor;
    bool sessionBus;
};

const std::vector<DesktopRecipe>& desktopRecipes()
{
    static const std::vector<DesktopRecipe> recipes = {
        {"none", {}, false, false},
        {"openbox", {"openbox", "--sm-disable"}, false, false},
        {"xfwm4", {"xfwm4"}, true, true},
        {"mutter", {"mutter", "--x11", "--replace"}, true, true},
        {"kwin", {"kwin_x11", "--replace"}, true, true},
    };
    return recipes;
}

// The pointer stays valid for the whole run, as it points into the static table; null means the
// name is not in it.
const DesktopRecipe* recipeOf(const std::string& name)
{
    for (const auto& recipe : desktopRecipes())
        if (name == recipe.name)
            return &recipe;
    return nullptr;
}

std::string desktopNames()
{
    std::string names;
    for (const auto& recipe : desktopRecipes())
        names += (names.empty() ? "" : ", ") + std::string(recipe.name);
    return names;
}

// Settings the desktops read from the throwaway HOME's configuration
// folder: KWin starts with a single workspace unless told otherwise.
void writeDesktopSettings(const std::string& configFolder)
{
    std::error_code ignored;
    std::filesystem::create_directories(configFolder, ignored);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the window manager starts.
    std::ofstream(configFolder + "/kwinrc") << "[Desktops]\nNumber=2\nRows=1\n";
}
} // namespace

bool VirtualDisplay::windowManagerRuns(Display* x)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // XGetWindowProperty also returns Success when the property is absent, with no items, so only
    // a count of 1 shows that a window manager has set it.
    const bool found =
        XGetWindowProperty(x, DefaultRootWindow(x),
                           XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data != nullptr)
        XFree(data);
    return found;
}

std::string VirtualDisplay::windowManager()
{
    const char* wm = std::getenv("MORAVIO_TEST_WM");
    return wm == nullptr || *wm == '\0' ? "none" : wm;
}

VirtualDisplay::VirtualDisplay()
{
    const char* existing = std::getenv("DISPLAY");
    // The display in use belongs to someone else: m_display stays empty and the pids stay -1, so
    // the destructor stops nothing.
    if (existing != nullptr && *existing != '\0')
        return;
    start("1280x720x24");
    if (!m_display.empty())
        setenv("DISPLAY", m_display.c_str(), 1);
}

VirtualDisplay::VirtualDisplay(int width, int height)
{
    start(std::to_string(width) + "x" + std::to_string(height) + "x24");
}

void VirtualDisplay::start(const std::string& screen)
{
    const std::string wm = windowManager();
    // Checked before anything is started; startDesktop dereferences recipeOf without a check and
    // relies on this.
    if (recipeOf(wm) == nullptr)
        cannotRun(wm, "unknown desktop (choose " + desktopNames() + ")");

    int fds[2];
    if (pipe(fds) != 0)
        return;
    // Through -displayfd Xvfb picks a free display number itself and writes it, with a newline, to
    // descriptor 3 once it is ready. -noreset keeps it from resetting when its last client leaves,
    // as the connection of waitOnDisplay does.
    m_xvfb = spawnHelper({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "+extension",
                          "Composite", "-nolisten", "tcp", "-noreset"},
                         fds[1]);
    // With this copy of the write end left open, the read below would never see the end of the
    // pipe if Xvfb exited without writing a number.
    close(fds[1]);

    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (m_xvfb <= 0 || number.empty())
    {
        std::cerr << "VirtualDisplay: could not start Xvfb\n";
        return;
    }
    m_display = ":" + number;
    startDesktop(wm);
}

void VirtualDisplay::startDesktop(const std::string& wm)
{
    const DesktopRecipe& recipe = *recipeOf(wm);
    std::vector<std::string> programs;
    if (!recipe.windowManager.empty())
        programs.push_back(recipe.windowManager.front());
    // The table gives a session bus to just those desktops that have their own compositor, so one
    // of the two programs is enough here; a recipe that breaks this pairing needs another check.
    programs.push_back(recipe.sessionBus ? "dbus-daemon" : "xcompmgr");
    for (const auto& program : programs)
        if (!onPath(program))
            cannotRun(wm, program + " is not installed");

    if (!recipe.windowManager.empty())
    {
        const std::string program = recipe.windowManager.front();
        // The environment is built first, which for a recipe with a session bus also starts the
        // bus, so it is up before the window manager looks for it.
        m_windowManager =
            spawnHelper(recipe.windowManager, -1, desktopEnvironment(wm, recipe.sessionBus));
        const bool own = recipe.ownCompositor;
        if (!waitOnDisplay(m_display, m_windowManager,
                           [own](Display* x)
                           { return windowManagerRuns(x) && (!own || compositorRuns(x)); }))
            cannotRun(wm, program + (own ? " did not take the screen with its compositor"
                                         : " did not take the screen"));
        if (own)
            return;
    }
    m_compositor = spawnHelper({"xcompmgr", "-d", m_display});
    if (!waitOnDisplay(m_display, m_compositor, compositorRuns))
        cannotRun(wm, "xcompmgr did not start");
}

std::vector<std::string> VirtualDisplay::desktopEnvironment(const std::string& wm, bool sessionBus)
{
    std::vector<std::string> env = {"DISPLAY=" + m_display};
    if (!sessionBus)
        return env;
    // A bus, a HOME and a runtime folder of its own that go with the display,
    // so that nothing of the user's session is read or changed.
    char scratch[] = "/tmp/moravio-desktop-XXXXXX";
    // mkdtemp writes the final name over the X characters, hence the writable array.
    if (mkdtemp(scratch) == nullptr)
        cannotRun(wm, "no scratch folder");
    m_scratch = scratch;
    const std::string runtime = m_scratch + "/runtime";
    if (mkdir(runtime.c_str(), 0700) != 0)
        cannotRun(wm, "no runtime folder");
    writeDesktopSettings(m_scratch + "/.config");
    const std::string socket = m_scratch + "/bus";
    const std::string bus = "unix:path=" + socket;
    m_bus = spawnHelper({"dbus-daemon", "--session", "--nofork", "--address=" + bus});
    // At most 1500 waits of 20 ms, 30 s in all. The loop also ends when the daemon exits, so the
    // socket is looked for once more below.
    for (int i = 0; i < 1500 && access(socket.c_str(), F_OK) != 0 && !helperExited(m_bus); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (access(socket.c_str(), F_OK) != 0)
        cannotRun(wm, "its session bus did not start");
    // (Empty XDG_*_HOME values would have xfwm4 write its session and
    // settings folders into the test's working folder.)
    env.insert(env.end(),
               {"HOME=" + m_scratch, "XDG_RUNTIME_DIR=" + runtime,
                "DBUS_SESSION_BUS_ADDRESS=" + bus, "XDG_CONFIG_HOME=" + m_scratch + "/.config",
                "XDG_CACHE_HOME=" + m_scratch + "/.cache",
                "XDG_DATA_HOME=" + m_scratch + "/.local/share"});
    return env;
}

// Does not return, so callers go on without checking for failure. The X server is stopped last,
// after the programs connected to it.
void VirtualDisplay::cannotRun(const std::string& wm, const std::string& why)
{
    std::cerr << "VirtualDisplay: the desktop \"" << wm << "\" cannot run here: " << why
              << ". The tests of this run did NOT run under it.\n";
    stopHelper(m_compositor);
    stopHelper(m_windowManager);
    stopHelper(m_bus);
    stopHelper(m_xvfb);
    std::exit(cannotRunStatus);
}

VirtualDisplay::~VirtualDisplay()
{
    stopHelper(m_compositor);
    stopHelper(m_windowManager);
    stopHelper(m_bus);
    stopHelper(m_xvfb);
    // Removed only now because stopHelper has waited for the programs that use the folder to end.
    if (!m_scratch.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_scratch, ignored);
    }
}
} // namespace moravio::test
