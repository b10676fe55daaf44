#include "ZipEntrySorter.h"

#include "files/MediaFiles.h"

#include <cstring>

ZipEntrySorter::ZipEntrySorter(std::vector<std::set<juce::String>> extensionSets)
    : m_extensionSets(std::move(extensionSets))
{
}

bool ZipEntrySorter::hasReadableName(const juce::ZipFile::ZipEntry& entry)
{
    // The string's own bytes, read without decoding them.
    const char* bytes = entry.filename.toRawUTF8();
    return juce::CharPointer_UTF8::isValidString(bytes, (int)std::strlen(bytes));
}

int ZipEntrySorter::rank(const juce::ZipFile::ZipEntry& entry) const
{
    if (!hasReadableName(entry))
        return (int)m_extensionSets.size();
    const int dot = entry.filename.lastIndexOfChar('.');
    const juce::String extension = dot < 0 ? juce::String() : entry.filename.substring(dot + 1);
    for (size_t i = 0; i < m_extensionSets.size(); ++i)
        if (extensionMatch(m_extensionSets[i], extension))
            return (int)i;
    return (int)m_extensionSets.size();
}

int ZipEntrySorter::compareElements(const juce::ZipFile::ZipEntry* first,
                                    const juce::ZipFile::ZipEntry* second) const
{
    const int firstRank = rank(*first);
    const int secondRank = rank(*second);
    if (firstRank != secondRank)
        return firstRank - secondRank;
    // Sizes are 64-bit: their sign only, so a huge difference cannot wrap.
    if (first->uncompressedSize != second->uncompressedSize)
        return first->uncompressedSize < second->uncompressedSize ? -1 : 1;
    return 0;
}
