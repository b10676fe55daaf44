#include "app/VideoComponent.h"
#include "engine/VLCWrapper.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "support/PlayerFixture.h"
#include "support/ScreenPixels.h"

#include <gtest/gtest.h>

namespace
{
using moravio::test::clipPath;
using moravio::test::pumpUntil;
namespace pointer = moravio::test::pointer;

// The threads of this process that carry the name (the kernel's task names).
int threadsNamed(const juce::String& name)
{
    int count = 0;
    for (const auto& task :
         juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
        if (task.getChildFile("comm").loadFileAsString().trim() == name)
            ++count;
    return count;
}

// The CPU time (clock ticks, user + system) of this process's threads that
// carry the name, as the kernel counts it.
long cpuTicksOfThreadsNamed(const juce::String& name)
{
    long ticks = 0;
    for (const auto& task :
         juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
    {
        if (task.getChildFile("comm").loadFileAsString().trim() != name)
            continue;
        // After the name in brackets: state, then 10 fields, then utime and stime.
        const auto fields = juce::StringArray::fromTokens(
            task.getChildFile("stat").loadFileAsString().fromLastOccurrenceOf(")", false, false),
            " ", "");
        if (fields.size() > 12)
            ticks += fields[11].getLargeIntValue() + fields[12].getLargeIntValue();
    }
    return ticks;
}

// The front page in the real window on the test display, driven with real
// pointer events; the screenshots stay in the build tree.
class FrontPageWindow : public moravio::test::PlayerFixture
{
protected:
    juce::File films;

    // The root is a folder of clips: "Series" (one clip inside), then two.
    void openOnClips()
    {
        films = cwd.folder().getChildFile("Films");
        ASSERT_TRUE(films.getChildFile("Series").createDirectory());
        ASSERT_TRUE(juce::File(clipPath("pattern.mkv"))
                        .copyFileTo(films.getChildFile("Series").getChildFile("episode.mkv")));
        ASSERT_TRUE(
            juce::File(clipPath("colours.mkv")).copyFileTo(films.getChildFile("colours.mkv")));
        ASSERT_TRUE(juce::File(clipPath("tone.mkv")).copyFileTo(films.getChildFile("tone.mkv")));
        writeWindowedSettings("<VALUE name=\"SETTINGS_POSTER_BROWSER_ROOT_PATH\" val=\"" +
                              films.getFullPathName() + "\"/>");
        open();
    }

    IconMenu& frontPage() { return window->frontPage().page(); }

    juce::Point<int> tileCentre(int screenIndex)
    {
        const auto tile =
            frontPage()
                .getButtonAt(screenIndex, (float)window->getWidth(), (float)window->getHeight())
                .toNearestInt();
        return window->getScreenPosition() + tile.getCentre();
    }

    void click(juce::Point<int> screen)
    {
        ASSERT_TRUE(pointer::moveTo(screen));
        ASSERT_TRUE(pointer::press());
        ASSERT_TRUE(pointer::release());
    }

    // The window as it is on the screen, kept as frontpage-<name>.png.
    juce::Image screenshot(const juce::String& name)
    {
        const juce::File dir = moravio::test::screenshotFolder(MORAVIO_SCREENSHOT_DIR);
        const juce::File shot = dir.getChildFile("frontpage-" + name + ".png");
        moravio::test::pumpFor(200);
        if (!moravio::test::runTool(
                {"import", "-window", "root", "-crop",
                 juce::String(window->getWidth()) + "x" + juce::String(window->getHeight()) + "+" +
                     juce::String(window->getScreenX()) + "+" + juce::String(window->getScreenY()),
                 "+repage", shot.getFullPathName()}))
            return {};
        return juce::ImageFileFormat::loadFrom(shot);
    }
};

TEST_F(FrontPageWindow, TilesFillInAndOpenFoldersAndClips)
{
    ASSERT_NO_FATAL_FAILURE(openOnClips());
    // Without a network (the poster service is a closed local port) every
    // tile gets a thumbnail by itself.
    auto& catalog = frontPage().getCatalog();
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            for (const char* name : {"Series", "colours.mkv", "tone.mkv"})
                if (!catalog.get(films.getChildFile(name)).isValid())
                    return false;
            return true;
        },
        180000));

    // Tiles run column by column: Series, colours.mkv, tone.mkv. The colours
    // clip's picture rests on the bottom of its tile: red above blue.
    const auto tile = frontPage()
                          .getButtonAt(1, (float)window->getWidth(), (float)window->getHeight())
                          .toNearestInt();
    const int pictureBottom = tile.getBottom() - (int)(0.2f * (float)tile.getHeight());
    const int pictureHeight = tile.getWidth() * 400 / 300;
    const juce::Point<int> red(tile.getCentreX(), pictureBottom - pictureHeight * 3 / 4);
    const juce::Point<int> blue(tile.getCentreX(), pictureBottom - pictureHeight / 4);
    juce::Image shot;
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            shot = screenshot("01-thumbnails");
            if (!shot.isValid())
                return false;
            const auto r = shot.getPixelAt(red.x, red.y);
            const auto b = shot.getPixelAt(blue.x, blue.y);
            return r.getRed() > 180 && r.getBlue() < 80 && b.getBlue() > 180 && b.getRed() < 80;
        },
        30000));

    // A folder tile opens the folder; its first tile goes back up.
    click(tileCentre(0));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return frontPage().getCurrentFolder() ==
                   films.getChildFile("Series").getFullPathName().toStdString();
        },
        10000));
    EXPECT_EQ(IconMenu::UpFolderIndex, frontPage().itemIndexOf(0));
    // The folder's own clip gets its picture too, though the background work
    // had run out of things to do before the folder opened.
    EXPECT_TRUE(pumpUntil(
        [&]
        { return catalog.get(films.getChildFile("Series").getChildFile("episode.mkv")).isValid(); },
        180000));
    screenshot("02-folder");
    click(tileCentre(0));
    ASSERT_TRUE(pumpUntil(
        [&] { return frontPage().getCurrentFolder() == films.getFullPathName().toStdString(); },
        10000));

    // A clip tile plays the clip, and the front page gives way to it.
    click(tileCentre(1));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return window->getVlc()->isPlaying() &&
                   window->getVlc()->getCurrentPlayListItem() == "colours.mkv";
        },
        20000));
    ASSERT_TRUE(pumpUntil([&] { return !window->isFrontpageVisible(); }, 10000));
    screenshot("03-playing");
}

// A film that carries its cover shows the cover on its tile, and so does a
// folder whose first film carries one; nothing beside them is needed.
TEST_F(FrontPageWindow, AFilmsAttachedCoverIsItsTile)
{
    films = cwd.folder().getChildFile("Films");
    ASSERT_TRUE(films.getChildFile("Series").createDirectory());
    const juce::File covered(clipPath("covered.mkv"));
    ASSERT_TRUE(covered.copyFileTo(films.getChildFile("Series").getChildFile("episode.mkv")));
    ASSERT_TRUE(covered.copyFileTo(films.getChildFile("A film.mkv")));
    writeWindowedSettings("<VALUE name=\"SETTINGS_POSTER_BROWSER_ROOT_PATH\" val=\"" +
                          films.getFullPathName() + "\"/>");
    open();
    const auto isOrange = [](juce::Colour c)
    { return c.getRed() > 200 && c.getGreen() > 90 && c.getGreen() < 170 && c.getBlue() < 60; };
    // Tiles run column by column: "Series", then "A film.mkv".
    for (int index : {0, 1})
    {
        SCOPED_TRACE(index);
        const auto tile =
            frontPage()
                .getButtonAt(index, (float)window->getWidth(), (float)window->getHeight())
                .toNearestInt();
        const auto picture = tile.withHeight(tile.getHeight() * 3 / 4);
        double orange = 0;
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                const juce::Image shot = screenshot("cover");
                orange = shot.isValid() ? moravio::test::share(shot, picture, isOrange) : 0;
                return orange > 0.3;
            },
            60000))
            << "orange share of the tile's picture: " << orange;
    }
}

TEST_F(FrontPageWindow, TheWheelTurnsThePages)
{
    films = cwd.folder().getChildFile("Many");
    ASSERT_TRUE(films.createDirectory());
    for (int i = 0; i < 20; ++i)
        films.getChildFile("film" + juce::String(i).paddedLeft('0', 2) + ".mkv").create();
    writeWindowedSettings("<VALUE name=\"SETTINGS_POSTER_BROWSER_ROOT_PATH\" val=\"" +
                          films.getFullPathName() + "\"/>");
    open();
    ASSERT_TRUE(pointer::moveTo(tileCentre(0)));
    // Down (button 5) shows the next page, up (button 4) the previous one.
    const struct
    {
        const char* button;
        int start;
    } turns[] = {{"5", 8}, {"4", 0}};
    for (const auto& turn : turns)
    {
        ASSERT_TRUE(moravio::test::runTool({"xdotool", "click", turn.button}));
        EXPECT_TRUE(
            pumpUntil([&] { return frontPage().getMediaStartIndex() == turn.start; }, 10000))
            << turn.button;
    }
}
} // namespace

// The background thread drives the hidden thumbnail player, so the engine's
// threads for it (its input, decoder, video output) carry the background
// thread's name. A click on a clip while a thumbnail is being made stops them
// at once, and they stay away while the film plays; the item they were on is
// tried again later, not given up.
// Not a desktop suite: the engine's threads do not depend on the desktop.
class FrontPageThumbnails : public FrontPageWindow
{
};

TEST_F(FrontPageThumbnails, ChoosingAClipStopsTheThumbnailerAtOnce)
{
    const juce::String background = "BG tasks";
    films = cwd.folder().getChildFile("Films");
    ASSERT_TRUE(films.createDirectory());
    // An audio file holds the thumbnailer (paused at 20 %, waiting for a
    // picture that never comes) for seconds.
    const juce::File sound = films.getChildFile("a sound.mpa");
    ASSERT_TRUE(juce::File(clipPath("audio.mp3")).copyFileTo(sound));
    ASSERT_TRUE(juce::File(clipPath("tone.mkv")).copyFileTo(films.getChildFile("tone.mkv")));
    writeWindowedSettings("<VALUE name=\"SETTINGS_POSTER_BROWSER_ROOT_PATH\" val=\"" +
                          films.getFullPathName() + "\"/>");
    open();
    ASSERT_TRUE(pumpUntil(
        [&] { return frontPage().getCurrentFolder() == films.getFullPathName().toStdString(); },
        10000));
    ASSERT_TRUE(pumpUntil([&] { return threadsNamed(background) > 1; }, 30000))
        << "the hidden player never started";

    ASSERT_GT(threadsNamed(background), 1) << "the hidden player was done before the click";
    // Timed from the press: the click reaches the page when it is released.
    ASSERT_TRUE(pointer::moveTo(tileCentre(1)));
    const auto clicked = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(pointer::press());
    ASSERT_TRUE(pointer::release());
    ASSERT_TRUE(pumpUntil([&] { return threadsNamed(background) == 1; }, 5000));
    EXPECT_LE(juce::Time::getMillisecondCounter() - clicked, 200u) << "ms after the click";

    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isPlaying(); }, 20000));
    ASSERT_TRUE(pumpUntil([&] { return !window->isFrontpageVisible(); }, 10000));
    // While the film plays, the process's CPU is the film's alone: the
    // background thread (all that is left of its name) does nothing.
    const long ticks = cpuTicksOfThreadsNamed(background);
    moravio::test::pumpFor(1000);
    EXPECT_EQ(1, threadsNamed(background)) << "the thumbnailer started again under the film";
    EXPECT_LE(cpuTicksOfThreadsNamed(background) - ticks, 5) << "clock ticks in 1 s";
    EXPECT_FALSE(frontPage().getCatalog().holds(sound)) << "the item was given up";
}
