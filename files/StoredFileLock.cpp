/*
 * Takes an exclusive flock on a sibling lock file by trying without blocking and sleeping between
 * tries. The descriptor is opened by the first acquire() that can, kept through time-outs for
 * later calls, and closed by the destructor, which ends the lock.
 */
#include "files/StoredFileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace
{
const int pollMs = 10;

int openLockFile(const juce::File& file)
{
    const char* path = file.getFullPathName().toRawUTF8();
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    int fd = ::open(path, O_RDWR | O_CREAT | flags, 0666);
    // Another user's lock file: reading it is enough for flock.
    if (fd < 0 && errno == EACCES)
        fd = ::open(path, O_RDONLY | flags);
    return fd;
}
} // namespace

StoredFileLock::StoredFileLock(const juce::File& storedFile)
    : m_storedFile(storedFile), m_lockFile(lockFileFor(storedFile))
{
}

StoredFileLock::~StoredFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

juce::File StoredFileLock::lockFileFor(const juce::File& storedFile)
{
    return storedFile.getSiblingFile("." + storedFile.getFileName() + ".lock");
}

StoredFileLock::Result StoredFileLock::acquire(int timeoutMs)
{
    // After a failed open m_fd stays negative, so the next acquire() tries to open the file again.
    if (m_fd < 0)
        m_fd = openLockFile(m_lockFile);
    if (m_fd < 0)
    {
        reportOnce("cannot be opened", errno);
        return Result::unavailable;
    }
    const juce::uint32 start = juce::Time::getMillisecondCounter();
    for (;;)
    {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return Result::locked;
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR)
        {
            reportOnce("cannot be locked", error);
            return Result::unavailable;
        }
        // At least one try comes before this test, so a time-out of 0 or less means a single try.
        // With 25 ms the tries fall at about 0, 10, 20 and 30 ms, and the last gives up. The
        // unsigned difference stays right when the millisecond counter wraps.
        if (juce::Time::getMillisecondCounter() - start >= (juce::uint32)juce::jmax(0, timeoutMs))
        {
            std::cerr << "Moravio: " << m_storedFile.getFullPathName()
                      << " is being saved by another player; this save is skipped\n";
            return Result::timedOut;
        }
        juce::Thread::sleep(pollMs);
    }
}

void StoredFileLock::reportOnce(const char* what, int error) const
{
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::string path = m_lockFile.getFullPathName().toStdString();
    const std::lock_guard<std::mutex> guard(mutex);
    // The set is keyed by path alone and shared by all objects: a second failure on the same path
    // is silent, even for another reason.
    if (!reported.insert(path).second)
        return;
    std::cerr << "Moravio: the lock file " << path << " " << what << " (" << std::strerror(error)
              << "); the file beside it is not saved while it stays so\n";
}
