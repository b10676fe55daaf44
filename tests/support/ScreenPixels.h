#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// What a person sees on the test display: the composited screen, read back
// through the X server (ImageMagick's import), and simple tests of its pixels.
namespace moravio::test
{
// The whole screen; a null image when it could not be taken. The picture is
// written to file first (overwritten). Message thread (it waits for the tool).
juce::Image screenshotTo(const juce::File& file);

bool isBright(juce::Colour c);
bool isDark(juce::Colour c);
// Colourful, as the test pattern is and the menu's grey panel is not.
bool isSaturated(juce::Colour c);
// The share (0 to 1) of the area's pixels that pass the test.
double share(const juce::Image& image, juce::Rectangle<int> area,
             const std::function<bool(juce::Colour)>& test);
} // namespace moravio::test
