#pragma once

#include <juce_core/juce_core.h>

// The lock under which every process (and every object of one process)
// reads, merges and replaces one stored file. It is an exclusive flock(2) on
// a lock file of a fixed name beside the stored file (".<name>.lock"), so
// that any two players that share the folder share the lock, whoever runs
// them and whatever their environment, and one lock file per stored file is
// all that is ever made. Lock files are never removed: removing one while
// another process waits on it would let a third take a second lock.
//
// flock locks belong to the open file, not the process: two objects of one
// process exclude each other as two processes do. The lock file is opened
// without following a symbolic link, and read-only when it cannot be written
// (a file of another user), which flock accepts. A lock file that cannot be
// opened at all is reported once per process, with one line on standard
// error; acquire() then says so and the caller skips its save.
//
// Any thread; one object per holder. The lock is released when the object
// goes.
class StoredFileLock
{
public:
    enum class Result
    {
        locked,
        timedOut,    // another holder kept it for the whole time-out
        unavailable, // the lock file cannot be opened or locked
    };

    explicit StoredFileLock(const juce::File& storedFile);
    ~StoredFileLock();
    StoredFileLock(const StoredFileLock&) = delete;
    StoredFileLock& operator=(const StoredFileLock&) = delete;

    // Waits at most timeoutMs (ms) for the lock; polls every 10 ms. A time-out
    // writes one line on standard error: the caller skips its save.
    Result acquire(int timeoutMs);

    // The lock file of a stored file.
    static juce::File lockFileFor(const juce::File& storedFile);

private:
    void reportOnce(const char* what, int error) const;

    juce::File m_storedFile;
    juce::File m_lockFile;
    int m_fd = -1;
};
