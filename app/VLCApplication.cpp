#include "VLCApplication.h"

#include "CommandLineMedia.h"
#include "MprisBridge.h"
#include "QuitSignals.h"
#include "VideoComponent.h"
#include "WindowEventPump.h"

#include <filesystem>
#include <iostream>

VLCApplication::VLCApplication(WindowSetUp setUpWindow) : m_setUpWindow(std::move(setUpWindow)) {}
VLCApplication::~VLCApplication() = default;

const juce::String VLCApplication::getApplicationName()
{
    return "Moravio";
}

const juce::String VLCApplication::getApplicationVersion()
{
    return "1.0.0";
}

bool VLCApplication::moreThanOneInstanceAllowed()
{
    return true;
}

void VLCApplication::initialise(const juce::String&)
{
    m_eventPump = std::make_unique<WindowEventPump>();
    // A logout or shutdown closes the player as Exit does.
    m_quitSignals = std::make_unique<QuitSignals>([this] { systemRequestedQuit(); });
    m_window = std::make_unique<VideoComponent>();
    if (m_setUpWindow)
        m_setUpWindow(*m_window);
    m_mpris = std::make_unique<MprisBridge>(*m_window);
    // The arguments one by one (the one string JUCE passes loses where
    // quoted arguments begin and end). Without any, the player starts as it
    // always does; what it cannot play is said and left out.
    std::error_code error;
    const CommandLineMedia media(getCommandLineParameterArray(),
                                 std::filesystem::current_path(error).string());
    for (const auto& refusal : media.refusals())
        std::cerr << "Moravio: " << refusal << "\n";
    m_window->playAsChosen(media.locations());
}

void VLCApplication::shutdown()
{
    m_mpris.reset();
    m_window.reset();
    m_eventPump.reset();
    m_quitSignals.reset();
}

void VLCApplication::anotherInstanceStarted(const juce::String&) {}
