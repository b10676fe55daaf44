/*
 * Drives the player as a separate process and judges it by its pixels: xdotool finds the window
 * and clicks, and polled screenshots tell when a click has taken effect. A start polls for the
 * window, reads its geometry until it settles and wraps it in a Layout, which turns menu rows into
 * screen points and areas. The waiting methods share one polling loop and keep the previous
 * picture or text mask between polls. Clicks are aimed through that Layout, so a start comes
 * first.
 */
#include "EndToEndSupport.h"

namespace moravio::test::e2e
{
juce::String outputOf(const juce::StringArray& arguments)
{
    juce::ChildProcess tool;
    if (!tool.start(arguments))
        return {};
    // Reading comes before waiting: a tool that fills its output pipe blocks until someone reads
    // it, so waiting first could use up the whole 5 s.
    const juce::String output = tool.readAllProcessOutput();
    tool.waitForProcessToFinish(5000);
    return output;
}

bool isSubtitleYellow(juce::Colour c)
{
    return c.getRed() > 190 && c.getGreen() > 190 && c.getBlue() < 90;
}

bool isClipGrey(juce::Colour c)
{
    // The clip's 0x606060 is 96 in each channel, inside a band that leaves out black and white;
    // the spread limit of 30 tolerates small colour shifts.
    const int hi = juce::jmax(c.getRed(), c.getGreen(), c.getBlue());
    const int lo = juce::jmin(c.getRed(), c.getGreen(), c.getBlue());
    return lo > 60 && hi < 150 && hi - lo < 30;
}

bool makeGreyClip(const juce::File& file)
{
    return moravio::test::runTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                                   "color=c=0x606060:s=320x240:r=25:d=60", "-c:v", "mpeg4", "-q:v",
                                   "5", file.getFullPathName()},
                                  60000);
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

juce::String textMask(const juce::Image& image, juce::Rectangle<int> area)
{
    juce::String mask;
    if (image.isNull())
        return mask;
    // Every second pixel in both directions is sampled and the mask has no row breaks, so two
    // masks compare meaningfully only for the same area.
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
            mask << (isBright(image.getPixelAt(x, y)) ? "1" : "0");
    return mask;
}

// The row height is cut down to whole pixels: a window 600 high gives 60000 * 3.5 / 10000 = 21. An
// empty window gives rows of 0.
Layout::Layout(juce::Rectangle<int> w)
    : window(w), row((int)((float)(100 * w.getHeight()) * 3.5f / 10000.f))
{
}

int Layout::menuLeft(bool wide) const
{
    return window.getWidth() - ((wide ? 3 : 1) * window.getWidth()) / 4;
}

juce::Point<int> Layout::pathRow(bool wide, int index) const
{
    return window.getPosition() +
           juce::Point<int>(menuLeft(wide) + 3 * row, menuTop() + index * row + row / 2);
}

// The level starts below the path, so a wrong pathEntries lands the click on another row. In a
// window 600 high the row is 21 and menuTop() 26; two path entries take 44, so index 1 is hit at
// 26 + 44 + 21 + 10 = 101, the middle of that row.
juce::Point<int> Layout::levelRow(bool wide, int pathEntries, int index) const
{
    return window.getPosition() +
           juce::Point<int>(menuLeft(wide) + 4 * row,
                            menuTop() + pathHeight(pathEntries) + index * row + row / 2);
}

juce::Rectangle<int> Layout::narrowText() const
{
    const int left = menuLeft(false) + 3 * row + 20;
    return {window.getX() + left, window.getY() + menuTop(), window.getWidth() - left - 5,
            menuHeight() / 2};
}

juce::Rectangle<int> Layout::widePanel(int pathEntries) const
{
    return {window.getX() + menuLeft(true) + row,
            window.getY() + menuTop() + pathHeight(pathEntries), window.getWidth() / 2, 6 * row};
}

juce::Rectangle<int> Layout::rows(bool wide) const
{
    const int left = menuLeft(wide) + 3 * row;
    return {window.getX() + left, window.getY() + menuTop(), window.getWidth() - left - 5,
            menuHeight()};
}

juce::Rectangle<int> Layout::background() const
{
    return {window.getX(), window.getY() + window.getHeight() / 4, window.getWidth() / 5,
            window.getHeight() / 2};
}

juce::Rectangle<int> Layout::topBand() const
{
    return {window.getX() + window.getWidth() / 8, window.getY() + row + 8, window.getWidth() / 4,
            40};
}

juce::Point<int> Layout::backgroundPoint() const
{
    return window.getPosition() + juce::Point<int>(window.getWidth() / 8, window.getHeight() / 2);
}

void ProgramFixture::TearDown()
{
    // A test that failed keeps the screen as it was then, and what the
    // program wrote on standard error.
    if (HasFailure() && app.isRunning())
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const juce::String name =
            juce::String("failed-") + test->test_suite_name() + "-" + test->name();
        screenshot(name);
        if (errorFile().existsAsFile())
            errorFile().copyFileTo(
                screenshotFolder(MORAVIO_SCREENSHOT_DIR).getChildFile("menus-" + name + ".txt"));
    }
    // Gone, window and all, before the next test looks for its own window.
    if (app.isRunning())
        app.kill();
    app.waitForProcessToFinish(10000);
    PlayerFixture::TearDown();
}

juce::Image ProgramFixture::screenshot(const juce::String& name)
{
    const juce::File folder = screenshotFolder(MORAVIO_SCREENSHOT_DIR);
    const juce::File file = name.isEmpty() ? cwd.folder().getChildFile("poll.png")
                                           : folder.getChildFile("menus-" + name + ".png");
    return screenshotTo(file);
}

bool ProgramFixture::waitFor(const std::function<bool(const juce::Image&)>& test)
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

bool ProgramFixture::waitForNewStillPicture(const juce::Image& before, juce::Rectangle<int> area)
{
    juce::Image last;
    return waitFor(
        [&](const juce::Image& shot)
        {
            // Done needs a shot that differs from `before` and equals the one polled just before
            // it. `last` starts null, which sameArea() never matches, so the first shot can't
            // pass; with shots before, A, B, B the fourth one ends the wait.
            const bool done = !sameArea(shot, before, area) && sameArea(shot, last, area);
            last = shot;
            return done;
        });
}

void ProgramFixture::click(juce::Point<int> at, int button)
{
    ASSERT_TRUE(runTool({"xdotool", "mousemove", juce::String(at.x), juce::String(at.y), "click",
                         juce::String(button)}));
}

bool ProgramFixture::clickAndWaitForNewLevel(juce::Point<int> at, juce::Rectangle<int> rows)
{
    // The mask is read before the click, or a quick menu could already show the new level in it.
    // Masks are compared rather than pixels because a video moving behind the panel would never
    // hold still.
    const juce::String before = textMask(screenshot(), rows);
    click(at, 1);
    juce::String last;
    return waitFor(
        [&](const juce::Image& shot)
        {
            const juce::String mask = textMask(shot, rows);
            // An empty panel between two levels also differs from `before` and can hold still, so
            // at least one bright pixel is required.
            const bool done = mask != before && mask == last && mask.containsChar('1');
            last = mask;
            return done;
        });
}

bool ProgramFixture::openFavouriteEntry(const Layout& layout, int row)
{
    const auto rows = layout.rows(false);
    const auto wideRows = layout.rows(true);
    click(layout.backgroundPoint(), 3);
    if (!waitFor([&](const juce::Image& s) { return textMask(s, rows).contains("1"); }))
    {
        ADD_FAILURE() << "the menu did not open";
        return false;
    }
    // Each step down adds a path entry, which pushes the rows lower: the root has one, the
    // favourites two, the folder three. The first click already leads from the narrow panel to a
    // wide one, so the wide area is watched from there on.
    if (!clickAndWaitForNewLevel(layout.levelRow(false, 1, 0), wideRows) ||
        !clickAndWaitForNewLevel(layout.levelRow(true, 2, 1), wideRows))
    {
        ADD_FAILURE() << "the favourite folder did not open";
        return false;
    }
    click(layout.levelRow(true, 3, row), 1);
    return true;
}

juce::File ProgramFixture::makeFavouriteClipsFolder()
{
    const juce::File clips = cwd.folder().getChildFile("clips");
    clips.createDirectory();
    // A fatal assertion can't be used in a function that returns a value, so a failed ffmpeg run
    // is recorded and the folder is still returned.
    EXPECT_TRUE(runTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                         "testsrc=duration=60:size=320x240:rate=25", "-c:v", "mpeg4", "-q:v", "5",
                         clips.getChildFile("long.mkv").getFullPathName()},
                        60000));
    cwd.folder().getChildFile("shortcuts.list").replaceWithText(clips.getFullPathName());
    return clips;
}

Layout ProgramFixture::startProgram(const juce::String& moreSettings)
{
    writeWindowedSettings(moreSettings);
    if (!app.start(juce::StringArray(MORAVIO_APP_PATH), 0))
        return Layout({});
    return findWindow();
}

// The shell takes "sh" as $0 and the error file as $1; shift drops that one, leaving the program's
// path and its arguments in "$@". exec puts the program in the shell's place, so `app` refers to
// the program itself and a kill reaches it.
Layout ProgramFixture::startFirstTime(const juce::StringArray& arguments)
{
    // The shell only sends standard error to the file: the arguments go on
    // as the shell's own positional ones, never read as its commands.
    juce::StringArray command{"/bin/sh",
                              "-c",
                              "file=$1; shift; exec \"$@\" 2>\"$file\"",
                              "sh",
                              errorFile().getFullPathName(),
                              MORAVIO_APP_PATH};
    command.addArray(arguments);
    if (!app.start(command, 0))
        return Layout({});
    return findWindow();
}

juce::File ProgramFixture::errorFile() const
{
    return cwd.folder().getChildFile("program-errors.txt");
}

juce::StringArray ProgramFixture::errors() const
{
    return juce::StringArray::fromLines(errorFile().loadFileAsString());
}

Layout ProgramFixture::findWindow()
{
    juce::String id;
    // The sleep sits in the loop's step, so 200 tries give the window about 20 s plus the time
    // xdotool takes.
    for (int i = 0; i < 200 && id.isEmpty(); ++i, juce::Thread::sleep(100))
        id = outputOf({"xdotool", "search", "--onlyvisible", "--name", "^Moravio$"}).trim();
    if (id.isEmpty())
        return Layout({});
    windowId = id.upToFirstOccurrenceOf("\n", false, false);
    // A window manager may still place or resize the window once it shows:
    // the layout is read when two readings a moment apart agree.
    juce::Rectangle<int> last = geometryOf(windowId);
    for (int i = 0; i < 50; ++i)
    {
        juce::Thread::sleep(150);
        const auto now = geometryOf(windowId);
        // Two empty readings also agree, as when xdotool fails, so they don't count as settled.
        // After 50 rounds the last reading is used as it is.
        if (now == last && !now.isEmpty())
            break;
        last = now;
    }
    return Layout(last);
}

juce::Rectangle<int> ProgramFixture::geometryOf(const juce::String& id)
{
    juce::StringPairArray geometry;
    for (const auto& line :
         juce::StringArray::fromLines(outputOf({"xdotool", "getwindowgeometry", "--shell", id})))
        geometry.set(line.upToFirstOccurrenceOf("=", false, false),
                     line.fromFirstOccurrenceOf("=", false, false));
    // If xdotool printed nothing, each key reads as 0 and the rectangle is empty, which
    // findWindow() takes as not ready.
    return {geometry["X"].getIntValue(), geometry["Y"].getIntValue(),
            geometry["WIDTH"].getIntValue(), geometry["HEIGHT"].getIntValue()};
}
} // namespace moravio::test::e2e
