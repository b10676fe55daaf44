#pragma once

#include "support/VirtualDisplay.h"

#include <string>

// An Xvfb server with the Composite extension and the xcompmgr compositor on
// it, for the players to draw into; both stop with the object. The players
// are measured separately, so the CPU time of the two servers is offered too.
class VirtualScreen
{
public:
    VirtualScreen(int width, int height);

    // ":N", empty when Xvfb could not start.
    const std::string& display() const { return m_servers.display(); }
    // Makes this screen the display of this process and of the players it
    // starts, with the engine's log off the terminal; false, said on
    // standard error, when Xvfb could not start.
    bool use() const;
    // CPU seconds (user + system) used so far.
    double serverCpuSeconds() const;
    double compositorCpuSeconds() const;

private:
    moravio::test::VirtualDisplay m_servers;
};
