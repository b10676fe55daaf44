/*
 * Comparator that puts folders first, then files by the first priority set their extension
 * matches, and orders equal ranks by name, ignoring case.
 */
#include "menu/FileSorter.h"

#include "menu/MediaFiles.h"

FileSorter::FileSorter(std::vector<std::set<juce::String>> priority)
    : m_priority(std::move(priority))
{
}

int FileSorter::rank(const juce::File& file) const
{
    if (file.isDirectory())
        return 0;
    for (size_t i = 0; i < m_priority.size(); ++i)
        if (extensionMatch(m_priority[i], file))
            return 1 + (int)i;
    // With two priority sets, matching files rank 1 or 2 and all others 3.
    return 1 + (int)m_priority.size();
}

int FileSorter::compareElements(const juce::File& a, const juce::File& b) const
{
    const int byRank = rank(a) - rank(b);
    if (byRank != 0)
        return byRank;
    return a.getFileName().compareIgnoreCase(b.getFileName());
}
