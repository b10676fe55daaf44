#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay; // Xlib's Display

namespace moravio::test
{
// Helper programs the tests start (servers, recorders, tools). Each dies
// with this process, even when it crashes, so that no server outlives a run.

// Starts a program found on PATH; its pid, or -1. Its standard input and
// error are /dev/null, its standard output too unless outputFile names a
// file to write it to (a server holding our output open would keep pipes
// from closing). keepFd, when not -1, is handed to the child as descriptor
// 3. env holds "NAME=value" entries that replace or add to this process's
// environment. Safe in a threaded process: the child only makes system
// calls before it runs the program. A program that is not installed exits
// at once with status 127.
pid_t spawnHelper(std::vector<std::string> args, int keepFd = -1,
                  const std::vector<std::string>& env = {}, const std::string& outputFile = "");

// Asks the helper to end (SIGTERM) and waits for it; nothing for -1.
void stopHelper(pid_t pid);

// Whether the helper has exited (true for -1), without waiting; its wait
// status goes to *status when it has.
bool helperExited(pid_t pid, int* status = nullptr);

// Starts Xvfb (with the Composite extension) and a desktop on it when the
// process has no DISPLAY, and points DISPLAY at it. Without a compositor the
// transparent main window would show black instead of video.
//
// The desktop is chosen by the environment variable MORAVIO_TEST_WM:
// - unset, empty or "none": the xcompmgr compositor and no window manager;
// - "openbox": the openbox window manager with xcompmgr;
// - "xfwm4": the xfwm4 window manager (Xfce's) with its own compositor;
// - "mutter": mutter (GNOME's) as an X11 window manager with its compositor;
// - "kwin": kwin_x11 (KDE Plasma's) with its compositor, and two workspaces.
// The last three each get a session bus (xfwm4 does not start without one),
// a HOME and an XDG_RUNTIME_DIR of their own, removed with the display.
// When the chosen desktop cannot run here (a program is missing or never
// takes the screen), the process says so on standard error and exits with
// status 77, which CTest reports as a skipped test, so a run never passes
// silently without the desktop it asked for.
// Every server is stopped when the object is destroyed.
class VirtualDisplay
{
public:
    VirtualDisplay();
    // Always starts a server of the given size; DISPLAY is left alone.
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();

    // The exit status of a run whose desktop cannot run.
    static constexpr int cannotRunStatus = 77;

    // "none", "openbox", "xfwm4", "mutter" or "kwin", from MORAVIO_TEST_WM.
    static std::string windowManager();
    // Whether a window manager runs (minimising, workspaces and close
    // requests need one).
    static bool hasWindowManager() { return windowManager() != "none"; }
    // Whether a window manager has taken the screen of the connection (it
    // names its check window on the root window).
    static bool windowManagerRuns(_XDisplay* x);

    // ":N", empty when no server was started.
    const std::string& display() const { return m_display; }
    pid_t serverPid() const { return m_xvfb; }
    pid_t compositorPid() const { return m_compositor; }

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    // Starts Xvfb with a "WxHx24" screen and the chosen desktop on it.
    void start(const std::string& screen);
    void startDesktop(const std::string& wm);
    // The window manager's environment: the display, and with a session
    // bus (started here) the scratch HOME, runtime folder and bus address.
    std::vector<std::string> desktopEnvironment(const std::string& wm, bool sessionBus);
    [[noreturn]] void cannotRun(const std::string& wm, const std::string& why);

    std::string m_display;
    std::string m_scratch; // throwaway HOME, runtime folder and bus socket of the desktop
    pid_t m_xvfb = -1;
    pid_t m_compositor = -1;
    pid_t m_windowManager = -1;
    pid_t m_bus = -1;
};
} // namespace moravio::test
