#pragma once

// Whether a process of this id runs on this machine (in this pid
// namespace): true also when it runs under another user, whom a signal
// could not reach. Any thread.
bool isProcessRunning(int pid);
