/*
 * Owns the surface the engine draws into and refits it on every resize; until putOnDesktop has run
 * there is none, and a resize skips it.
 */
#include "VLCNativePopupComponent.h"

#include "app/Platform.h"
#include "app/VideoSurface.h"

VLCNativePopupComponent::VLCNativePopupComponent() : juce::Component("vlcPopupComponent") {}

// The surface goes before the native window that holds it.
VLCNativePopupComponent::~VLCNativePopupComponent() = default;

void VLCNativePopupComponent::paint(juce::Graphics&) {}

void VLCNativePopupComponent::resized()
{
    if (m_surface)
        m_surface->fit();
}

void VLCNativePopupComponent::putOnDesktop()
{
    // The native window has to exist first, since the surface is created inside it.
    addToDesktop(moravio::platform::videoWindowStyleFlags());
    m_surface = std::make_unique<VideoSurface>(*this);
}

void* VLCNativePopupComponent::engineHandle() const
{
    return m_surface ? m_surface->engineHandle() : nullptr;
}
