#include "PulseAudioSink.h"
#include "TestSupport.h"
#include "VirtualDisplay.h"
#if MORAVIO_TEST_ENGINE
#include "engine/VLCWrapper.h"
#endif
#if MORAVIO_TEST_WINDOW
#include "app/WindowEventPump.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>

#include <X11/Xlib.h>

// Every test binary runs its tests on the JUCE message thread (this thread),
// on a virtual display when there is no real one. Built three times (see
// tests/CMakeLists.txt): with MORAVIO_TEST_ENGINE it also sets the engine up
// as the player does, with MORAVIO_TEST_WINDOW it also runs the player's X
// input pump; an area links the one that fits what it tests.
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
    // Before any thread and any engine object: the engine's audio output
    // opens on the sound server the environment names.
    moravio::test::PulseAudioSink::startIfRequested();
    moravio::test::VirtualDisplay display;
    // As the program does first thing: the engine's video threads and
    // JUCE share the X connection.
    XInitThreads();
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
#if MORAVIO_TEST_ENGINE
        // Through EGL, Mesa's software OpenGL (the only GL on a virtual
        // display) now and then crashes while the engine sets up a video
        // output on its own thread; through GLX it does not.
        {
            VLCWrapper engine;
            engine.setConfigOptionString("gl", "glx");
        }
#endif
#if MORAVIO_TEST_WINDOW
        // The player's own safeguard for X input, as the program has it.
        WindowEventPump eventPump;
#endif
        result = RUN_ALL_TESTS();
    }
    return result;
}
