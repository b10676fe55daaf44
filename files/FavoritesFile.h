#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <string>

// The favourites file ("shortcuts.list"): one folder path per line, UTF-8
// without a byte-order mark, lines separated by "\n", none after the last;
// blank lines are left out when read. A list emptied here is written as one
// blank line, so that an empty file (what a crash or a cut copy can leave)
// is never taken for a list that another player emptied.
//
// Bytes are kept as they stand. A path from an old disk whose name is not
// valid UTF-8 (Latin-1, say) cannot be held by juce::String safely (see
// files/FolderListing.h): it is shown by its Latin-1 reading, while this
// object keeps its bytes, writes them back unchanged and checks the folder
// under them. Such a favourite is never lost, though it cannot be opened.
//
// A second player may run in the same folder: saving applies this player's
// own changes since this object last read or wrote the file to what the
// file holds then, under the file's StoredFileLock, and keeps the rest as
// the file has it. A file that holds nothing readable at that moment
// (missing, empty, unreadable, bytes that are no list of full paths, or what
// was last read or written cut inside a line), unless it is just what this
// object last read or wrote, counts as no change from outside: this
// player's list is written whole, and bytes that were there are kept beside
// it as "<name>.bad" first. Message thread.
class FavoritesFile
{
public:
    explicit FavoritesFile(const juce::File& file);

    // The paths the file holds, in order, blank lines left out (none when it
    // is missing or unreadable). What is read is the base of the next merge.
    // (The constructor removes temporary files of killed players.)
    juce::StringArray load();

    // Replaces the file with `favourites`, merged as above: paths removed
    // here since the last load or save are removed, paths added here are
    // appended unless present, and every other path stays or stays away as
    // the file has it. Returns what the file now holds. When the write fails
    // (the file is left as it was, one line on standard error) or the lock
    // is not taken within 3 s (the save is skipped; the next one merges this
    // one's changes too), returns the list given, unchanged.
    juce::StringArray save(const juce::StringArray& favourites);

    // Whether the path can be stored as one line: not blank, no line break.
    static bool canHold(const juce::String& path);

    // True only when the favourite's folder is known to be gone: asking the
    // file system about it (under its own bytes) failed because it, or a
    // folder on its way, does not exist. A folder that cannot be checked (no
    // access, an I/O error) is not missing.
    bool isKnownMissing(const juce::String& path) const;

private:
    enum class Disk
    {
        readable,
        absent, // missing, empty or unreadable: nothing to keep
        bad,    // bytes that are no favourites file: kept as ".bad"
    };
    Disk readDisk(juce::MemoryBlock& bytes) const;
    juce::StringArray parse(const juce::MemoryBlock& bytes);
    juce::StringArray merge(const juce::StringArray& favourites);
    juce::File badCopy() const;
    // The bytes of a favourite as the file holds them.
    std::string bytesOf(const juce::String& path) const;

    juce::File m_file;
    juce::StringArray m_base;      // what the file held when last read or written
    juce::MemoryBlock m_baseBytes; // the same, as bytes
    // Lines that are not UTF-8: their readable name -> their bytes.
    std::map<juce::String, std::string> m_rawLines;
};
