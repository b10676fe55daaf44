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

// The most bytes of one stored subtitle (a bare file or the archive entry
// unpacked), and the most entries an archive may hold.
constexpr juce::int64 maxSubtitleBytes = 4 * 1024 * 1024;
constexpr int maxArchiveEntries = 200;

// Where a download is stored: beside the video under its base name and the
// language, so that the engine loads it again with the video.
struct SubtitlePlace
{
    juce::File folder;
    juce::String baseName; // without extension
    juce::String language; // a short tag ("en"), or empty
};

// The place for a subtitle of the media (File() when nothing local plays):
// the media's folder when it is writable, else downloadFolder; the media's
// base name, else the download name's.
SubtitlePlace subtitlePlace(const juce::File& media, const juce::String& lastOpenPath,
                            const juce::String& language, const juce::String& downloadName);

// A short tag for a language name or code: the two-letter code of the
// common language names ("English" gives "en"), else the name's letters in
// lower case (at most 12), else "".
juce::String languageTag(const juce::String& language);

// The first name in the place that is free: "<base>.<language>.<ext>",
// then "<base>.<language>.2.<ext>" and on (without the language part when it
// is empty). File() when the first 100 are taken.
juce::File freeSubtitleFile(const SubtitlePlace& place, const juce::String& extension);

struct StoredSubtitle
{
    juce::File file;      // the file written, File() when nothing was
    juce::String failure; // a short English reason when nothing was written
};

// Stores a downloaded subtitle and never replaces a file. A zip archive gives
// its best-ranked subtitle entry (refused with more than maxArchiveEntries
// entries, or when none is a subtitle); a bare file is kept when its name's
// extension is a subtitle format, or, without one, when it reads as SRT or
// ASS. Over maxSubtitleBytes is refused: an entry is unpacked in steps and
// given up once over, before anything is written. Any thread; one line on
// standard error on a failure to write.
StoredSubtitle storeSubtitle(const juce::MemoryBlock& body, const juce::String& fileName,
                             const SubtitlePlace& place);
