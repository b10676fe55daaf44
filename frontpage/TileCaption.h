#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The caption under a tile, laid out as a person would write it on a
// label: lines broken between words only (a word is never cut), at most a
// given number of lines, the font made smaller (down to 60 %) before a
// line is given up; what still does not fit ends the last line with an
// ellipsis, and a single word wider than the tile is squeezed onto its
// line. Pure layout and painting; message thread (JUCE fonts).
class TileCaption
{
public:
    struct Layout
    {
        float fontHeight = 0;
        juce::StringArray lines;
    };

    // The lines of the text in an area `width` pixels wide, at fontHeight
    // or smaller.
    static Layout layout(const juce::String& text, float fontHeight, float width, int maxLines);
    // Paints the laid out text centred in the area, in the current colour.
    static void draw(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     float fontHeight, int maxLines);
};
