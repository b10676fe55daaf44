#include "VirtualScreen.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
// utime + stime of a live process from /proc, in seconds; 0 when unknown.
double cpuSecondsOf(pid_t pid)
{
    if (pid <= 0)
        return 0.;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto end = line.rfind(')');
    if (end == std::string::npos)
        return 0.;
    std::istringstream fields(line.substr(end + 2));
    std::string field;
    unsigned long long ticks = 0;
    // Fields from the state (3rd) on; utime and stime are the 14th and 15th.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::stoull(field);
    return (double)ticks / (double)sysconf(_SC_CLK_TCK);
}
} // namespace

VirtualScreen::VirtualScreen(int width, int height) : m_servers(width, height) {}

bool VirtualScreen::use() const
{
    if (display().empty())
    {
        std::fprintf(stderr, "could not start Xvfb\n");
        return false;
    }
    setenv("DISPLAY", display().c_str(), 1);
    setenv("VLC_VERBOSE", "-1", 1);
    return true;
}

double VirtualScreen::serverCpuSeconds() const
{
    return cpuSecondsOf(m_servers.serverPid());
}

double VirtualScreen::compositorCpuSeconds() const
{
    return cpuSecondsOf(m_servers.compositorPid());
}
