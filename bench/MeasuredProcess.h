#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// One child program run to its end and measured: CPU time (user + system) and
// peak resident size, as the kernel reports them for the child and the
// descendants it waited for. Output goes to a log file. Runs on the calling
// thread.
class MeasuredProcess
{
public:
    struct Result
    {
        bool started = false;
        bool timedOut = false;
        int exitStatus = -1; // exit code, or -1 when killed by a signal
        double cpuSeconds = 0.;
        double peakRssMegabytes = 0.;
        double wallSeconds = 0.;
    };

    // runAsUser: a user name to switch to before the program starts (only
    // when running as root), or empty.
    MeasuredProcess(std::vector<std::string> arguments, std::string logFile,
                    std::string runAsUser = {});

    // Starts the program and waits at most timeoutSeconds for it; a program
    // still running then is killed and reported as timed out.
    Result run(double timeoutSeconds);
    // Only starts it: its process id, -1 when it could not start. The caller
    // waits for it (waitpid).
    pid_t start();

private:
    void execChild();

    std::vector<std::string> m_arguments;
    std::string m_logFile;
    std::string m_runAsUser;
};
