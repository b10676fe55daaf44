/*
 * Writes new content to a temporary file and moves it over the target once it has been checked.
 * The constructor opens the stream, the caller writes through stream(), and commit() flushes,
 * compares sizes and renames. A failed step goes through fail(), which closes the stream, deletes
 * the temporary file and logs one line.
 */
#include "SafeFileReplace.h"

#include <iostream>

SafeFileReplace::SafeFileReplace(const juce::File& target)
    : m_target(target), m_temporary(target, juce::TemporaryFile::useHiddenFile)
{
    m_stream = std::make_unique<juce::FileOutputStream>(m_temporary.getFile());
    if (!m_stream->openedOk())
        m_stream.reset();
}

SafeFileReplace::~SafeFileReplace()
{
    m_stream.reset();
    // juce::TemporaryFile removes the temporary file when it is still there.
}

juce::OutputStream* SafeFileReplace::stream()
{
    return m_done ? nullptr : m_stream.get();
}

void SafeFileReplace::fail(const char* what)
{
    m_stream.reset();
    m_temporary.deleteTemporaryFile();
    std::cerr << "Moravio: could not write " << m_target.getFullPathName() << " (" << what
              << "); it was left as it was\n";
}

bool SafeFileReplace::commit()
{
    if (m_done)
        return false;
    // Set before the checks, so a failed commit cannot be repeated and stream() gives null from
    // here on.
    m_done = true;
    if (!m_stream)
    {
        fail("cannot create a temporary file");
        return false;
    }
    // Taken while the stream still exists: if 4096 bytes were written and the closed file holds
    // 1024, the replacement is refused.
    const juce::int64 expected = m_stream->getPosition();
    m_stream->flush();
    const bool streamOk = m_stream->getStatus().wasOk();
    m_stream.reset(); // closes the file
    if (!streamOk || m_temporary.getFile().getSize() != expected)
    {
        fail("the disk did not take it all");
        return false;
    }
    if (!m_temporary.overwriteTargetFileWithTemporary())
    {
        fail("cannot replace it");
        return false;
    }
    return true;
}

bool SafeFileReplace::replaceWithData(const juce::File& target, const void* data, size_t size)
{
    SafeFileReplace replace(target);
    if (auto* out = replace.stream())
    {
        if (size > 0 && !out->write(data, size))
        {
            // Returning here without commit() keeps the failure from being logged twice.
            replace.fail("the disk did not take it all");
            return false;
        }
    }
    return replace.commit();
}

bool SafeFileReplace::replaceWithText(const juce::File& target, const juce::String& text)
{
    return replaceWithData(target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String SafeFileReplace::lockNameFor(const juce::File& target)
{
    return "Moravio-" + juce::String::toHexString(target.getFullPathName().hashCode64());
}
