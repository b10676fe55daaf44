#pragma once

#include "app/Platform.h"
#include "app/VideoComponent.h"
#include "app/WindowEventPump.h"
#include "menus/PlayerMenus.h"
#include "support/VirtualDisplay.h"

#include <memory>

// The player window of the core library as a benchmark opens it: on the
// process's display, or on a virtual display of its own when the process has
// none; windowed; with its menus, as the program gives them; with the X event pump the application runs; in a scratch
// working folder (settings, resume records, front-page cache) that goes with
// the object. JUCE is set up as in the player, so that its X error handlers
// are installed. One per process, created and destroyed on the main thread,
// which is then JUCE's message thread.
class BenchWindow
{
public:
    BenchWindow()
    {
        m_pump = std::make_unique<WindowEventPump>();
        m_window = std::make_unique<VideoComponent>();
        m_menus = &moravio::menus::PlayerMenus::attachTo(*m_window);
    }

    ~BenchWindow()
    {
        m_window.reset();
        m_pump.reset();
        m_juce.reset();
        m_work.deleteRecursively();
    }

    VideoComponent& window() { return *m_window; }
    moravio::menus::PlayerMenus& menus() { return *m_menus; }

    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

private:
    static juce::JUCEApplicationBase* noApplication() { return nullptr; }

    // Runs before the display and JUCE exist.
    static bool prepareProcess()
    {
        juce::JUCEApplicationBase::createInstance = &noApplication;
        return true;
    }

    static juce::File makeWorkFolder()
    {
        moravio::platform::initialiseThreads();
        const juce::File work = juce::File::createTempFile("moravio-bench").getNonexistentSibling();
        work.createDirectory();
        work.setAsCurrentWorkingDirectory();
        return work;
    }

    static std::unique_ptr<juce::ScopedJuceInitialiser_GUI> startJuce(const juce::File& work)
    {
        auto juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        work.getChildFile("settings.xml")
            .replaceWithText("<PROPERTIES><VALUE name=\"SETTINGS_FULLSCREEN\" val=\"0\"/>"
                             "</PROPERTIES>");
        return juce;
    }

    // Members in the order they are set up.
    bool m_prepared = prepareProcess();
    moravio::test::VirtualDisplay m_display;
    juce::File m_work = makeWorkFolder();
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> m_juce = startJuce(m_work);
    std::unique_ptr<WindowEventPump> m_pump;
    std::unique_ptr<VideoComponent> m_window;
    moravio::menus::PlayerMenus* m_menus = nullptr; // owned by the window
};
