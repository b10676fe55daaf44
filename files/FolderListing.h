#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// Names that are not valid UTF-8 (files from old Latin-1 disks).
//
// juce::String cannot carry such bytes safely. Built from a byte range it
// keeps them, but many of its operations (substring to the end, hence
// juce::File::getFileName, and JUCE's own folder listing) size a buffer
// from the UTF-8 reading and then copy the raw bytes into it: a name such as
// "\xC0 bout de souffle.avi" (a capital A grave) reads as shorter than it is
// and overruns the heap. Such names are therefore turned into valid UTF-8
// before they become a juce::String: read as Latin-1, they show as meant,
// although the file cannot be opened under that name.

// The bytes as text: UTF-8 when they are valid UTF-8, else their Latin-1
// reading. Never empty for non-empty bytes.
juce::String readableName(const char* bytes, size_t size);
// The same for bytes held in a string, such as names the engine gives
// (titles, track names, paths), which may come from such files.
inline juce::String readableName(const std::string& bytes)
{
    return readableName(bytes.data(), bytes.size());
}

// The direct children of a folder, as juce::File::findChildFiles gives them
// (findFiles, findDirectories or both; hidden ones left out on request),
// without its overrun: a name that is not UTF-8 is listed by its readable
// name (see above). Any thread; an unreadable folder gives no children.
juce::Array<juce::File> listFolder(const juce::File& folder, int whatToLookFor, bool ignoreHidden);

// One entry of a folder, as read from the folder once.
struct FolderEntry
{
    juce::File file;
    // From the directory entry, or, where it does not tell (a link, a file
    // system that gives no kinds), from one stat relative to the folder that
    // follows links.
    bool isFolder = false;
    // False when `file` does not lead to the entry: its name is not UTF-8
    // (file holds the readable name), or it could not be stat'ed (a dangling
    // link).
    bool reachable = true;
};

// The direct children of a folder in the order the folder gives them,
// hidden ones left out on request, each with its kind: the folder is read
// once and no entry is asked about more than once. Any thread; an unreadable
// folder gives no children.
std::vector<FolderEntry> readFolder(const juce::File& folder, bool ignoreHidden);
