#include "frontpage/TileCaption.h"

#include <gtest/gtest.h>

namespace
{
juce::StringArray wordsOf(const juce::String& text)
{
    juce::StringArray words;
    words.addTokens(text, " ", "");
    words.removeEmptyStrings();
    return words;
}
} // namespace

// Captions break between words only: the lines, read in order, are the
// caption's words, each line within the tile unless it is one word alone,
// and never more lines than allowed; what does not fit ends in an ellipsis.
TEST(TileCaption, LinesBreakBetweenWordsOnly)
{
    const struct
    {
        const char* text;
        float width;
        int maxLines;
    } cases[] = {
        {"The Long Road (2019)", 200, 3},
        {"The Long Road (2019)", 60, 3},
        {"A Rather Long Title Of A Film With Many Words In It (2019)", 120, 3},
        {"Coast Guard \xc2\xb7 S01E02", 90, 2},
        {"Supercalifragilisticexpialidocious", 40, 3},
        {"One", 500, 1},
        {"The Long Road Home Again", 50, 1},
    };
    for (const auto& c : cases)
    {
        const juce::String text = juce::String(juce::CharPointer_UTF8(c.text));
        const TileCaption::Layout layout = TileCaption::layout(text, 20, c.width, c.maxLines);
        ASSERT_FALSE(layout.lines.isEmpty()) << c.text;
        EXPECT_LE(layout.lines.size(), c.maxLines) << c.text;
        EXPECT_LE(layout.fontHeight, 20.f) << c.text;
        EXPECT_GE(layout.fontHeight, 20.f * 0.6f * 0.9f) << c.text;
        const juce::Font font(layout.fontHeight, juce::Font::plain);
        juce::StringArray shownWords;
        for (const juce::String& line : layout.lines)
        {
            if (wordsOf(line).size() > 1)
            {
                EXPECT_LE(font.getStringWidthFloat(line), c.width) << c.text << ": " << line;
            }
            shownWords.addArray(wordsOf(line));
        }
        const juce::StringArray words = wordsOf(text);
        const juce::String ellipsis(juce::CharPointer_UTF8("\xe2\x80\xa6"));
        if (shownWords[shownWords.size() - 1].endsWith(ellipsis))
        {
            // Cut short: the words shown are the first ones, whole.
            shownWords.set(shownWords.size() - 1,
                           shownWords[shownWords.size() - 1].dropLastCharacters(1));
            ASSERT_LT(shownWords.size(), words.size()) << c.text;
            for (int i = 0; i < shownWords.size(); ++i)
                EXPECT_EQ(shownWords[i], words[i]) << c.text;
        }
        else
        {
            EXPECT_EQ(shownWords, words) << c.text;
        }
    }
    // A short caption keeps its size on one line; a long one is made smaller
    // before it is cut.
    EXPECT_EQ(TileCaption::layout("The Long Road (2019)", 20, 400, 3).lines.size(), 1);
    EXPECT_EQ(TileCaption::layout("The Long Road (2019)", 20, 400, 3).fontHeight, 20.f);
    EXPECT_LT(TileCaption::layout("A Rather Long Title Of A Film With Many Words In It", 20, 120, 3)
                  .fontHeight,
              20.f);
    EXPECT_TRUE(TileCaption::layout("", 20, 100, 3).lines.isEmpty());
}
