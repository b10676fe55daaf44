/*
 * Sorts files with folders first, then by the rank of their extension, then by name ignoring case.
 * Both sort() methods compute one Ranked key per item, let order() arrange the keys, and rebuild
 * the list by moving items out through the stored index. Folder checks and upper-casing thus run
 * once per item, not at each comparison.
 */
#include "files/FileSorter.h"

#include "files/MediaFiles.h"

#include <algorithm>
#include <string>

namespace
{
struct Ranked
{
    int rank;
    std::string name; // upper case, UTF-8: byte order is the order ignoring case
    size_t index;     // in the list being sorted
};

// The order of the ranked items, keeping the order of those that rank and
// compare equal. Upper case, as juce::String::compareIgnoreCase compares.
void order(std::vector<Ranked>& ranked)
{
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b)
                     {
                         if (a.rank != b.rank)
                             return a.rank < b.rank;
                         // Digits compare as text: "10.AVI" comes before "2.AVI".
                         return a.name < b.name;
                     });
}

std::string sortName(const juce::File& file)
{
    return file.getFileName().toUpperCase().toStdString();
}
} // namespace

FileSorter::FileSorter(std::vector<std::set<juce::String>> priority)
    : m_priority(std::move(priority))
{
}

int FileSorter::rankOf(bool isFolder, const juce::File& file) const
{
    if (isFolder)
        return 0;
    // With two sets, a match in the first ranks 1, in the second 2, and anything else 3. A file
    // matching both takes the first.
    for (size_t i = 0; i < m_priority.size(); ++i)
        if (extensionMatch(m_priority[i], file))
            return 1 + (int)i;
    return 1 + (int)m_priority.size();
}

int FileSorter::rank(const juce::File& file) const
{
    return rankOf(file.isDirectory(), file);
}

void FileSorter::sort(juce::Array<juce::File>& files) const
{
    std::vector<Ranked> ranked;
    ranked.reserve((size_t)files.size());
    for (int i = 0; i < files.size(); ++i)
        ranked.push_back({rank(files.getReference(i)), sortName(files.getReference(i)), (size_t)i});
    order(ranked);
    // Each index occurs once in ranked, so no item is moved from twice.
    juce::Array<juce::File> sorted;
    sorted.ensureStorageAllocated(files.size());
    for (const Ranked& r : ranked)
        sorted.add(std::move(files.getReference((int)r.index)));
    files.swapWith(sorted);
}

void FileSorter::sort(std::vector<FolderEntry>& entries) const
{
    std::vector<Ranked> ranked;
    ranked.reserve(entries.size());
    // The entry's own folder flag is used here instead of calling isDirectory().
    for (size_t i = 0; i < entries.size(); ++i)
        ranked.push_back(
            {rankOf(entries[i].isFolder, entries[i].file), sortName(entries[i].file), i});
    order(ranked);
    std::vector<FolderEntry> sorted;
    sorted.reserve(entries.size());
    for (const Ranked& r : ranked)
        sorted.push_back(std::move(entries[r.index]));
    entries.swap(sorted);
}
