#pragma once

#include <juce_core/juce_core.h>

#include <set>
#include <vector>

// Orders the entries of a downloaded archive so that the likeliest subtitle
// comes first: by the first extension set an entry matches (in the order
// given; an entry that matches none ranks after all of them), then the
// smaller entry first. For juce::Array::sort; any thread.
class ZipEntrySorter
{
public:
    // Each set holds lower-case extensions without the dot.
    explicit ZipEntrySorter(std::vector<std::set<juce::String>> extensionSets);

    // Whether the entry's stored name is valid UTF-8. The archive reader
    // takes a name's bytes as they come, and text functions read past the
    // end of one that is not: such an entry ranks last and is not extracted.
    static bool hasReadableName(const juce::ZipFile::ZipEntry& entry);

    // The index of the first set holding the extension of the entry's stored
    // name (the text after its last "."), or the number of sets (also for a
    // name that is not readable).
    int rank(const juce::ZipFile::ZipEntry& entry) const;
    // Negative when first sorts first, positive when second does, 0 when
    // they rank alike with the same uncompressed size.
    int compareElements(const juce::ZipFile::ZipEntry* first,
                        const juce::ZipFile::ZipEntry* second) const;

private:
    std::vector<std::set<juce::String>> m_extensionSets;
};
