#pragma once

#include <string>
#include <sys/types.h>

namespace moravio::test
{
// Starts Xvfb (with the Composite extension) and the xcompmgr compositing
// manager when the process has no DISPLAY, and points DISPLAY at it. Without
// a compositor the transparent main window would show black instead of video.
// Both servers are stopped when the object is destroyed.
class VirtualDisplay
{
public:
    VirtualDisplay();
    // Always starts a server of the given size; DISPLAY is left alone.
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();

    // ":N", empty when no server was started.
    const std::string& display() const { return m_display; }
    pid_t serverPid() const { return m_xvfb; }
    pid_t compositorPid() const { return m_compositor; }

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    // Starts Xvfb with a "WxHx24" screen and the compositor on it.
    void start(const std::string& screen);

    std::string m_display;
    pid_t m_xvfb = -1;
    pid_t m_compositor = -1;
};
} // namespace moravio::test
