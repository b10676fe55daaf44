#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The separate native window the engine draws the video into. It lies
// directly behind the main window with the same screen rectangle and paints
// nothing itself, so the engine's drawing is never painted over.
class VLCNativePopupComponent : public juce::Component
{
public:
    VLCNativePopupComponent();
    void paint(juce::Graphics& g) override;
};
