/*
 * Checks what openInWebBrowser hands to the desktop's opener, without starting a browser. A script
 * named xdg-open is put first on PATH and records its arguments in a file, which the test waits
 * for and reads. PATH belongs to the whole process, so the change lasts only as long as the
 * FakeOpener object.
 */
#include "subtitles/WebBrowser.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// A stand-in for the desktop's opener, first on PATH while it lives: it
// writes the number of its arguments and the first one to "opened.txt".
class FakeOpener
{
public:
    FakeOpener()
    {
        folder.createDirectory();
        const juce::File script = folder.getChildFile("xdg-open");
        // The script writes opened.tmp and then renames it, so a test polling for opened.txt
        // cannot read a half-written record. The "\n" line ending keeps a carriage return out of
        // the "#!/bin/sh" line.
        script.replaceWithText("#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"" +
                                   folder.getFullPathName() + "/opened.tmp\" && mv \"" +
                                   folder.getFullPathName() + "/opened.tmp\" \"" +
                                   opened().getFullPathName() + "\"\n",
                               false, false, "\n");
        script.setExecutePermission(true);
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        previousPath = std::getenv("PATH");
        setenv("PATH", (folder.getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
    }
    ~FakeOpener()
    {
        setenv("PATH", previousPath.toRawUTF8(), 1);
        folder.deleteRecursively();
    }
    juce::File opened() const { return folder.getChildFile("opened.txt"); }

    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("moravio-opener", "");
    juce::String previousPath;
};
} // namespace

TEST(WebBrowser, TheAddressReachesTheOpenerAsOneArgumentAndRunsNothing)
{
    FakeOpener opener;
    const juce::String marker = opener.folder.getChildFile("ran").getFullPathName();
    // Four ways out of shell quoting: $(), backticks, a closing double quote and a closing single
    // quote. Each would create its own file, ran1 to ran4, so a failure tells which one ran.
    const juce::String address = "http://127.0.0.1/a b/$(touch " + marker + "1)`touch " + marker +
                                 "2`\";touch " + marker + "3;\"'; touch " + marker + "4;'";
    ASSERT_TRUE(openInWebBrowser(address));
    ASSERT_TRUE(moravio::test::pumpUntil([&] { return opener.opened().existsAsFile(); }, 10000));
    // The leading 1 is the argument count; a split at the space in "a b" would make it larger.
    EXPECT_EQ(opener.opened().loadFileAsString(), "1\n" + address);
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(juce::File(marker + juce::String(i)).exists()) << i;
}
