// On the real program, driven with real pointer events (xdotool): a clip
// plays, and "Video", "Aspect Ratio", "16:9" from the menu letterbox the
// 4:3 picture in the 4:3 window. Screenshots are kept in the build tree.
#include "EndToEndSupport.h"
#include "app/VideoComponent.h"

#include <gtest/gtest.h>

namespace
{
using namespace moravio::test::e2e;

class AspectRatioEndToEnd : public ProgramFixture
{
};
} // namespace

TEST_F(AspectRatioEndToEnd, SixteenByNineFromTheVideoMenuLetterboxesThePicture)
{
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers the program runs several times slower than a
    // person clicks: its menu may time out and hide between two clicks. The
    // scenario runs in the normal build.
    GTEST_SKIP() << "real-time pointer scenario, run in the normal build";
#endif
    makeFavouriteClipsFolder();
    const Layout layout = startProgram();
    ASSERT_EQ(layout.window.getWidth(), 800) << "the player window did not appear";
    ASSERT_EQ(layout.window.getHeight(), 600);
    const auto rows = layout.rows(false);
    const auto wideRows = layout.rows(true);

    // The menu, "Open" (the favourites), the clips folder, then long.mkv
    // (after "Play All" and "Add All"): the menu hides and the clip plays.
    ASSERT_TRUE(openFavouriteEntry(layout, 2));
    ASSERT_TRUE(waitFor([&](const juce::Image& s)
                        { return share(s, layout.topBand(), isSaturated) > 0.3; }))
        << "the clip did not start";

    // The menu comes back over the video, still wide with the folder listed;
    // "Menu" leads to the root level.
    click(layout.backgroundPoint(), 3);
    ASSERT_TRUE(
        waitFor([&](const juce::Image& s) { return share(s, wideRows, isSaturated) < 0.2; }))
        << "the menu did not open over the video";
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.pathRow(true, 0), rows));
    // "Video" (fourth root entry), then "Aspect Ratio" (third).
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(false, 1, 3), rows));
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(false, 2, 2), rows));
    const juce::Image before = screenshot("aspect-01-ratios");
    ASSERT_LT(share(before, layout.topBand(), isDark), 0.5) << "the picture fills the window";

    // "16:9", the fifth ratio: black bands above and below the picture.
    click(layout.levelRow(false, 3, 4), 1);
    ASSERT_TRUE(
        waitFor([&](const juce::Image& s) { return share(s, layout.topBand(), isDark) > 0.9; }))
        << "the picture did not change to 16:9";
    const juce::Image after = screenshot("aspect-02-16-9");
    EXPECT_GT(share(after, layout.topBand(), isDark), 0.9);
}
