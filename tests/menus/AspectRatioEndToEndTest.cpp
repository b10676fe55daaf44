// On the real program, driven with real pointer events (xdotool): a clip
// plays, and "Video", "Aspect Ratio", "16:9" from the menu letterbox the
// 4:3 picture in the 4:3 window. Screenshots are kept in the build tree.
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

bool isDark(juce::Colour c)
{
    return juce::jmax(c.getRed(), c.getGreen(), c.getBlue()) < 40;
}

bool isSaturated(juce::Colour c)
{
    const int hi = juce::jmax(c.getRed(), c.getGreen(), c.getBlue());
    const int lo = juce::jmin(c.getRed(), c.getGreen(), c.getBlue());
    return hi - lo > 120;
}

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

// The white text of the menu rows in an area, as a string of 0 and 1: the
// video showing through the panel never gets that bright.
juce::String textMask(const juce::Image& image, juce::Rectangle<int> area)
{
    juce::String mask;
    if (image.isNull())
        return mask;
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
        {
            const juce::Colour c = image.getPixelAt(x, y);
            mask << (c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200 ? "1" : "0");
        }
    return mask;
}

// Where the rows are: the panel hangs on the right edge below the title bar;
// rows are 3.5 % of the window height; the narrow panel is a quarter wide.
struct Layout
{
    juce::Rectangle<int> window; // on the screen
    int row;

    explicit Layout(juce::Rectangle<int> w)
        : window(w), row((int)((float)(100 * w.getHeight()) * 3.5f / 10000.f))
    {
    }
    int menuTop() const { return (int)(row * 0.5f) / 2 + row; }
    int menuHeight() const
    {
        const int half = (int)(row * 0.5f);
        return (window.getHeight() - 3 * row) - half - half / 2 - row;
    }
    int menuLeft(bool wide) const
    {
        return window.getWidth() - ((wide ? 3 : 1) * window.getWidth()) / 4;
    }
    int pathHeight(int entries) const { return juce::jmin(entries * row + 2, menuHeight() / 2); }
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
    // The panel's rows, right of the row icons.
    juce::Rectangle<int> rows(bool wide) const
    {
        const int left = menuLeft(wide) + 3 * row;
        return {window.getX() + left, window.getY() + menuTop(), window.getWidth() - left - 5,
                menuHeight()};
    }
    // Left of the panel, under the title bar: inside the picture of a 4:3
    // clip, in the top band when it is shown at 16:9.
    juce::Rectangle<int> topBand() const
    {
        return {window.getX() + window.getWidth() / 8, window.getY() + row + 8,
                window.getWidth() / 4, 40};
    }
    juce::Point<int> backgroundPoint() const
    {
        return window.getPosition() +
               juce::Point<int>(window.getWidth() / 8, window.getHeight() / 2);
    }
};

class AspectRatioEndToEnd : public moravio::test::PlayerFixture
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

    // Clicks, then waits until the menu's text has changed and holds still.
    bool clickAndWaitForNewLevel(juce::Point<int> at, juce::Rectangle<int> rows)
    {
        const juce::String before = textMask(screenshot(), rows);
        click(at, 1);
        juce::String last;
        return waitFor(
            [&](const juce::Image& shot)
            {
                const juce::String mask = textMask(shot, rows);
                const bool done = mask != before && mask == last && mask.containsChar('1');
                last = mask;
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

TEST_F(AspectRatioEndToEnd, SixteenByNineFromTheVideoMenuLetterboxesThePicture)
{
    writeWindowedSettings();
    const juce::File clips = cwd.folder().getChildFile("clips");
    clips.createDirectory();
    ASSERT_TRUE(runTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                         "testsrc=duration=60:size=320x240:rate=25", "-c:v", "mpeg4", "-q:v", "5",
                         clips.getChildFile("long.mkv").getFullPathName()},
                        60000));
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
    const Layout layout(
        juce::Rectangle<int>(geometry["X"].getIntValue(), geometry["Y"].getIntValue(),
                             geometry["WIDTH"].getIntValue(), geometry["HEIGHT"].getIntValue()));
    ASSERT_EQ(layout.window.getWidth(), 800);
    ASSERT_EQ(layout.window.getHeight(), 600);
    const auto rows = layout.rows(false);
    const auto wideRows = layout.rows(true);

    // The menu, "Open" (the favourites), the clips folder, then long.mkv
    // (after "Play All" and "Add All"): the menu hides and the clip plays.
    click(layout.backgroundPoint(), 3);
    ASSERT_TRUE(waitFor([&](const juce::Image& s) { return textMask(s, rows).contains("1"); }))
        << "the menu did not open";
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(false, 1, 0), wideRows));
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(true, 2, 1), wideRows));
    click(layout.levelRow(true, 3, 2), 1);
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
