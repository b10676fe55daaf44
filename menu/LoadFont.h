#pragma once

#include <juce_graphics/juce_graphics.h>

// Reads a typeface written by juce::CustomTypeface::writeToStream from memory
// (the bytes are read in place, not copied, and may be released afterwards).
// Returns the new typeface, owned through the returned reference-counted
// pointer, or null when there are no bytes or they hold no typeface (with one
// line on std::cerr).
juce::ReferenceCountedObjectPtr<juce::CustomTypeface> loadFont(const void* data,
                                                               unsigned long long size);
