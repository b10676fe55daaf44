// The pictures the desktop's media controls show, as files in the player's
// folder: those of killed players go when the next player starts there.
#include "app/MprisArt.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The id of a process that has ended (reaped, so nothing runs under it).
int endedPid()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return (int)child;
}
} // namespace

TEST(MprisArt, AStartRemovesThePicturesOfPlayersThatNoLongerRun)
{
    const moravio::test::ScopedWorkingDirectory cwd;
    const juce::File folder = cwd.folder();
    const juce::String dead = juce::String(endedPid());
    const juce::String own = juce::String((int)getpid());
    const struct
    {
        juce::String name;
        bool kept;
    } cases[] = {
        {".moravio-art." + dead + ".1.png", false},
        {".moravio-art." + dead + ".12.png", false},
        {".moravio-art." + own + ".1.png", true}, // this player's own
        {".moravio-art.1.3.png", true},           // a player that runs (init)
        {".moravio-art." + dead + ".1.jpg", true},
        {".moravio-art.x.1.png", true},
        {"moravio-art." + dead + ".1.png", true},
        {"poster.png", true},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(folder.getChildFile(c.name).replaceWithText("picture"));

    const MprisArt art(folder);
    for (const auto& c : cases)
        EXPECT_EQ(c.kept, folder.getChildFile(c.name).existsAsFile()) << c.name;
}
