/*
 * Forks a child, redirects its input and output, optionally changes its user and replaces it with
 * the requested program. start() does just that and leaves the waiting to its caller; run() builds
 * on it, polling until the child ends and turning the kernel's figures into a Result.
 */
#include "MeasuredProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <iostream>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
double seconds(const timeval& t)
{
    return (double)t.tv_sec + (double)t.tv_usec / 1e6;
}

// Drops root for the named user; false when that is not possible.
bool becomeUser(const std::string& name)
{
    // Without root no switch is possible, so the requested name is ignored and this counts as
    // success.
    if (name.empty() || getuid() != 0)
        return true;
    const passwd* user = getpwnam(name.c_str());
    if (user == nullptr)
        return false;
    // Order matters: after setuid has given up root, the groups could no longer be changed.
    return setgroups(0, nullptr) == 0 && setgid(user->pw_gid) == 0 && setuid(user->pw_uid) == 0;
}
} // namespace

MeasuredProcess::MeasuredProcess(std::vector<std::string> arguments, std::string logFile,
                                 std::string runAsUser)
    : m_arguments(std::move(arguments)), m_logFile(std::move(logFile)),
      m_runAsUser(std::move(runAsUser))
{
}

void MeasuredProcess::execChild()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Opened before the user switch, so the log may lie in a folder closed to the new user.
    const int log = open(m_logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int devNull = open("/dev/null", O_RDONLY);
    if (log >= 0)
    {
        dup2(log, 1);
        dup2(log, 2);
    }
    if (devNull >= 0)
        dup2(devNull, 0);
    if (!becomeUser(m_runAsUser))
    {
        std::cerr << "cannot run as " << m_runAsUser << "\n";
        // _exit skips the exit handlers and stdio buffers inherited from the parent.
        _exit(126);
    }
    std::vector<char*> argv;
    for (auto& a : m_arguments)
        argv.push_back(a.data());
    // execvp needs the null terminator, and returns only on failure.
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    std::cerr << "cannot start " << m_arguments[0] << "\n";
    _exit(127);
}

pid_t MeasuredProcess::start()
{
    const pid_t pid = fork();
    if (pid == 0)
        execChild();
    return pid;
}

MeasuredProcess::Result MeasuredProcess::run(double timeoutSeconds)
{
    Result result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = this->start();
    if (pid < 0)
        return result;
    // Only the fork is confirmed here: a program that cannot be executed still counts as started,
    // with exit status 127.
    result.started = true;

    int status = 0;
    rusage usage{};
    for (;;)
    {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid || done < 0)
            break;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed.count() > timeoutSeconds && !result.timedOut)
        {
            // The loop goes on after the kill, so that wait4 reaps the child and fills in usage;
            // the flag keeps the signal from being repeated.
            result.timedOut = true;
            kill(pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    result.wallSeconds = wall.count();
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.peakRssMegabytes = (double)usage.ru_maxrss / 1024.; // ru_maxrss is in KiB
    return result;
}
