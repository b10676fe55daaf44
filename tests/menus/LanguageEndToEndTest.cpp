// The real program in a French locale (LANG=fr_FR.UTF-8), driven with real
// pointer events (xdotool): the menu shows in French, and "Lecteur",
// "Taille du texte (menu)", "150%" make its rows larger. Screenshots are kept
// in the build tree.
#include "EndToEndSupport.h"
#include "app/VideoComponent.h"
#include "assets/EmbeddedAssets.h"
#include "menu/LoadFont.h"
#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace
{
using namespace moravio::test::e2e;

bool isWhite(juce::Colour c)
{
    return c.getRed() > 235 && c.getGreen() > 235 && c.getBlue() > 235;
}

class LanguageEndToEnd : public ProgramFixture
{
protected:
    // How far right of where it starts a row's label is drawn: the menu's
    // typeface at 1.1 rows high, fitted into the room the row leaves right of
    // its icon as the row fits it (a label too long ends in an ellipsis).
    float drawnWidth(const juce::String& label, int row, int room) const
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText(juce::Font(m_typeface).withHeight(1.1f * (float)row), label, 0.f, 0.f,
                             (float)room, (float)row, juce::Justification::centredLeft, 1, 1.f);
        return glyphs.getBoundingBox(0, -1, false).getRight();
    }

    // Where the menu panel starts on the screen, as wide as its rows need
    // (at least the narrow width): the first column from the left, along the
    // middle of its first path row, that is no longer the black background.
    static int panelLeft(const juce::Image& shot, const Layout& layout)
    {
        const int y = layout.window.getY() + layout.menuTop() + layout.row / 2;
        const int narrow = layout.window.getX() + layout.menuLeft(false);
        for (int x = layout.window.getX() + layout.menuLeft(true); x < narrow; ++x)
            if (shot.getPixelAt(x, y).getBrightness() > 0.08f)
                return x;
        return narrow;
    }

    // Whether the labels of the panel's level, as seen on the screen, are
    // closer to the French ones than to the English ones: each row's white
    // text is measured from where its text starts to its last white column.
    bool showsFrench(const juce::Image& shot, const Layout& layout, int pathEntries,
                     const juce::StringArray& english, const juce::StringArray& french) const
    {
        const int row = layout.row;
        const int textX = row + 2 * (int)(0.25f * (float)row);
        const int left = panelLeft(shot, layout) + row + textX;
        const int right = layout.window.getRight() - 2;
        const int room = layout.window.getRight() - left;
        const int top = layout.window.getY() + layout.menuTop() + layout.pathHeight(pathEntries);
        float offEnglish = 0.f;
        float offFrench = 0.f;
        for (int i = 0; i < english.size(); ++i)
        {
            int last = left;
            for (int y = top + i * row + 3; y < top + (i + 1) * row - 1; ++y)
                for (int x = left; x < right; ++x)
                    if (isBright(shot.getPixelAt(x, y)))
                        last = juce::jmax(last, x);
            const float seen = (float)(last - left);
            offEnglish += std::abs(seen - drawnWidth(english[i], row, room));
            offFrench += std::abs(seen - drawnWidth(french[i], row, room));
        }
        std::cerr << "label widths off by " << offFrench << " px from the French, " << offEnglish
                  << " px from the English\n";
        return offFrench < offEnglish / 2.f;
    }

    // The white pixels of the menu panel.
    static int ink(const juce::Image& shot, const Layout& layout)
    {
        const juce::Rectangle<int> panel(
            layout.window.getX() + layout.menuLeft(false), layout.window.getY() + layout.menuTop(),
            layout.window.getWidth() - layout.menuLeft(false), layout.menuHeight());
        int count = 0;
        for (int y = panel.getY(); y < panel.getBottom(); ++y)
            for (int x = panel.getX(); x < panel.getRight(); ++x)
                count += isWhite(shot.getPixelAt(x, y)) ? 1 : 0;
        return count;
    }

    juce::Typeface::Ptr m_typeface{
        loadFont(WeblySleek_UI_SemilightData, (unsigned long long)WeblySleek_UI_SemilightSize)};
};

juce::StringArray utf8(std::initializer_list<const char*> texts)
{
    juce::StringArray result;
    for (const char* text : texts)
        result.add(juce::String::fromUTF8(text));
    return result;
}
} // namespace

TEST_F(LanguageEndToEnd, AFrenchLocaleShowsTheMenuInFrenchAndAChosenSizeEnlargesItsRows)
{
    const moravio::test::ScopedLocale french("fr_FR.UTF-8");
    const Layout layout = startProgram();
    ASSERT_EQ(layout.window.getWidth(), 800) << "the player window did not appear";
    ASSERT_EQ(layout.window.getHeight(), 600);
    const auto rows = layout.rows(false);
    EXPECT_TRUE(cwd.folder().getChildFile("France.lang.sample").existsAsFile());

    // A right click opens the root level: in French.
    click(layout.backgroundPoint(), 3);
    ASSERT_TRUE(waitFor([&](const juce::Image& s) { return textMask(s, rows).contains("1"); }))
        << "the menu did not open";
    juce::Image shot = screenshot("language-01-root-in-french");
    EXPECT_TRUE(showsFrench(
        shot, layout, 1, {"Open", "Now playing", "Subtitles", "Video", "Sound", "Player", "Exit"},
        utf8({"Ouvrir", "En cours de lecture", "Sous-titres", "Vid\xc3\xa9o", "Son", "Lecteur",
              "Quitter"})));

    // "Lecteur": the player options, in French too.
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(false, 1, 5), rows));
    shot = screenshot("language-02-player-options");
    EXPECT_TRUE(showsFrench(
        shot, layout, 2,
        {"FullScreen", "Windowed", "Language", "Menu font size", "Hardware", "No hardware"},
        utf8({"Plein \xc3\xa9"
              "cran",
              "Fen\xc3\xaatr\xc3\xa9", "Langue", "Taille du texte (menu)",
              "Acc\xc3\xa9l\xc3\xa9ration Mat\xc3\xa9rielle",
              "Sans acc\xc3\xa9l\xc3\xa9ration mat\xc3\xa9rielle"})));

    // "Taille du texte (menu)": the six sizes.
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(false, 2, 3), rows));
    shot = screenshot("language-03-menu-font-sizes");
    const int normalInk = ink(shot, layout);

    // "150%": the same rows, half as tall again, so their text covers about
    // twice the area.
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(false, 3, 4), rows));
    Layout larger = layout;
    larger.row = (int)((float)(150 * layout.window.getHeight()) * 3.5f / 10000.f);
    ASSERT_TRUE(waitFor([&](const juce::Image& s) { return ink(s, larger) > normalInk * 3 / 2; }))
        << "the rows did not grow: " << normalInk << " white pixels at 100%";
    screenshot("language-04-menu-at-150-percent");
}
