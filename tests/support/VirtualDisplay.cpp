#include "VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace moravio::test
{
namespace
{
pid_t spawn(std::vector<std::string> args, posix_spawn_file_actions_t* actions = nullptr)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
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

    int fds[2];
    if (pipe(fds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    m_xvfb = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24", "+extension",
                    "Composite", "-nolisten", "tcp", "-noreset"},
                   &actions);
    posix_spawn_file_actions_destroy(&actions);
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
    const std::string display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
    m_compositor = spawn({"xcompmgr", "-d", display});
    usleep(200 * 1000); // lets the compositor take the screen before windows appear
}

VirtualDisplay::~VirtualDisplay()
{
    stop(m_compositor);
    stop(m_xvfb);
}
} // namespace moravio::test
