#include "files/FileSorter.h"

#include "files/MediaFiles.h"

#include <algorithm>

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
    return 1 + (int)m_priority.size();
}

void FileSorter::sort(juce::Array<juce::File>& files) const
{
    struct Ranked
    {
        int rank;
        juce::String name;
        juce::File file;
    };
    std::vector<Ranked> ranked;
    ranked.reserve((size_t)files.size());
    for (const juce::File& file : files)
        ranked.push_back({rank(file), file.getFileName(), file});
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b)
                     {
                         if (a.rank != b.rank)
                             return a.rank < b.rank;
                         return a.name.compareIgnoreCase(b.name) < 0;
                     });
    files.clearQuick();
    for (Ranked& r : ranked)
        files.add(std::move(r.file));
}
