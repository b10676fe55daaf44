// Two real player processes in one folder, each on a display of its own
// with a home and XDG folders of its own, both started before either saves.
// Each makes one change with the keys, as a user with a remote would (a
// favourite added or removed through "Open" and the folder's row, a setting
// changed by its key), the first before the second, and the stored file
// then holds both changes and nothing that either player removed.
#include "EndToEndSupport.h"
#include "app/VideoComponent.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <sys/stat.h>

namespace
{
using moravio::test::fileBytes;
using moravio::test::e2e::outputOf;

// A player program on a display of its own, started in the working folder.
class PlayerProcess
{
public:
    PlayerProcess(const juce::String& name, const juce::File& scratch,
                  const moravio::test::VirtualDisplay& display)
        : m_display(display), m_folder(scratch.getChildFile(name))
    {
        for (const char* sub : {"home", "config", "data", "cache", "runtime"})
            m_folder.getChildFile(sub).createDirectory();
        chmod(m_folder.getChildFile("runtime").getFullPathName().toRawUTF8(), 0700);
    }

    ~PlayerProcess()
    {
        if (m_process.isRunning())
            m_process.kill();
        m_process.waitForProcessToFinish(10000);
        if (m_x != nullptr)
            XCloseDisplay(m_x);
    }

    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    // Starts the program and waits for its window, which it focuses, with
    // the pointer away from it (a pointer over the front page would take
    // Return for a tile).
    bool start()
    {
        const juce::String at = m_folder.getFullPathName();
        juce::StringArray command{"env",
                                  "DISPLAY=" + juce::String(m_display.display()),
                                  "HOME=" + at + "/home",
                                  "XDG_CONFIG_HOME=" + at + "/config",
                                  "XDG_DATA_HOME=" + at + "/data",
                                  "XDG_CACHE_HOME=" + at + "/cache",
                                  "XDG_RUNTIME_DIR=" + at + "/runtime",
                                  "/bin/sh",
                                  "-c",
                                  "file=$1; shift; exec \"$@\" 2>\"$file\"",
                                  "sh",
                                  at + "/errors.txt",
                                  MORAVIO_APP_PATH};
        if (!tool({"mousemove", "0", "0"}) || !m_process.start(command, 0))
            return false;
        for (int i = 0; i < 200 && m_window.isEmpty(); ++i, juce::Thread::sleep(100))
            m_window = outputOf({"env", "DISPLAY=" + juce::String(m_display.display()), "xdotool",
                                 "search", "--onlyvisible", "--name", "^Moravio$"})
                           .upToFirstOccurrenceOf("\n", false, false)
                           .trim();
        return m_window.isNotEmpty() && tool({"windowfocus", "--sync", m_window});
    }

    // Sends the keys, one after the other.
    bool keys(const juce::StringArray& names)
    {
        for (const auto& name : names)
            if (!tool({"key", name}))
                return false;
        return true;
    }

    // Sends the key, then waits until the screen has changed and holds still
    // (the level it opens is shown), 15 s at most.
    bool keyAndWait(const juce::String& name)
    {
        const std::string before = screen();
        if (!tool({"key", name}))
            return false;
        std::string last;
        for (const auto deadline = juce::Time::getMillisecondCounter() + 15000;
             juce::Time::getMillisecondCounter() < deadline; juce::Thread::sleep(100))
        {
            const std::string shot = screen();
            const bool done = !shot.empty() && shot != before && shot == last;
            last = shot;
            if (done)
                return true;
        }
        return false;
    }

    juce::String errors() const { return m_folder.getChildFile("errors.txt").loadFileAsString(); }

    // Keeps the screen as stored-<name>.png in the build tree, to see where
    // a case went wrong.
    void keepScreen(const juce::String& name)
    {
        const juce::File file = moravio::test::screenshotFolder(MORAVIO_SCREENSHOT_DIR)
                                    .getChildFile("stored-" + name + ".png");
        moravio::test::runTool({"import", "-display", juce::String(m_display.display()), "-window",
                                "root", file.getFullPathName()});
    }

private:
    bool tool(const juce::StringArray& arguments)
    {
        juce::StringArray command{"env", "DISPLAY=" + juce::String(m_display.display()), "xdotool"};
        command.addArray(arguments);
        return moravio::test::runTool(command);
    }

    // The composited screen's pixels, read on a connection of the test's own
    // ("" when it cannot be read).
    std::string screen()
    {
        if (m_x == nullptr)
            m_x = XOpenDisplay(m_display.display().c_str());
        if (m_x == nullptr)
            return {};
        const int screen = DefaultScreen(m_x);
        XImage* image =
            XGetImage(m_x, DefaultRootWindow(m_x), 0, 0, (unsigned)DisplayWidth(m_x, screen),
                      (unsigned)DisplayHeight(m_x, screen), AllPlanes, ZPixmap);
        if (image == nullptr)
            return {};
        std::string pixels(image->data, (size_t)image->bytes_per_line * (size_t)image->height);
        XDestroyImage(image);
        return pixels;
    }

    const moravio::test::VirtualDisplay& m_display;
    juce::File m_folder;
    juce::ChildProcess m_process;
    juce::String m_window;
    Display* m_x = nullptr;
};

class StoredFilesEndToEnd : public moravio::test::PlayerFixture
{
protected:
    juce::File file(const char* name) const { return cwd.folder().getChildFile(name); }

    // Waits (10 s at most) until the test holds for the file's bytes.
    bool fileComesTo(const char* name, const std::function<bool(const std::string&)>& test)
    {
        for (const auto deadline = juce::Time::getMillisecondCounter() + 10000;
             juce::Time::getMillisecondCounter() < deadline; juce::Thread::sleep(50))
            if (test(fileBytes(file(name))))
                return true;
        return test(fileBytes(file(name)));
    }
};

// A player's change: keys, and what the stored file then shows.
struct Change
{
    std::function<void(PlayerProcess& player)> make;
    std::function<bool(const std::string& bytes)> seen;
};

// "Open" leads to the last folder, "films" ("Play All", "Add All", then its
// folders "one" and "two"); the folder chosen there shows "Play All", "Add
// All", then "Add to favorites" or "Remove from favorites", whichever fits.
Change toggleFavourite(int folder, const juce::String& path, bool added)
{
    return {[folder](PlayerProcess& player)
            {
                ASSERT_TRUE(player.keyAndWait("Return")) << "the menu did not open";
                ASSERT_TRUE(player.keyAndWait("Return")) << "\"Open\" did not open the folder";
                juce::StringArray down;
                for (int i = 0; i < 2 + folder; ++i)
                    down.add("Down");
                ASSERT_TRUE(player.keys(down));
                ASSERT_TRUE(player.keyAndWait("Return")) << "the folder did not open";
                ASSERT_TRUE(player.keys({"Down", "Down"}));
                ASSERT_TRUE(player.keyAndWait("Return")) << "the favourite row did nothing";
            },
            [path, added](const std::string& bytes)
            {
                const auto lines = juce::StringArray::fromLines(
                    juce::String::fromUTF8(bytes.data(), (int)bytes.size()));
                return lines.contains(path) == added;
            }};
}

Change setting(const char* key, const char* name, const char* value)
{
    const std::string stored = "name=\"" + std::string(name) + "\" val=\"" + value + "\"";
    return {[key](PlayerProcess& player) { ASSERT_TRUE(player.keys({key})); },
            [stored](const std::string& bytes) { return bytes.find(stored) != std::string::npos; }};
}
} // namespace

TEST_F(StoredFilesEndToEnd, TwoPlayersInOneFolderEachKeepTheOthersChange)
{
    const juce::File films = cwd.folder().getChildFile("films");
    const juce::String one = films.getChildFile("one").getFullPathName();
    const juce::String two = films.getChildFile("two").getFullPathName();
    ASSERT_TRUE(films.getChildFile("one").createDirectory());
    ASSERT_TRUE(films.getChildFile("two").createDirectory());
    const juce::File scratch = cwd.folder().getChildFile("players");
    // The players' displays, each with the desktop under test.
    const moravio::test::VirtualDisplay displays[2] = {{1280, 720}, {1280, 720}};

    const struct
    {
        const char* name;
        const char* file;
        juce::String favouritesAtStart;
        Change firstChange, secondChange;
        std::string fileAfterBoth; // the favourites file, or a part of the settings
        std::string alsoInSettings;
    } cases[] = {
        {"add and add", "shortcuts.list", "", toggleFavourite(0, one, true),
         toggleFavourite(1, two, true), (one + "\n" + two).toStdString(), ""},
        {"remove and add", "shortcuts.list", one, toggleFavourite(0, one, false),
         toggleFavourite(1, two, true), two.toStdString(), ""},
        {"remove and remove", "shortcuts.list", one + "\n" + two, toggleFavourite(0, one, false),
         toggleFavourite(1, two, false), "\n", ""},
        {"set and set of different keys", "settings.xml", "",
         setting("f", "SETTINGS_FULLSCREEN", "1"), setting("equal", "SETTINGS_VOLUME", "105.0"),
         "name=\"SETTINGS_FULLSCREEN\" val=\"1\"", "name=\"SETTINGS_VOLUME\" val=\"105.0\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeWindowedSettings("<VALUE name=\"SETTINGS_LAST_OPEN_PATH\" val=\"" +
                              films.getFullPathName() + "\"/>");
        file("mediaTimes.xml").deleteFile();
        ASSERT_TRUE(file("shortcuts.list").replaceWithText(c.favouritesAtStart));
        PlayerProcess first("first", scratch, displays[0]);
        PlayerProcess second("second", scratch, displays[1]);
        // Both have read the files before either changes anything.
        for (auto* player : {&first, &second})
            ASSERT_TRUE(player->start()) << "a player's window did not appear";

        c.firstChange.make(first);
        const bool firstSeen = fileComesTo(c.file, c.firstChange.seen);
        if (!firstSeen)
            first.keepScreen("first-player");
        ASSERT_TRUE(firstSeen) << fileBytes(file(c.file)) << first.errors().getLastCharacters(3000);
        c.secondChange.make(second);
        const bool secondSeen = fileComesTo(c.file, c.secondChange.seen);
        if (!secondSeen)
            second.keepScreen("second-player");
        ASSERT_TRUE(secondSeen) << fileBytes(file(c.file))
                                << second.errors().getLastCharacters(3000);
        if (std::string(c.file) == "shortcuts.list")
        {
            EXPECT_EQ(fileBytes(file(c.file)), c.fileAfterBoth);
        }
        else
        {
            const std::string settings = fileBytes(file(c.file));
            EXPECT_NE(settings.find(c.fileAfterBoth), std::string::npos) << settings;
            EXPECT_NE(settings.find(c.alsoInSettings), std::string::npos) << settings;
            // What neither changed stays.
            for (const char* kept : {"SETTINGS_POSTER_SERVICE_ENDPOINT", "SETTINGS_LAST_OPEN_PATH"})
                EXPECT_NE(settings.find(kept), std::string::npos) << settings;
        }
        for (auto* player : {&first, &second})
            EXPECT_FALSE(player->errors().contains("could not write")) << player->errors();
    }
}
