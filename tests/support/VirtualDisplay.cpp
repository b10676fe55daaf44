#include "VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace moravio::test
{
namespace
{
// Starts a helper server that dies with this process and writes nothing to
// our output (a server holding our stdout open would keep pipes from closing).
// keepFd, when not -1, is handed to the child as descriptor 3.
pid_t spawn(std::vector<std::string> args, int keepFd = -1)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(1);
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
} // namespace

VirtualDisplay::VirtualDisplay()
{
    const char* existing = std::getenv("DISPLAY");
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
    int fds[2];
    if (pipe(fds) != 0)
        return;
    m_xvfb = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "+extension", "Composite",
                    "-nolisten", "tcp", "-noreset"},
                   fds[1]);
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
    m_compositor = spawn({"xcompmgr", "-d", m_display});
    usleep(300 * 1000); // lets the compositor take the screen before windows appear
}

VirtualDisplay::~VirtualDisplay()
{
    stop(m_compositor);
    stop(m_xvfb);
}
} // namespace moravio::test
