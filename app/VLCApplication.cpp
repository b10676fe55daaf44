/*
 * Tells JUCE the application's name and version, and ties the lives of the event pump and the
 * player window to initialise() and shutdown().
 */
#include "VLCApplication.h"

#include "VideoComponent.h"
#include "WindowEventPump.h"

VLCApplication::VLCApplication() = default;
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
    m_window = std::make_unique<VideoComponent>();
}

void VLCApplication::shutdown()
{
    // The window goes before the pump, the reverse of their creation.
    m_window.reset();
    m_eventPump.reset();
}

void VLCApplication::anotherInstanceStarted(const juce::String&) {}
