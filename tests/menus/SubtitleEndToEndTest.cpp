// On the real program, driven with real pointer events (xdotool): a clip
// plays, then "Subtitles", "Add...", a folder and a subtitle file are chosen,
// and the subtitle's text shows on the picture. Screenshots are kept in the
// build tree.
#include "EndToEndSupport.h"
#include "app/VideoComponent.h"

#include <gtest/gtest.h>

namespace
{
using namespace moravio::test::e2e;

class SubtitleEndToEnd : public ProgramFixture
{
protected:
    // Entries of the path for a folder's chain, root included.
    static int chainLength(juce::File folder)
    {
        int length = 1;
        for (; folder.getParentDirectory() != folder; folder = folder.getParentDirectory())
            ++length;
        return length;
    }
};
} // namespace

TEST_F(SubtitleEndToEnd, AFileChosenInTheSubtitleBrowserShowsOnThePicture)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "real-time pointer scenario, run in the normal build";
#endif
    const juce::File films = cwd.folder().getChildFile("films");
    films.getChildFile("texts").createDirectory();
    ASSERT_TRUE(makeGreyClip(films.getChildFile("grey.mkv")));
    films.getChildFile("texts/hello.srt")
        .replaceWithText("1\n00:00:00,000 --> 00:10:00,000\nMORAVIO SUBTITLE TEXT\n\n");
    cwd.folder().getChildFile("shortcuts.list").replaceWithText(films.getFullPathName());

    const Layout layout = startProgram("<VALUE name=\"freetype-color\" val=\"16776960\"/>"
                                       "<VALUE name=\"freetype-rel-fontsize\" val=\"12\"/>");
    ASSERT_EQ(layout.window.getWidth(), 800) << "the player window did not appear";
    const auto rows = layout.rows(false);
    const auto wideRows = layout.rows(true);
    const juce::Rectangle<int> picture = layout.window.reduced(layout.row * 2);

    // "Open", the favourite folder, then grey.mkv (after "Play All", "Add
    // All" and the folder "texts").
    ASSERT_TRUE(openFavouriteEntry(layout, 3));
    ASSERT_TRUE(
        waitFor([&](const juce::Image& s) { return share(s, layout.topBand(), isClipGrey) > 0.5; }))
        << "the clip did not start";
    EXPECT_EQ(share(screenshot("subtitles-01-playing"), picture, isSubtitleYellow), 0.);

    // The menu again; "Menu", "Subtitles" (third root entry), "Add..." (after
    // "No subtitles"): the last folder, films, is listed with its chain.
    click(layout.backgroundPoint(), 3);
    ASSERT_TRUE(waitFor([&](const juce::Image& s) { return textMask(s, wideRows).contains("1"); }))
        << "the menu did not open over the video";
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.pathRow(true, 0), rows));
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(false, 1, 2), wideRows));
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(true, 2, 1), wideRows));
    const int pathEntries = 3 + chainLength(films);
    screenshot("subtitles-02-browser");

    // The folder "texts", then hello.srt: the menu closes and the text shows.
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(true, pathEntries, 0), wideRows));
    click(layout.levelRow(true, pathEntries + 1, 0), 1);
    ASSERT_TRUE(
        waitFor([&](const juce::Image& s) { return share(s, picture, isSubtitleYellow) > 0.002; }))
        << "no subtitle text on the picture";
    const juce::Image shown = screenshot("subtitles-03-text");
    EXPECT_GT(share(shown, picture, isSubtitleYellow), 0.002);
}
