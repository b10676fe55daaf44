#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MprisBridge;
class QuitSignals;
class VideoComponent;
class WindowEventPump;

// The application object: creates the one player window when JUCE starts and
// deletes it when JUCE shuts down. Several players may run at once. The
// files and addresses given on the command line (CommandLineMedia) are
// played as if chosen in the menu, the first one at once. SIGTERM and SIGHUP
// close it as Exit does (QuitSignals). The desktop's media controls reach it
// over the session bus (MprisBridge).
class VLCApplication : public juce::JUCEApplication
{
public:
    // Completes a new window before anything plays in it (the program gives
    // it its menus).
    using WindowSetUp = std::function<void(VideoComponent& window)>;

    explicit VLCApplication(WindowSetUp setUpWindow);
    ~VLCApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String& commandLine) override;

private:
    WindowSetUp m_setUpWindow;
    std::unique_ptr<WindowEventPump> m_eventPump;
    std::unique_ptr<VideoComponent> m_window;
    std::unique_ptr<QuitSignals> m_quitSignals;
    std::unique_ptr<MprisBridge> m_mpris; // ends before the window
};
