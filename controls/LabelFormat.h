#pragma once

#include <juce_core/juce_core.h>

// Slider labels are printf formats that take the slider value as their one
// double argument ("Audio Volume: %.f%%"). They come through the translation
// tables, which are read from language files, so a format is only handed to
// printf when it is one the value can safely fill.

// True when the format holds at most one conversion and that conversion takes
// a double (f F e E g G a A, with flags, a width and a precision of at most two
// digits each); "%%" is a literal percent sign.
bool isDoubleLabelFormat(const juce::String& format);

// The label with the value filled in by printf rules (text beyond ASCII kept).
// A format that fails isDoubleLabelFormat is returned as it stands.
juce::String formatLabel(const juce::String& format, double value);
