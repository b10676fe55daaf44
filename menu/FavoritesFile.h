#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <string>

// The favourites file ("shortcuts.list"): one folder path per line, UTF-8
// without a byte-order mark, lines separated by "\n", none after the last.
//
// Bytes are kept as they stand. A path from an old disk whose name is not
// valid UTF-8 (Latin-1, say) cannot be held by juce::String safely (see
// menu/FolderListing.h): it is shown by its Latin-1 reading, while this
// object keeps its bytes, writes them back unchanged and checks the folder
// under them. Such a favourite is never lost, though it cannot be opened.
//
// A second player may run in the same folder: saving merges in what the
// file gained and lost since this object last read or wrote it, under an
// inter-process lock. Message thread.
class FavoritesFile
{
public:
    explicit FavoritesFile(const juce::File& file);

    // The paths the file holds, in order, blank lines left out (none when it
    // is missing or unreadable). What is read is the base of the next merge.
    juce::StringArray load();

    // Replaces the file with `favourites`, merged with the other instance's
    // changes: paths removed here since the last load or save are removed,
    // paths added here are appended unless present, and what the other
    // instance added stays. Returns what the file now holds; on a failed
    // write (the file is left as it was, one line on standard error) the
    // list given, unchanged.
    juce::StringArray save(const juce::StringArray& favourites);

    // Whether the path can be stored as one line: not blank, no line break.
    static bool canHold(const juce::String& path);

    // True only when the favourite's folder is known to be gone: asking the
    // file system about it (under its own bytes) failed because it, or a
    // folder on its way, does not exist. A folder that cannot be checked (no
    // access, an I/O error) is not missing.
    bool isKnownMissing(const juce::String& path) const;

private:
    juce::StringArray read();
    // The bytes of a favourite as the file holds them.
    std::string bytesOf(const juce::String& path) const;

    juce::File m_file;
    juce::StringArray m_base; // what the file held when last read or written
    // Lines that are not UTF-8: their readable name -> their bytes.
    std::map<juce::String, std::string> m_rawLines;
};
