#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Replaces a file's content all at once or not at all. The new content goes
// to a hidden temporary file beside the target; only when every byte of it
// has reached the disk (the stream's status after the flush, and the file's
// size, are both checked) is it renamed over the target. A full disk, a
// read-only folder or a failing device therefore leave the target as it
// was, and the temporary file is removed.
//
// juce::File::replaceWithText and friends are not safe here: a short write
// is not reported by juce::FileOutputStream::flush(), so an empty or cut
// temporary file can replace the original.
//
// Use: write through stream(), then commit(). Dropping the object without a
// successful commit() keeps the target as it was. Any thread, one object per
// writer; two writers of the same target must be serialised by the caller
// (the last commit wins).
class SafeFileReplace
{
public:
    explicit SafeFileReplace(const juce::File& target);
    ~SafeFileReplace();
    SafeFileReplace(const SafeFileReplace&) = delete;
    SafeFileReplace& operator=(const SafeFileReplace&) = delete;

    // The stream into the temporary file; null when it could not be opened
    // (commit() then fails).
    juce::OutputStream* stream();
    // Flushes, checks and renames. False, with one line on standard error,
    // when anything failed; the target is then unchanged.
    bool commit();

    // One-call forms. Text is written as UTF-8 without a byte-order mark,
    // exactly as given (no line-ending conversion).
    static bool replaceWithData(const juce::File& target, const void* data, size_t size);
    static bool replaceWithText(const juce::File& target, const juce::String& text);

    // The name of the juce::InterProcessLock under which every process
    // reads, merges and replaces the same file (its full path decides).
    static juce::String lockNameFor(const juce::File& target);

private:
    void fail(const char* what);

    juce::File m_target;
    juce::TemporaryFile m_temporary;
    std::unique_ptr<juce::FileOutputStream> m_stream;
    bool m_done = false;
};
