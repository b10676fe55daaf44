#pragma once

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
    ~VirtualDisplay();

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    pid_t m_xvfb = -1;
    pid_t m_compositor = -1;
};
} // namespace moravio::test
