/*
 * Writes new content into an exclusively created sibling file and renames it over the target once
 * the earlier steps have succeeded. The constructor opens the descriptor, Stream buffers into it
 * and keeps its first error, and commit() turns that error, or one of its own, into a false
 * result. While m_fd is 0 or more the temporary file still belongs to the object, so discard()
 * closes and unlinks it at most once, whether fail() or the destructor calls it. removeLeftovers()
 * works apart from this, from the names that temporaryFileFor() builds.
 */
#include "files/SafeFileReplace.h"

#include "files/RunningProcess.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
const char* const temporarySuffix = ".moravio-tmp";
const size_t bufferBytes = 1 << 16;
const int createAttempts = 100;

// Shared by all threads of the process, so two objects writing the same target at once get
// different temporary names.
std::atomic<unsigned> nextSerial{0};

// Parses "<pid>-<serial>"; the pid, or -1 when the text is not that.
int pidOf(const std::string& middle)
{
    const size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size())
        return -1;
    long long pid = 0;
    for (size_t i = 0; i < middle.size(); ++i)
    {
        const char c = middle[i];
        if (i == dash)
            continue;
        if (c < '0' || c > '9')
            return -1;
        // The limit is checked after each digit, so pid cannot overflow however long the text is:
        // "2147483648-0" gives -1. A second dash fails the digit test above.
        if (i < dash && (pid = pid * 10 + (c - '0')) > 0x7fffffff)
            return -1;
    }
    return (int)pid;
}

void flushFolder(const juce::File& folder, int* error)
{
    const int fd = ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    *error = 0;
    // errno is read before close(), which could overwrite it.
    if (fd < 0 || ::fsync(fd) != 0)
        *error = errno;
    if (fd >= 0)
        ::close(fd);
}
} // namespace

// A buffered stream on the temporary file's descriptor, which it does not
// own. Every write is checked; after the first failure nothing more is
// written and failed() holds the error.
class SafeFileReplace::Stream : public juce::OutputStream
{
public:
    explicit Stream(int fd) : m_fd(fd) { m_buffer.reserve(bufferBytes); }

    bool write(const void* data, size_t size) override
    {
        if (m_error != 0)
            return false;
        // Older bytes go out before newer ones. With 60000 bytes held, a write of 10000 would pass
        // 65536, so the 60000 are drained first and the 10000 are then buffered.
        if (m_buffer.size() + size > bufferBytes && !drain())
            return false;
        // A block this large goes straight to the descriptor. The buffer is empty by now, since
        // even one held byte would have forced the drain above, so the order is kept.
        if (size >= bufferBytes)
        {
            if (!writeAll(static_cast<const char*>(data), size))
                return false;
        }
        else
        {
            const char* bytes = static_cast<const char*>(data);
            m_buffer.insert(m_buffer.end(), bytes, bytes + size);
        }
        m_position += (juce::int64)size;
        return true;
    }

    void flush() override { drain(); }

    bool setPosition(juce::int64 position) override
    {
        // Held bytes belong at the old offset and must be written before the descriptor moves.
        if (!drain())
            return false;
        if (::lseek(m_fd, (off_t)position, SEEK_SET) < 0)
        {
            m_error = errno;
            return false;
        }
        m_position = position;
        return true;
    }

    juce::int64 getPosition() override { return m_position; }

    // The errno of the first failure, 0 while all went well.
    int failed() const { return m_error; }

private:
    bool drain()
    {
        const bool ok = m_error == 0 && writeAll(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return ok;
    }

    bool writeAll(const char* data, size_t size)
    {
        // write() may take only part of the data, so the loop carries on from where it stopped. A
        // return of 0 counts as a full disk, as retrying it could loop forever.
        while (size > 0)
        {
            const ssize_t n = ::write(m_fd, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
            {
                m_error = n < 0 ? errno : ENOSPC;
                return false;
            }
            data += n;
            size -= (size_t)n;
        }
        return true;
    }

    int m_fd;
    std::vector<char> m_buffer;
    juce::int64 m_position = 0;
    int m_error = 0;
};

SafeFileReplace::SafeFileReplace(const juce::File& target, Access access)
    : m_target(target), m_access(access)
{
    const mode_t mode = access == Access::OwnerOnly ? 0600 : 0644;
    for (int attempt = 0; attempt < createAttempts && m_fd < 0; ++attempt)
    {
        // O_EXCL refuses a name that already exists, even as a link. Only that refusal (EEXIST)
        // leads to another try, with the next serial; other errors end the loop. The error is kept
        // because errno will have changed by the time commit() reports it.
        m_temporary = temporaryFileFor(target, (int)::getpid(), nextSerial++);
        m_fd = ::open(m_temporary.getFullPathName().toRawUTF8(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        m_createError = m_fd < 0 ? errno : 0;
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd >= 0)
        m_stream = std::make_unique<Stream>(m_fd);
}

SafeFileReplace::~SafeFileReplace()
{
    discard();
}

juce::OutputStream* SafeFileReplace::stream()
{
    return m_done ? nullptr : m_stream.get();
}

void SafeFileReplace::discard()
{
    m_stream.reset();
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_temporary.getFullPathName().toRawUTF8());
}

void SafeFileReplace::fail(const char* what, int error)
{
    discard();
    std::cerr << "Moravio: could not write " << m_target.getFullPathName() << " (" << what;
    if (error != 0)
        std::cerr << ": " << std::strerror(error);
    std::cerr << "); it was left as it was\n";
}

bool SafeFileReplace::commit()
{
    if (m_done)
        return false;
    // Set before any step can fail: from here stream() gives null and a second commit() returns
    // false, whatever the outcome of this one.
    m_done = true;
    if (m_fd < 0)
    {
        fail("cannot create a temporary file", m_createError);
        return false;
    }
    // The buffer must reach the file before it is cut to length. Writing 100 bytes, seeking to 10
    // and writing 4 more leaves the position at 14, so the file is cut to 14 bytes.
    m_stream->flush();
    // Bytes past the position, written before a seek back, are not content.
    if (m_stream->failed() == 0 && ::ftruncate(m_fd, (off_t)m_stream->getPosition()) != 0)
    {
        fail("the disk did not take it all", errno);
        return false;
    }
    // flush() returns nothing, so this is where a failure of any earlier write or seek comes to
    // light, including one the caller ignored.
    if (const int error = m_stream->failed())
    {
        fail("the disk did not take it all", error);
        return false;
    }
    struct stat old;
    // fchmod() is not subject to the umask, so the old bits carry over exactly. With OwnerOnly an
    // old 0644 becomes 0600 and an old 0400 stays 0400. It comes before fsync() and the rename, so
    // the target never shows the new content with other bits.
    if (::stat(m_target.getFullPathName().toRawUTF8(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(m_fd, old.st_mode & (m_access == Access::OwnerOnly ? 0600 : 07777));
    if (::fsync(m_fd) != 0)
    {
        fail("cannot flush it to the disk", errno);
        return false;
    }
    m_stream.reset();
    const int closed = ::close(m_fd);
    // The descriptor is given up even when close() failed; otherwise discard() would close the
    // number again, perhaps after another thread had been given it. discard() then does nothing,
    // so the failure paths below unlink the file themselves.
    m_fd = -1;
    if (closed != 0)
    {
        const int error = errno;
        ::unlink(m_temporary.getFullPathName().toRawUTF8());
        fail("the disk did not take it all", error);
        return false;
    }
    if (::rename(m_temporary.getFullPathName().toRawUTF8(),
                 m_target.getFullPathName().toRawUTF8()) != 0)
    {
        const int error = errno;
        ::unlink(m_temporary.getFullPathName().toRawUTF8());
        fail("cannot replace it", error);
        return false;
    }
    // The rename has happened and cannot be undone here, so a failure from now on is only a
    // warning.
    int error = 0;
    flushFolder(m_target.getParentDirectory(), &error);
    if (error != 0)
        std::cerr << "Moravio: " << m_target.getFullPathName()
                  << " was replaced, but its folder could not be flushed to the disk ("
                  << std::strerror(error) << "); a power cut may bring back the old content\n";
    return true;
}

bool SafeFileReplace::replaceWithData(const juce::File& target, const void* data, size_t size,
                                      Access access)
{
    SafeFileReplace replace(target, access);
    if (auto* out = replace.stream())
        if (size > 0)
            out->write(data, size); // a failure is kept for commit()
    // Called even without a stream, as commit() is what reports that the temporary file could not
    // be created. A size of 0 leaves an empty target.
    return replace.commit();
}

bool SafeFileReplace::replaceWithText(const juce::File& target, const juce::String& text)
{
    return replaceWithData(target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::File SafeFileReplace::temporaryFileFor(const juce::File& target, int pid, unsigned serial)
{
    return target.getSiblingFile("." + target.getFileName() + "." + juce::String(pid) + "-" +
                                 juce::String(serial) + temporarySuffix);
}

int SafeFileReplace::removeLeftovers(const juce::File& target)
{
    const std::string folder = target.getParentDirectory().getFullPathName().toStdString();
    const std::string prefix = "." + target.getFileName().toStdString() + ".";
    const std::string suffix = temporarySuffix;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return 0;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string name = entry->d_name;
        // The length test keeps prefix and suffix from overlapping and leaves at least one
        // character between them. For the target "a", the name ".a.b.812-3.moravio-tmp" also
        // passes, but its middle "b.812-3" is no pid and serial, so the file of target "a.b" is
        // kept.
        if (name.size() <= prefix.size() + suffix.size() ||
            name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const int pid =
            pidOf(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
        if (pid > 0 && pid != (int)::getpid() && !isProcessRunning(pid))
            leftovers.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const auto& path : leftovers)
    {
        struct stat info;
        // lstat() looks at the entry itself, so a symbolic link is not a regular file and stays.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            ::unlink(path.c_str()) != 0)
            continue;
        ++removed;
        std::cerr << "Moravio: removed " << path
                  << ", left by a player that was stopped while saving\n";
    }
    return removed;
}
