// The player at rest: CPU seconds the process uses in 20 s with its window
// open and nothing playing, with the X event pump the application runs, on a
// virtual display. Prints seconds; asserts nothing. (For comparison, VLC's
// own players use 0.000 s at rest.)
//
// moravio_idle_bench [--seconds N]
#include "app/Platform.h"
#include "app/VideoComponent.h"
#include "app/WindowEventPump.h"
#include "support/VirtualDisplay.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
juce::JUCEApplicationBase* noApplication()
{
    return nullptr;
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return (double)t.tv_sec + (double)t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
} // namespace

int main(int argc, char** argv)
{
    int seconds = 20;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::max(1, std::atoi(argv[i + 1]));

    // JUCE then installs its X error handlers, as it does for the player.
    juce::JUCEApplicationBase::createInstance = &noApplication;
    moravio::test::VirtualDisplay display;
    moravio::platform::initialiseThreads();
    const juce::File work =
        juce::File::createTempFile("moravio-idle-bench").getNonexistentSibling();
    work.createDirectory();
    work.setAsCurrentWorkingDirectory();
    {
        juce::ScopedJuceInitialiser_GUI juce;
        work.getChildFile("settings.xml")
            .replaceWithText("<PROPERTIES><VALUE name=\"SETTINGS_FULLSCREEN\" val=\"0\"/>"
                             "</PROPERTIES>");
        WindowEventPump pump;
        VideoComponent window;
        // Start-up settles first.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(3000);
        const double before = processCpuSeconds();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(seconds * 1000);
        std::printf("at rest for %d s: %.3f CPU s\n", seconds, processCpuSeconds() - before);
    }
    work.deleteRecursively();
    return 0;
}
