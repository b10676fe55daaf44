#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Replaces a file's content all at once or not at all, in a way that
// survives a kill at any moment and a power cut after commit() returned.
// The new content goes to a hidden temporary file beside the target, of a
// name of this process's own (temporaryFileFor: the process id and a serial
// number). commit() writes out every byte (each write checked), flushes the
// file to the disk (fsync), renames it over the target, then flushes the
// folder, so that the rename itself is on the disk. A full disk, a
// read-only folder or a failing device therefore leave the target as it
// was, and the temporary file is removed. A kill leaves the target as it was
// and a temporary file behind: removeLeftovers() clears those at the next
// start. The replaced file keeps the permission bits the target had, but a
// file made Access::OwnerOnly (one that holds secrets: passwords, service
// keys) is readable and writable by its owner alone, from the moment its
// temporary file exists, whatever it had before.
//
// juce::File::replaceWithText and friends are not safe here: a short write
// is not reported by juce::FileOutputStream::flush(), so an empty or cut
// temporary file can replace the original, and nothing is flushed to the
// disk.
//
// Use: write through stream() (which can seek back, see setPosition), then
// commit(). The new content ends where the stream's position is at commit():
// after writing back into it, seek to its end again. Dropping the object without a successful
// commit() keeps the target as it was. Any thread, one object per writer; writers of the same
// target are serialised by its StoredFileLock (the last commit wins).
class SafeFileReplace
{
public:
    enum class Access
    {
        AsBefore,  // the target's bits, or 0644 (less the umask) for a new file
        OwnerOnly, // 0600 at most
    };

    explicit SafeFileReplace(const juce::File& target, Access access = Access::AsBefore);
    ~SafeFileReplace();
    SafeFileReplace(const SafeFileReplace&) = delete;
    SafeFileReplace& operator=(const SafeFileReplace&) = delete;

    // The stream into the temporary file; null when it could not be created
    // (commit() then fails). A failed write makes commit() fail.
    juce::OutputStream* stream();
    // Writes out, flushes, renames and flushes the folder. False, with one
    // line on standard error, when a step up to the rename failed; the
    // target is then unchanged. When only the folder's flush fails the
    // target holds the new content (true), and a line says that it may not
    // survive a power cut.
    bool commit();

    // One-call forms. Text is written as UTF-8 without a byte-order mark,
    // exactly as given (no line-ending conversion).
    static bool replaceWithData(const juce::File& target, const void* data, size_t size,
                                Access access = Access::AsBefore);
    static bool replaceWithText(const juce::File& target, const juce::String& text);

    // The temporary file that process `pid` writes as its `serial`-th
    // replacement of the target: ".<name>.<pid>-<serial>.moravio-tmp" beside
    // it.
    static juce::File temporaryFileFor(const juce::File& target, int pid, unsigned serial);
    // Removes the target's temporary files that processes no longer running
    // left behind (a player killed while saving), one line on standard error
    // each. Those of running processes, this one's, and anything that is not
    // a plain file are left alone. Returns how many were removed.
    static int removeLeftovers(const juce::File& target);

private:
    class Stream;
    void fail(const char* what, int error);
    void discard();

    juce::File m_target;
    juce::File m_temporary;
    Access m_access;
    int m_fd = -1;
    int m_createError = 0; // errno of the temporary file's creation
    std::unique_ptr<Stream> m_stream;
    bool m_done = false;
};
