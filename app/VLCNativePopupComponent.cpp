/*
 * A named component whose empty paint() leaves its area undrawn.
 */
#include "VLCNativePopupComponent.h"

VLCNativePopupComponent::VLCNativePopupComponent() : juce::Component("vlcPopupComponent") {}

void VLCNativePopupComponent::paint(juce::Graphics&) {}
