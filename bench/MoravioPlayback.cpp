#include "MoravioPlayback.h"

#include "app/Platform.h"
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
juce::JUCEApplicationBase* noApplication()
{
    return nullptr;
}

// A pointer movement reported over `component` (the window itself or one of
// its children), as the toolkit delivers it to the window.
juce::MouseEvent pointerOver(juce::Component& component)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> pos(5.f, 5.f);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(source, pos, {}, 0.f, 0.f, 0.f, 0.f, 0.f, &component, &component, now,
                            pos, now, 0, false);
}
} // namespace

MoravioPlayback::MoravioPlayback(std::string clip, bool barShown, double timeoutSeconds)
    : m_clip(std::move(clip)), m_barShown(barShown), m_timeoutSeconds(timeoutSeconds)
{
}

namespace
{
// CPU seconds (user + system) this process's main thread, the message
// thread, has used: fields 14 and 15 of its /proc stat line, in clock ticks.
double messageThreadCpuSeconds()
{
    std::ifstream stat("/proc/self/task/" + std::to_string(getpid()) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return 0.;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    double ticks = 0.;
    // After the name: state is field 3, so utime and stime are the 12th and
    // 13th fields from here.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::atof(field.c_str());
    return ticks / (double)sysconf(_SC_CLK_TCK);
}
} // namespace

int MoravioPlayback::run()
{
    moravio::platform::initialiseThreads();
    // JUCE then installs its X error handlers, as for the player itself.
    juce::JUCEApplicationBase::createInstance = &noApplication;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // The player keeps its settings in the working folder: start from none
    // (full screen, volume 100).
    const juce::File folder = juce::File::createTempFile("moravio-bench");
    folder.createDirectory();
    folder.setAsCurrentWorkingDirectory();

    int result = 3;
    int samples = 0;
    int barSamples = 0;
    {
        auto window = std::make_unique<VideoComponent>();
        auto& bar = *window->getControlComponent();
        window->appendAndPlay(m_clip);
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + m_timeoutSeconds * 1000.;
        bool started = false;
        double lastPointer = 0.;
        while (juce::Time::getMillisecondCounterHiRes() < deadline)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
            auto& vlc = *window->getVlc();
            const double now = juce::Time::getMillisecondCounterHiRes();
            if (vlc.isPlaying())
            {
                // With the pointer over the bar nothing hides; without input
                // the bar hides after a second.
                if (m_barShown && now - lastPointer > 500.)
                {
                    window->mouseMove(pointerOver(bar));
                    lastPointer = now;
                }
                started = true;
                ++samples;
                barSamples += bar.isVisible() ? 1 : 0;
            }
            if (started && vlc.isEnded())
            {
                result = 0;
                break;
            }
        }
        if (started && result != 0)
            result = 2;
    }
    std::printf("control bar on screen in %d of %d samples\n", barSamples, samples);
    std::printf("message thread CPU: %.3f s\n", messageThreadCpuSeconds());
    juce::File::getSpecialLocation(juce::File::tempDirectory).setAsCurrentWorkingDirectory();
    folder.deleteRecursively();
    return result;
}
