#pragma once

#include <juce_core/juce_core.h>

// Storing a downloaded subtitle: its file name, the folder it goes to, and
// unpacking a zip archive. Nothing here touches the engine or the menu; the
// caller loads the file returned. Any thread.

// The name a download is stored under: the address text after its last "/"
// (without a query or fragment), replaced by the name after the last "=" of
// the last "Content-Disposition" header that begins with "attachment";
// then cleaned with safeFileName.
juce::String downloadFileName(const juce::String& address, const juce::StringPairArray& headers,
                              const juce::MemoryBlock& body);

// A name that stays inside the folder it is put in: the last path component
// only, without characters that are invalid in file names, control
// characters, leading dots or spaces, or trailing dots and spaces. A name
// that cleans to nothing becomes "subtitle" with the extension the body
// suggests (".zip" for a zip archive, ".ass" for an ASS script, else ".srt").
juce::String safeFileName(const juce::String& raw, const juce::MemoryBlock& body);

// Where downloads go: the last folder browsed when it is a writable folder,
// else the folder of the media being played when it is writable, else the
// working folder.
juce::File downloadFolder(const juce::String& lastOpenPath, const juce::File& media);

// Whether a zip entry's stored path stays below the folder it is extracted
// to: relative, no ".." component, no drive letter, not a symbolic link,
// and a name in UTF-8 (ZipEntrySorter::hasReadableName).
bool isSafeArchiveEntry(const juce::ZipFile::ZipEntry& entry);

// Unpacks the body into the folder when it is a zip archive with at least
// one entry (the best-ranked subtitle alone, or every entry when none is a
// subtitle; existing files are kept), else writes it to folder/fileName,
// replacing a file of that name. Returns the file to load: the one file
// extracted or written, or File() when there is none (several entries,
// nothing written, a failure; one line on standard error where it failed).
juce::File storeSubtitle(const juce::MemoryBlock& body, const juce::String& fileName,
                         const juce::File& folder);
