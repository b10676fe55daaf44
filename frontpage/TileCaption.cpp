/*
 * Fits a caption into a given width and paints it. layout splits the text into words and tries
 * shrinking font heights until the wrapped lines meet the limit, cutting the last kept line with
 * an ellipsis if even the smallest height fails. draw takes that result and paints the lines as
 * one block around the middle of the area. Nothing is kept between calls, so each draw measures
 * the text afresh.
 */
#include "TileCaption.h"

namespace
{
const float smallestScale = 0.6f;

// The words in order, broken greedily into lines no wider than width (a
// word wider than it stands alone on its line).
juce::StringArray wrap(const juce::StringArray& words, const juce::Font& font, float width)
{
    juce::StringArray lines;
    juce::String line;
    for (const juce::String& word : words)
    {
        const juce::String longer = line.isEmpty() ? word : line + " " + word;
        if (line.isNotEmpty() && font.getStringWidthFloat(longer) > width)
        {
            lines.add(line);
            line = word;
        }
        else
            line = longer;
    }
    if (line.isNotEmpty())
        lines.add(line);
    return lines;
}

bool everyWordFits(const juce::StringArray& words, const juce::Font& font, float width)
{
    for (const juce::String& word : words)
        if (font.getStringWidthFloat(word) > width)
            return false;
    return true;
}

// The line with words taken off its end until it fits with an ellipsis.
juce::String withEllipsis(const juce::String& line, const juce::Font& font, float width)
{
    const juce::String ellipsis(juce::CharPointer_UTF8("\xe2\x80\xa6"));
    juce::StringArray words;
    words.addTokens(line, " ", "");
    // The first word always stays, so the result can still be wider than width; draw then squeezes
    // it.
    while (words.size() > 1 &&
           font.getStringWidthFloat(words.joinIntoString(" ") + ellipsis) > width)
        words.remove(words.size() - 1);
    return words.joinIntoString(" ") + ellipsis;
}
} // namespace

TileCaption::Layout TileCaption::layout(const juce::String& text, float fontHeight, float width,
                                        int maxLines)
{
    juce::StringArray words;
    words.addTokens(text, " \t\r\n", "");
    words.removeEmptyStrings();
    Layout result;
    // A fontHeight of 0 would never end the loop below, since 0 < 0 keeps smallest false, and a
    // maxLines of 0 would index line -1.
    if (words.isEmpty() || fontHeight <= 0 || width <= 0 || maxLines < 1)
        return result;
    for (float height = fontHeight;; height *= 0.9f)
    {
        // True when one more step would fall under the floor. From 20 the heights tried are 20,
        // 18, 16.2, 14.58 and 13.12; the next, 11.81, is below 12.
        const bool smallest = height * 0.9f < fontHeight * smallestScale;
        const juce::Font font(height, juce::Font::plain);
        juce::StringArray lines = wrap(words, font, width);
        // wrap gives a too wide word its own line, so the line count alone would not show that a
        // word sticks out.
        if (smallest || (lines.size() <= maxLines && everyWordFits(words, font, width)))
        {
            if (lines.size() > maxLines)
            {
                lines.removeRange(maxLines, lines.size() - maxLines);
                lines.set(maxLines - 1, withEllipsis(lines[maxLines - 1], font, width));
            }
            result.fontHeight = height;
            result.lines = lines;
            return result;
        }
    }
}

void TileCaption::draw(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                       float fontHeight, int maxLines)
{
    const Layout laidOut = layout(text, fontHeight, area.getWidth(), maxLines);
    if (laidOut.lines.isEmpty())
        return;
    g.setFont(juce::Font(laidOut.fontHeight, juce::Font::plain));
    const float lineHeight = laidOut.fontHeight;
    // With the centre at 50 and two lines of height 20, the first line starts at 30.
    float y = area.getCentreY() - lineHeight * (float)laidOut.lines.size() / 2;
    for (const juce::String& line : laidOut.lines)
    {
        // One line each: never broken again, a word too wide squeezed.
        g.drawFittedText(
            line,
            juce::Rectangle<float>(area.getX(), y, area.getWidth(), lineHeight).toNearestInt(),
            juce::Justification::centred, 1, 0.3f);
        y += lineHeight;
    }
}
