#include "TestSupport.h"
#include "VirtualDisplay.h"
#include "app/Platform.h"
#include "app/WindowEventPump.h"
#include "engine/VLCWrapper.h"
#include "engine/VlcObjects.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary runs its tests on the JUCE message thread (this thread),
// on a virtual display when there is no real one.
namespace
{
juce::JUCEApplicationBase* noApplication()
{
    return nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    // Makes JUCE treat the tests as the standalone program they stand in
    // for: it then installs its X error handlers, as it does for the player.
    juce::JUCEApplicationBase::createInstance = &noApplication;
    testing::InitGoogleTest(&argc, argv);
    // The engine logs every missing sound device and bus; tests need none of it.
    setenv("VLC_VERBOSE", "-1", 0);
    // The player picks its language from the locale; tests expect English
    // unless they set a locale of their own.
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "C", 1);
    // Without a session bus libdbus forks a bus launcher from a threaded
    // process, which deadlocks under the sanitizers; the tests need no bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    setenv("XDG_RUNTIME_DIR",
           juce::File::getSpecialLocation(juce::File::tempDirectory).getFullPathName().toRawUTF8(),
           0);
    moravio::test::VirtualDisplay display;
    moravio::platform::initialiseThreads();
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        // Through EGL, Mesa's software OpenGL (the only GL on a virtual
        // display) now and then crashes while the engine sets up a video
        // output on its own thread; through GLX it does not.
        {
            VLCWrapper engine;
            config_PutPsz(engineObjectOf(engine.player()), "gl", "glx");
        }
        // The player's own safeguard for X input, as the program has it.
        WindowEventPump eventPump;
        result = RUN_ALL_TESTS();
    }
    return result;
}
