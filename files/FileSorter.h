#pragma once

#include "files/FolderListing.h"

#include <juce_core/juce_core.h>

#include <set>
#include <vector>

// Orders files for listings: folders first, then files by the first extension
// group they match (in the order given), then every other file; by name,
// ignoring case, within each rank.
class FileSorter
{
public:
    explicit FileSorter(std::vector<std::set<juce::String>> priority);

    // 0 for a folder; 1 + the index of the first matching group; 1 + the
    // number of groups when none matches.
    int rank(const juce::File& file) const;
    // Sorts the files in this order, keeping the order of files that rank
    // and compare equal; ranks each file once (one question to the file
    // system per file, not per comparison).
    void sort(juce::Array<juce::File>& files) const;
    // The same order for entries read from a folder, on their kinds as read:
    // nothing is asked of the file system.
    void sort(std::vector<FolderEntry>& entries) const;

private:
    int rankOf(bool isFolder, const juce::File& file) const;

    std::vector<std::set<juce::String>> m_priority;
};
