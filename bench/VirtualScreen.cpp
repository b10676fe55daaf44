#include "VirtualScreen.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// keepFd, when not -1, becomes descriptor 3 of the child.
pid_t spawn(std::vector<std::string> args, int keepFd = -1)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, 0);
    dup2(devNull, 1);
    dup2(devNull, 2);
    if (keepFd != -1)
        dup2(keepFd, 3);
    execvp(argv[0], argv.data());
    _exit(127);
}

void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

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

VirtualScreen::VirtualScreen(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    m_server = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "+extension", "Composite",
                      "-nolisten", "tcp", "-noreset"},
                     fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (m_server <= 0 || number.empty())
        return;
    m_display = ":" + number;
    m_compositor = spawn({"xcompmgr", "-d", m_display});
    usleep(300 * 1000); // lets the compositor take the screen before windows appear
}

VirtualScreen::~VirtualScreen()
{
    stop(m_compositor);
    stop(m_server);
}

double VirtualScreen::serverCpuSeconds() const
{
    return cpuSecondsOf(m_server);
}

double VirtualScreen::compositorCpuSeconds() const
{
    return cpuSecondsOf(m_compositor);
}
