#pragma once

#include <juce_core/juce_core.h>

// Slider labels are printf formats that take the slider value as their one
// double argument ("Audio Volume: %.f%%"). They come through the translation
// tables, which are read from language files, so a format is only handed to
// printf when it is one the value can safely fill.

// True when the format takes at most one argument and that argument is a
// double (printfArguments of files/PrintfFormat.h gives "" or "f").
bool isDoubleLabelFormat(const juce::String& format);

// The label with the value filled in by printf rules (text beyond ASCII kept).
// A format that fails isDoubleLabelFormat is returned as it stands.
juce::String formatLabel(const juce::String& format, double value);
