// The real program, started as a first start does (full screen) with a clip
// to play, on a session bus of the test's own: the desktop's media controls
// (playerctl and dbus-send, as a panel widget or a phone link uses the bus) find it, pause
// and stop it, and close it as Exit does. Judged from the screen and the
// program's exit.
#include "EndToEndSupport.h"
#include "app/VideoComponent.h"
#include "support/PrivateSessionBus.h"

#include <gtest/gtest.h>

namespace
{
using namespace moravio::test::e2e;
using moravio::test::busClient;

// Where a 4:3 clip's picture shows on the full-screen 1280 x 720 display.
const juce::Rectangle<int> picture(300, 60, 400, 180);

class MprisEndToEnd : public ProgramFixture
{
protected:
    juce::String playerctl(const juce::StringArray& arguments)
    {
        juce::StringArray all{"playerctl", "--player=moravio"};
        all.addArray(arguments);
        return busClient(all);
    }
    // Until playerctl reads the status (the program takes its name on the
    // bus as it starts).
    bool statusBecomes(const juce::String& status)
    {
        for (int i = 0; i < 100; ++i, juce::Thread::sleep(100))
            if (playerctl({"status"}) == status)
                return true;
        return false;
    }

    moravio::test::PrivateSessionBus bus;
};
} // namespace

TEST_F(MprisEndToEnd, TheDesktopsControlsPauseStopAndCloseThePlayer)
{
    ASSERT_TRUE(bus.isRunning());
    const juce::File clip = cwd.folder().getChildFile("white.mkv");
    ASSERT_TRUE(juce::File(moravio::test::clipPath("white.mkv")).copyFileTo(clip));
    ASSERT_EQ(startFirstTime({"white.mkv"}).window, juce::Rectangle<int>(0, 0, 1280, 720));
    ASSERT_TRUE(statusBecomes("Playing")) << errors().joinIntoString("\n");
    EXPECT_TRUE(waitFor([](const juce::Image& s)
                        { return share(s, picture, moravio::test::isBright) > 0.9; }));
    EXPECT_EQ(playerctl({"metadata", "xesam:title"}), "white.mkv");

    playerctl({"pause"});
    EXPECT_TRUE(statusBecomes("Paused"));
    // Stop: the front page instead of the picture, as the Stop key gives.
    playerctl({"stop"});
    EXPECT_TRUE(statusBecomes("Stopped"));
    EXPECT_TRUE(waitFor([](const juce::Image& s)
                        { return share(s, picture, moravio::test::isBright) < 0.1; }));
    screenshot("mpris-stopped");

    // Quit closes it as Exit does: the window goes and the program ends well.
    busClient({"dbus-send", "--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.moravio",
               "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Quit"});
    EXPECT_TRUE(app.waitForProcessToFinish(15000));
    EXPECT_EQ(app.getExitCode(), 0u);
    EXPECT_TRUE(playerctl({"-l"}).contains("No players found"));
}
