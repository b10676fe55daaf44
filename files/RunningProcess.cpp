#include "RunningProcess.h"

#include <cerrno>
#include <csignal>
#include <sys/types.h>

bool isProcessRunning(int pid)
{
    // Signal 0 checks without sending: EPERM still means it exists.
    return pid > 0 && (::kill((pid_t)pid, 0) == 0 || errno != ESRCH);
}
