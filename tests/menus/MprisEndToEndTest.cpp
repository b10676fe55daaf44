// The real program, started as a first start does (full screen) with a clip
// to play, on a session bus of the test's own: the desktop's media controls
// (playerctl and dbus-send, as a panel widget or a phone link uses the bus) find it, raise
// it over another window, pause and stop it, and close it as Exit does. Judged from the screen and
// the program's exit.
#include "EndToEndSupport.h"
#include "app/VideoComponent.h"
#include "support/OtherProgramWindow.h"
#include "support/PrivateSessionBus.h"

#include <gtest/gtest.h>

namespace
{
using namespace moravio::test::e2e;
using moravio::test::busClient;

// Where a 4:3 clip's picture shows on the full-screen 1280 x 720 display.
const juce::Rectangle<int> picture(300, 60, 400, 180);

bool isBlue(juce::Colour c)
{
    return c.getBlue() > 150 && c.getRed() < 90 && c.getGreen() < 90;
}

class MprisEndToEnd : public ProgramFixture
{
protected:
    juce::String playerctl(const juce::StringArray& arguments)
    {
        juce::StringArray all{"playerctl", "--player=moravio"};
        all.addArray(arguments);
        return busClient(all);
    }
    juce::String playerCall(const juce::String& method)
    {
        return busClient({"dbus-send", "--session", "--print-reply",
                          "--dest=org.mpris.MediaPlayer2.moravio", "/org/mpris/MediaPlayer2",
                          method});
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
    const juce::File clip = cwd.folder().getChildFile("blue.mkv");
    ASSERT_TRUE(juce::File(moravio::test::clipPath("keys-blue.mkv")).copyFileTo(clip));
    ASSERT_EQ(startFirstTime({"blue.mkv"}).window, juce::Rectangle<int>(0, 0, 1280, 720));
    ASSERT_TRUE(statusBecomes("Playing")) << errors().joinIntoString("\n");
    EXPECT_TRUE(waitFor([](const juce::Image& s) { return share(s, picture, isBlue) > 0.9; }));
    EXPECT_EQ(playerctl({"metadata", "xesam:title"}), "blue.mkv");

    // Another program's window over the film; Raise brings the film back.
    // (xfwm4 keeps a full-screen window above the others: nothing covers it
    // there, and nothing is to be raised.)
    {
        // The other window is this process's: the loop runs while the
        // screen is read.
        moravio::test::OtherProgramWindow other(picture.expanded(40));
        const bool covered = moravio::test::pumpUntil(
            [&] { return share(screenshot(), picture, isBlue) < 0.1; }, 5000);
        if (covered)
        {
            playerCall("org.mpris.MediaPlayer2.Raise");
            EXPECT_TRUE(moravio::test::pumpUntil(
                [&] { return share(screenshot(), picture, isBlue) > 0.9; }, 15000))
                << "Raise did not bring the film over the other window";
            screenshot("mpris-raised");
        }
    }

    playerctl({"pause"});
    EXPECT_TRUE(statusBecomes("Paused"));
    // Stop: the front page instead of the picture, as the Stop key gives.
    playerctl({"stop"});
    EXPECT_TRUE(statusBecomes("Stopped"));
    EXPECT_TRUE(waitFor([](const juce::Image& s) { return share(s, picture, isBlue) < 0.1; }));
    screenshot("mpris-stopped");

    // Quit closes it as Exit does: the window goes and the program ends well.
    playerCall("org.mpris.MediaPlayer2.Quit");
    EXPECT_TRUE(app.waitForProcessToFinish(15000));
    EXPECT_EQ(app.getExitCode(), 0u);
    EXPECT_TRUE(playerctl({"-l"}).contains("No players found"));
}
