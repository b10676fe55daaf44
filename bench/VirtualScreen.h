#pragma once

#include <string>
#include <sys/types.h>

// An Xvfb server with the Composite extension and the xcompmgr compositor on
// it, for the players to draw into; both stop with the object. The players
// are measured separately, so the CPU time of the two servers is offered too.
class VirtualScreen
{
public:
    VirtualScreen(int width, int height);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // ":N", empty when Xvfb could not start.
    const std::string& display() const { return m_display; }
    // CPU seconds (user + system) used so far.
    double serverCpuSeconds() const;
    double compositorCpuSeconds() const;

private:
    pid_t m_server = -1;
    pid_t m_compositor = -1;
    std::string m_display;
};
