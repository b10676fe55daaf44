// The player used with the keyboard alone, as with a remote, on the real
// program: Return opens the menu, the arrows and Return lead through "Open"
// and a favourite folder to a clip, which plays; Space pauses, Down seeks a
// minute on, Space plays and pauses again, and Backspace, the arrows and
// Return reach "Exit". Keys go through the X server (xdotool); screenshots
// are kept in the build tree.
#include "EndToEndSupport.h"
#include "app/VideoComponent.h"

#include <gtest/gtest.h>

namespace
{
using namespace moravio::test::e2e;
using moravio::test::runTool;

bool isGreen(juce::Colour c)
{
    return c.getGreen() > 100 && c.getRed() < 80 && c.getBlue() < 80; // "green" is 0x008000
}

bool isBlue(juce::Colour c)
{
    return c.getBlue() > 150 && c.getRed() < 90 && c.getGreen() < 90;
}

class KeyboardEndToEnd : public ProgramFixture
{
protected:
    void key(const char* name) { ASSERT_TRUE(runTool({"xdotool", "key", name})) << name; }
};
} // namespace

TEST_F(KeyboardEndToEnd, FromStartToAPlayingClipSeekPauseAndExitWithKeysOnly)
{
    const juce::File films = cwd.folder().getChildFile("films");
    ASSERT_TRUE(films.createDirectory());
    ASSERT_TRUE(juce::File(moravio::test::clipPath("keys-film.mkv"))
                    .copyFileTo(films.getChildFile("keys-film.mkv")));
    cwd.folder().getChildFile("shortcuts.list").replaceWithText(films.getFullPathName());

    // Away from the window: a pointer resting on the front page highlights
    // a tile, which Return would open instead of the menu.
    ASSERT_TRUE(moravio::test::pointer::place({0, 0}));
    const Layout layout = startProgram();
    ASSERT_EQ(layout.window.getWidth(), 800) << "the player window did not appear";
    // The window manager gives a new window the keyboard focus; the bare
    // test display has none to do it.
    ASSERT_TRUE(runTool({"xdotool", "windowfocus", "--sync", windowId}));
    const juce::Rectangle<int> onScreen = layout.window;
    // The picture left of the menu, around the moving pattern's path.
    const juce::Rectangle<int> picture(onScreen.getX(), onScreen.getY() + 150, 600, 300);
    screenshot("keys-01-start");

    key("Return");
    ASSERT_TRUE(waitFor([&](const juce::Image& s)
                        { return share(s, layout.narrowText(), isBright) > 0.01; }))
        << "Return did not open the menu";
    juce::Image before = screenshot("keys-02-menu");

    // "Open", the first row: no folder yet, so the favourites show.
    key("Return");
    ASSERT_TRUE(waitForNewStillPicture(before, onScreen));
    before = screenshot("keys-03-favourites");

    // The folder, after "All videos...".
    key("Down");
    key("Return");
    ASSERT_TRUE(waitForNewStillPicture(before, onScreen));
    screenshot("keys-04-folder");

    // "Play All", "Add All", then the clip.
    key("Down");
    key("Down");
    key("Return");
    ASSERT_TRUE(
        waitFor([&](const juce::Image& s) { return share(s, layout.background(), isGreen) > 0.5; }))
        << "the clip did not start";
    screenshot("keys-05-playing");

    // Paused (the bar stays up), a minute on: the blue part, still.
    key("space");
    key("Down");
    key("space");
    ASSERT_TRUE(
        waitFor([&](const juce::Image& s) { return share(s, layout.background(), isBlue) > 0.5; }))
        << "Down did not seek a minute on";
    juce::Image last;
    ASSERT_TRUE(waitFor(
        [&](const juce::Image& s)
        {
            const bool moving = last.isValid() && !sameArea(s, last, picture);
            last = s;
            return moving;
        }))
        << "the clip did not play on";
    screenshot("keys-06-seeked");

    key("space");
    ASSERT_TRUE(waitForNewStillPicture({}, picture)) << "Space did not pause";
    screenshot("keys-07-paused");

    // The menu again, back to the top, down to "Exit", the last root row.
    key("Return");
    ASSERT_TRUE(
        waitFor([&](const juce::Image& s) { return share(s, layout.widePanel(3), isBlue) < 0.2; }))
        << "Return did not open the menu over the video";
    key("BackSpace");
    key("BackSpace");
    for (int i = 0; i < 10; ++i)
        key("Down");
    screenshot("keys-08-exit");
    key("Return");
    if (!app.waitForProcessToFinish(20000))
    {
        screenshot("keys-09-exit-failed");
        FAIL() << "Exit did not end the program";
    }
    EXPECT_EQ(app.getExitCode(), 0u);

    // Where the clip was paused: past the minute that Down skipped.
    auto times = juce::parseXML(cwd.folder().getChildFile("mediaTimes.xml"));
    ASSERT_NE(times, nullptr);
    auto* resume = times->getChildByAttribute("name", "keys-film.mkv");
    ASSERT_NE(resume, nullptr);
    EXPECT_GE(resume->getIntAttribute("val"), 60);
}
