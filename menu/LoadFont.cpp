/*
 * Checks for bytes, parses them through a memory stream, and takes an unnamed result as a failed
 * read.
 */
#include "menu/LoadFont.h"

#include <iostream>

juce::ReferenceCountedObjectPtr<juce::CustomTypeface> loadFont(const void* data,
                                                               unsigned long long size)
{
    if (data == nullptr || size == 0)
    {
        std::cerr << "loadFont: no typeface data" << std::endl;
        return nullptr;
    }
    juce::MemoryInputStream stream(data, (size_t)size, false);
    // Held by the counted pointer from the start, so the early return below frees it.
    juce::ReferenceCountedObjectPtr<juce::CustomTypeface> typeface(
        new juce::CustomTypeface(stream));
    if (typeface->getName().isEmpty())
    {
        std::cerr << "loadFont: the data holds no typeface" << std::endl;
        return nullptr;
    }
    return typeface;
}
