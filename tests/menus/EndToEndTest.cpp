// A person's first use of the menu, on the real program: a right click opens
// the menu, "Open" leads through the favourites to a folder of clips, a clip
// plays, the menu comes back over the video and a left click hides it, and
// "Exit" ends the program. Driven with real pointer events (xdotool) on the
// test display; screenshots are kept in the build tree.
#include "EndToEndSupport.h"
#include "app/VideoComponent.h"

#include <gtest/gtest.h>

namespace
{
using namespace moravio::test::e2e;

using EndToEnd = ProgramFixture;
} // namespace

TEST_F(EndToEnd, OpenAClipFromTheMenuThenHideTheMenuAndExit)
{
    const juce::File clips = makeFavouriteClipsFolder();
    ASSERT_TRUE(juce::File(moravio::test::clipPath("pattern.mkv"))
                    .copyFileTo(clips.getChildFile("pattern.mkv")));
    const Layout layout = startProgram();
    ASSERT_EQ(layout.window.getWidth(), 800) << "the player window did not appear";
    const juce::Rectangle<int> onScreen = layout.window;

    auto menuOverVideo = [&](const juce::Image& s)
    { return share(s, layout.widePanel(3), isSaturated) < 0.2; };
    auto videoUncovered = [&](const juce::Image& s)
    {
        return share(s, layout.background(), isSaturated) > 0.3 &&
               share(s, layout.widePanel(3), isSaturated) > 0.4;
    };

    // A right click on the black front page opens the menu: the root level.
    juce::Image before = screenshot("01-start");
    click(layout.backgroundPoint(), 3);
    ASSERT_TRUE(waitFor([&](const juce::Image& s)
                        { return share(s, layout.narrowText(), isBright) > 0.01; }))
        << "the menu did not open";
    before = screenshot("02-menu");

    // "Open" (the first root entry): no folder yet, so the favourites show.
    click(layout.levelRow(false, 1, 0), 1);
    ASSERT_TRUE(waitForNewStillPicture(before, onScreen));
    before = screenshot("03-favourites");

    // The favourite folder of clips (after "All videos...").
    click(layout.levelRow(true, 2, 1), 1);
    ASSERT_TRUE(waitForNewStillPicture(before, onScreen));
    screenshot("04-folder");

    // "Play All", "Add All", then the clips by name: long.mkv plays.
    click(layout.levelRow(true, 3, 2), 1);
    ASSERT_TRUE(waitFor(videoUncovered)) << "the clip did not start";
    screenshot("05-playing");

    // The menu comes back over the video, still showing the folder.
    click(layout.backgroundPoint(), 3);
    ASSERT_TRUE(waitFor(menuOverVideo)) << "the menu did not open over the video";
    screenshot("06-menu-over-video");

    // A left click on the background hides it.
    click(layout.backgroundPoint(), 1);
    ASSERT_TRUE(waitFor(videoUncovered)) << "the menu did not hide";
    screenshot("07-menu-hidden");

    // Menu, then Exit.
    click(layout.backgroundPoint(), 3);
    ASSERT_TRUE(waitFor(menuOverVideo));
    click(layout.pathRow(true, 0), 1);
    ASSERT_TRUE(waitFor([&](const juce::Image& s)
                        { return share(s, layout.widePanel(1), isSaturated) > 0.4; }))
        << "the root level did not come back";
    screenshot("08-root-over-video");
    click(layout.levelRow(false, 1, 6), 1);
    if (!app.waitForProcessToFinish(20000))
    {
        screenshot("09-exit-failed");
        FAIL() << "Exit did not end the program";
    }
    EXPECT_EQ(app.getExitCode(), 0u);

    // What the program kept: the folder it listed and where the clip was.
    auto settings = juce::parseXML(cwd.folder().getChildFile("settings.xml"));
    ASSERT_NE(settings, nullptr);
    auto* lastOpen = settings->getChildByAttribute("name", "SETTINGS_LAST_OPEN_PATH");
    ASSERT_NE(lastOpen, nullptr);
    EXPECT_EQ(lastOpen->getStringAttribute("val"), clips.getFullPathName());
    auto times = juce::parseXML(cwd.folder().getChildFile("mediaTimes.xml"));
    ASSERT_NE(times, nullptr);
    auto* resume = times->getChildByAttribute("name", "long.mkv");
    ASSERT_NE(resume, nullptr);
    EXPECT_GT(resume->getIntAttribute("val"), 0);
}
