#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VideoSurface;

// The separate native window the engine draws the video into. It lies
// directly behind the main window with the same screen rectangle and paints
// nothing itself, so the engine's drawing is never painted over.
class VLCNativePopupComponent : public juce::Component
{
public:
    VLCNativePopupComponent();
    ~VLCNativePopupComponent() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // Gives it a native window of its own, off the taskbar, of the style
    // the desktop needs (platform::videoWindowStyleFlags), and the surface
    // inside it that the engine draws into. VideoWindowFollower keeps it
    // behind the player.
    void putOnDesktop();
    // The surface's handle in the form the engine takes; null before
    // putOnDesktop().
    void* engineHandle() const;

private:
    std::unique_ptr<VideoSurface> m_surface;
};
