// A person's first use of the menu, on the real program: a right click opens
// the menu, "Open" leads through the favourites to a folder of clips, a clip
// plays, the menu comes back over the video and a left click hides it, and
// "Exit" ends the program. Driven with real pointer events (xdotool) on the
// test display; screenshots are kept in the build tree.
#include "app/VideoComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <functional>

using moravio::test::runTool;

namespace
{
juce::String outputOf(const juce::StringArray& arguments)
{
    juce::ChildProcess tool;
    if (!tool.start(arguments))
        return {};
    const juce::String output = tool.readAllProcessOutput();
    tool.waitForProcessToFinish(5000);
    return output;
}

bool isBright(juce::Colour c)
{
    return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200;
}

bool isSaturated(juce::Colour c)
{
    const int hi = juce::jmax(c.getRed(), c.getGreen(), c.getBlue());
    const int lo = juce::jmin(c.getRed(), c.getGreen(), c.getBlue());
    return hi - lo > 120;
}

// The share (0 to 1) of the area's pixels that pass the test.
double share(const juce::Image& image, juce::Rectangle<int> area,
             const std::function<bool(juce::Colour)>& test)
{
    area = area.getIntersection(image.getBounds());
    if (area.isEmpty())
        return 0.;
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += test(image.getPixelAt(x, y)) ? 1 : 0;
    return (double)count / (double)(area.getWidth() * area.getHeight());
}

bool sameArea(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    if (a.isNull() || b.isNull())
        return false;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

// Where a person sees the rows: the menu panel hangs on the right edge of
// the window, below the title bar; its rows are 3.5 % of the window height.
struct Layout
{
    juce::Rectangle<int> window; // on the screen
    int row = 0;

    Layout(juce::Rectangle<int> w)
        : window(w), row((int)((float)(100 * w.getHeight()) * 3.5f / 10000.f))
    {
    }

    int half() const { return (int)(row * 0.5f); }
    int menuTop() const { return half() / 2 + row; }
    int menuHeight() const { return (window.getHeight() - 3 * row) - half() - half() / 2 - row; }
    int menuLeft(bool wide) const
    {
        return window.getWidth() - ((wide ? 3 : 1) * window.getWidth()) / 4;
    }
    int pathHeight(int entries) const { return juce::jmin(entries * row + 2, menuHeight() / 2); }
    // Screen points of a row of the path and of the level.
    juce::Point<int> pathRow(bool wide, int index) const
    {
        return window.getPosition() +
               juce::Point<int>(menuLeft(wide) + 3 * row, menuTop() + index * row + row / 2);
    }
    juce::Point<int> levelRow(bool wide, int pathEntries, int index) const
    {
        return window.getPosition() +
               juce::Point<int>(menuLeft(wide) + 4 * row,
                                menuTop() + pathHeight(pathEntries) + index * row + row / 2);
    }
    // Screen areas: the level's text of the narrow panel, outside the logo;
    // inside the wide panel; the background left of every panel.
    juce::Rectangle<int> narrowText() const
    {
        const int left = menuLeft(false) + 3 * row + 20;
        return {window.getX() + left, window.getY() + menuTop(), window.getWidth() - left - 5,
                menuHeight() / 2};
    }
    juce::Rectangle<int> widePanel(int pathEntries) const
    {
        return {window.getX() + menuLeft(true) + row,
                window.getY() + menuTop() + pathHeight(pathEntries), window.getWidth() / 2,
                6 * row};
    }
    juce::Rectangle<int> background() const
    {
        return {window.getX(), window.getY() + window.getHeight() / 4, window.getWidth() / 5,
                window.getHeight() / 2};
    }
    juce::Point<int> backgroundPoint() const
    {
        return window.getPosition() +
               juce::Point<int>(window.getWidth() / 8, window.getHeight() / 2);
    }
};

class EndToEnd : public moravio::test::PlayerFixture
{
protected:
    void TearDown() override
    {
        if (app.isRunning())
            app.kill();
        PlayerFixture::TearDown();
    }

    juce::Image screenshot(const juce::String& name = {})
    {
        const juce::File folder(MORAVIO_SCREENSHOT_DIR);
        folder.createDirectory();
        const juce::File file = name.isEmpty() ? cwd.folder().getChildFile("poll.png")
                                               : folder.getChildFile("menus-" + name + ".png");
        if (!runTool({"import", "-window", "root", file.getFullPathName()}))
            return {};
        return juce::ImageFileFormat::loadFrom(file);
    }

    // Polls the screen (for at most 15 s) until the picture passes the test.
    bool waitFor(const std::function<bool(const juce::Image&)>& test)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 15000;
        while (juce::Time::getMillisecondCounter() < deadline)
        {
            const juce::Image shot = screenshot();
            if (shot.isValid() && test(shot))
                return true;
            juce::Thread::sleep(100);
        }
        return false;
    }

    // Until the window area changed from `before` and then held still.
    bool waitForNewStillPicture(const juce::Image& before, juce::Rectangle<int> area)
    {
        juce::Image last;
        return waitFor(
            [&](const juce::Image& shot)
            {
                const bool done = !sameArea(shot, before, area) && sameArea(shot, last, area);
                last = shot;
                return done;
            });
    }

    void click(juce::Point<int> at, int button)
    {
        ASSERT_TRUE(runTool({"xdotool", "mousemove", juce::String(at.x), juce::String(at.y),
                             "click", juce::String(button)}));
    }

    juce::ChildProcess app;
};
} // namespace

TEST_F(EndToEnd, OpenAClipFromTheMenuThenHideTheMenuAndExit)
{
    writeWindowedSettings();
    const juce::File clips = cwd.folder().getChildFile("clips");
    clips.createDirectory();
    ASSERT_TRUE(runTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                         "testsrc=duration=60:size=320x240:rate=25", "-c:v", "mpeg4", "-q:v", "5",
                         clips.getChildFile("long.mkv").getFullPathName()},
                        60000));
    ASSERT_TRUE(juce::File(moravio::test::clipPath("pattern.mkv"))
                    .copyFileTo(clips.getChildFile("pattern.mkv")));
    cwd.folder().getChildFile("shortcuts.list").replaceWithText(clips.getFullPathName());

    ASSERT_TRUE(app.start(juce::StringArray(MORAVIO_APP_PATH), 0));
    juce::String id;
    for (int i = 0; i < 200 && id.isEmpty(); ++i, juce::Thread::sleep(100))
        id = outputOf({"xdotool", "search", "--onlyvisible", "--name", "^Moravio$"}).trim();
    ASSERT_TRUE(id.isNotEmpty()) << "the player window did not appear";
    juce::StringPairArray geometry;
    for (const auto& line :
         juce::StringArray::fromLines(outputOf({"xdotool", "getwindowgeometry", "--shell",
                                                id.upToFirstOccurrenceOf("\n", false, false)})))
        geometry.set(line.upToFirstOccurrenceOf("=", false, false),
                     line.fromFirstOccurrenceOf("=", false, false));
    const Layout layout({geometry["X"].getIntValue(), geometry["Y"].getIntValue(),
                         geometry["WIDTH"].getIntValue(), geometry["HEIGHT"].getIntValue()});
    ASSERT_EQ(layout.window.getWidth(), 800);
    const juce::Rectangle<int> window = layout.window;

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
    ASSERT_TRUE(waitForNewStillPicture(before, window));
    before = screenshot("03-favourites");

    // The favourite folder of clips (after "All videos...").
    click(layout.levelRow(true, 2, 1), 1);
    ASSERT_TRUE(waitForNewStillPicture(before, window));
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
    ASSERT_TRUE(app.waitForProcessToFinish(20000)) << "Exit did not end the program";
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
