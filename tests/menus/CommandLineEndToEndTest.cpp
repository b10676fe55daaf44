// The real program started with something to play, as a file manager's
// "Open with" or a shell starts it, on a first start (full screen): a clip
// by a relative path, a file:// URI of a name with a space and accents, an
// http address and a playlist file each play as if chosen in the menu, and
// of several arguments all are added and the first plays. Without
// arguments, or with a file that is not there, the player starts as it
// always does. Judged from the screen; screenshots are kept in the build
// tree.
#include "EndToEndSupport.h"
#include "app/VideoComponent.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstring>

namespace
{
using namespace moravio::test::e2e;
using moravio::test::runTool;

// Where a 4:3 clip's picture shows on the full-screen 1280 x 720 display:
// clear of the front page's tiles along the left edge, and above the moving
// pattern of the blue clip.
const juce::Rectangle<int> picture(300, 60, 400, 180);
// The front page's first tile (the root folder's).
const juce::Rectangle<int> firstTile(30, 200, 180, 100);

bool isGreen(juce::Colour c)
{
    return c.getGreen() > 100 && c.getRed() < 80 && c.getBlue() < 80;
}

bool isBlue(juce::Colour c)
{
    return c.getBlue() > 150 && c.getRed() < 90 && c.getGreen() < 90;
}

// A file:// URI as file managers write one: every byte of the path but
// letters, digits, "/" and "-._~" percent-encoded.
juce::String fileUri(const juce::File& file)
{
    juce::String uri("file://");
    const std::string path = file.getFullPathName().toStdString();
    for (const char c : path)
    {
        const auto byte = (unsigned char)c;
        if (std::isalnum(byte) || juce::String("/-._~").containsChar((juce::juce_wchar)byte))
            uri << juce::String::charToString((juce::juce_wchar)byte);
        else
            uri << "%" << juce::String::toHexString((int)byte).paddedLeft('0', 2).toUpperCase();
    }
    return uri;
}

class CommandLineEndToEnd : public ProgramFixture
{
protected:
    // A generated clip copied into the working folder under a name.
    juce::File copyClip(const char* clip, const juce::String& name)
    {
        const juce::File copy = cwd.folder().getChildFile(name);
        EXPECT_TRUE(juce::File(moravio::test::clipPath(clip)).copyFileTo(copy));
        return copy;
    }

    // Starts the program with the arguments; true when its window came up
    // full screen.
    bool startWith(const juce::StringArray& arguments)
    {
        return startFirstTime(arguments).window == juce::Rectangle<int>(0, 0, 1280, 720);
    }

    bool picturePasses(const std::function<bool(juce::Colour)>& test)
    {
        return waitFor([&](const juce::Image& s) { return share(s, picture, test) > 0.9; });
    }

    bool showsWhiteClip() { return picturePasses(moravio::test::isBright); }

    // The front page with nothing playing, and the player still running.
    bool showsFrontPage()
    {
        return waitFor(
                   [&](const juce::Image& s) {
                       return share(s, firstTile, isSaturated) > 0.5 &&
                              share(s, picture, isDark) > 0.95;
                   }) &&
               app.isRunning();
    }

    // The lines of standard error the player wrote about its arguments.
    juce::StringArray refusals() const
    {
        juce::StringArray lines;
        for (const auto& line : errors())
            if (line.contains("not played") || line.contains("not an option"))
                lines.add(line);
        return lines;
    }

    void key(const char* name) { ASSERT_TRUE(runTool({"xdotool", "key", name})) << name; }
};
} // namespace

TEST_F(CommandLineEndToEnd, AClipGivenByARelativePathPlays)
{
    copyClip("white.mkv", "white.mkv");
    ASSERT_TRUE(startWith({"white.mkv"})) << "the player did not start full screen";
    EXPECT_TRUE(showsWhiteClip()) << "the clip did not play";
    screenshot("cmdline-relative-path");
    EXPECT_TRUE(refusals().isEmpty()) << refusals().joinIntoString("\n");
}

TEST_F(CommandLineEndToEnd, AFileUriOfANameWithASpaceAndAccentsPlays)
{
    const juce::File clip =
        copyClip("white.mkv", juce::CharPointer_UTF8("Film \xc3\xa9t\xc3\xa9.mkv"));
    const juce::String uri = fileUri(clip);
    ASSERT_TRUE(uri.contains("%20") && uri.contains("%C3%A9")) << uri;
    ASSERT_TRUE(startWith({uri})) << "the player did not start full screen";
    EXPECT_TRUE(showsWhiteClip()) << "the clip did not play: " << uri;
    screenshot("cmdline-file-uri");
    EXPECT_TRUE(refusals().isEmpty()) << refusals().joinIntoString("\n");
}

TEST_F(CommandLineEndToEnd, AnHttpAddressPlays)
{
    moravio::test::LocalHttpServer server;
    juce::MemoryBlock clip;
    ASSERT_TRUE(juce::File(moravio::test::clipPath("white.mkv")).loadFileAsData(clip));
    server.serve("/films/white.mkv", {clip, {"Content-Type: video/x-matroska"}, 200});
    ASSERT_TRUE(startWith({server.base() + "/films/white.mkv"}))
        << "the player did not start full screen";
    EXPECT_TRUE(showsWhiteClip()) << "the stream did not play";
    screenshot("cmdline-http");
    EXPECT_TRUE(server.requests().contains("/films/white.mkv"));
}

TEST_F(CommandLineEndToEnd, APlaylistFileGoesInAsItsEntriesAndEveryArgumentIsAdded)
{
    // The playlist's two clips, then the second argument: white, green, blue.
    copyClip("white.mkv", "white.mkv");
    copyClip("keys-film.mkv", "green.mkv");
    copyClip("keys-blue.mkv", "blue.mkv");
    cwd.folder().getChildFile("list.m3u").replaceWithText("#EXTM3U\nwhite.mkv\ngreen.mkv\n");
    ASSERT_TRUE(startWith({"list.m3u", "missing.mkv", "blue.mkv"}))
        << "the player did not start full screen";
    ASSERT_TRUE(showsWhiteClip()) << "the playlist's first entry did not play";
    screenshot("cmdline-playlist-first");
    ASSERT_TRUE(runTool({"xdotool", "windowfocus", "--sync", windowId}));

    key("XF86AudioNext");
    EXPECT_TRUE(picturePasses(isGreen)) << "the playlist's second entry was not next";
    key("XF86AudioNext");
    EXPECT_TRUE(picturePasses(isBlue)) << "the last argument was not added after the playlist";
    screenshot("cmdline-playlist-last");
    EXPECT_EQ(refusals().size(), 1) << refusals().joinIntoString("\n");
}

TEST_F(CommandLineEndToEnd, WithoutArgumentsOrWithAMissingFileThePlayerStartsAsAlways)
{
    const struct
    {
        juce::StringArray arguments;
        int refusals;
    } starts[] = {{{}, 0}, {{"missing.mkv"}, 1}, {{"--fullscreen", "vlc://quit"}, 2}};
    juce::Image asAlways; // the screen after a start without arguments
    for (const auto& start : starts)
    {
        const juce::String what = "arguments: [" + start.arguments.joinIntoString(" ") + "]";
        ASSERT_TRUE(startWith(start.arguments)) << "the player did not start full screen; " << what;
        EXPECT_TRUE(showsFrontPage()) << "the front page did not show; " << what;
        if (asAlways.isNull())
            asAlways = screenshot("cmdline-start-as-always");
        EXPECT_TRUE(waitFor([&](const juce::Image& s)
                            { return sameArea(s, asAlways, asAlways.getBounds()); }))
            << "the screen differs from a start without arguments; " << what;
        EXPECT_EQ(refusals().size(), start.refusals) << refusals().joinIntoString("\n");
        if (start.refusals == 1)
        {
            EXPECT_TRUE(
                refusals()[0].contains(cwd.folder().getChildFile("missing.mkv").getFullPathName()))
                << refusals()[0];
        }
        app.kill();
        app.waitForProcessToFinish(10000);
        // A first start again: the next one finds no settings either.
        for (const char* stored : {"settings.xml", "mediaTimes.xml"})
            cwd.folder().getChildFile(stored).deleteFile();
    }
}

// A logout or a shutdown sends SIGTERM, a closed terminal SIGHUP: the player
// closes as Exit does and keeps the film's place, which the next start
// offers to resume.
TEST_F(CommandLineEndToEnd, ASessionEndingThePlayerKeepsTheFilmsPlace)
{
    copyClip("keys-blue.mkv", "film.mkv");
    for (const int signal : {SIGTERM, SIGHUP})
    {
        const juce::String what = "signal " + juce::String(strsignal(signal));
        ASSERT_TRUE(startWith({"film.mkv"})) << "the player did not start full screen; " << what;
        ASSERT_TRUE(picturePasses(isBlue)) << "the film did not play; " << what;
        juce::Thread::sleep(3000); // a place worth keeping, seconds in
        const int pid = outputOf({"xdotool", "getwindowpid", windowId}).trim().getIntValue();
        ASSERT_GT(pid, 0) << what;
        ASSERT_EQ(::kill(pid, signal), 0) << what;
        EXPECT_TRUE(app.waitForProcessToFinish(20000)) << "the player did not close; " << what;

        juce::PropertiesFile::Options options;
        juce::PropertiesFile records(cwd.folder().getChildFile("mediaTimes.xml"), options);
        const auto& all = records.getAllProperties();
        ASSERT_EQ(all.size(), 1) << "no place kept; " << what;
        EXPECT_TRUE(all.getAllKeys()[0].contains("film")) << all.getAllKeys()[0];
        EXPECT_GE(all.getAllValues()[0].getIntValue(), 1) << what;
        for (const char* stored : {"settings.xml", "mediaTimes.xml"})
            cwd.folder().getChildFile(stored).deleteFile();
    }
}
