#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One line of a mount table: what is mounted (a device path, "UUID=...",
// "LABEL=..." or a pseudo name), where, and with which file system type.
struct MountEntry
{
    juce::String device;
    juce::String mountPoint;
    juce::String type;
};

// A table in the format of /proc/self/mounts and /etc/fstab: one entry per
// line, fields separated by blanks, blanks inside a field written as octal
// escapes ("\040"), "#" starting a comment. Lines with fewer than three
// fields are skipped. Any thread; the object is immutable.
class MountTable
{
public:
    MountTable() = default;
    explicit MountTable(const juce::String& text);
    // An empty table when the file cannot be read.
    static MountTable fromFile(const juce::File& file);

    const std::vector<MountEntry>& entries() const { return m_entries; }

    // The entry whose mount point holds `path` (an absolute path) most
    // closely, whole path components compared; the later entry of two on the
    // same mount point, as the later mount hides the earlier. Null if none.
    const MountEntry* findContaining(const juce::String& path) const;

    // Whether `path` is mountPoint or lies below it.
    static bool isWithin(const juce::String& path, const juce::String& mountPoint);

private:
    std::vector<MountEntry> m_entries;
};
