#pragma once

#include "controls/SecondaryControlComponent.h"
#include "controls/TimeSlider.h"
#include "menu/AppProportionnalComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The bar along the bottom of the player: play/pause, stop, full screen and
// menu buttons, the time slider, the elapsed/total time and the clock with
// the estimated end, and the secondary slider panel with its mode and reset
// buttons. It only draws and lays out; the player window listens to its
// children and acts. Every geometry follows the bar's own height.
// Message thread only.
class ControlComponent : public juce::Component, public AppProportionnalComponent
{
public:
    ControlComponent();
    ~ControlComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // Sets the tooltips and the secondary panel's label anew from the
    // current translation.
    void translateTexts();
    // time and length in ms. Sets the texts; the caller repaints.
    void setTime(long long time, long long length);
    // Shows a position of the media (time and length in ms): the time
    // slider there (left alone when the length is not known), the time texts,
    // repainted. The slider's move reaches no listener: only a user's seeks.
    void showPosition(long long time, long long length);
    void showPausedControls();
    void showPlayingControls();
    void hidePlayingControls();

    TimeSlider& slider() { return *m_slider; }
    juce::DrawableButton& playPauseButton() { return *m_playPauseButton; }
    juce::DrawableButton& stopButton() { return *m_stopButton; }
    juce::DrawableButton& fullscreenButton() { return *m_fullscreenButton; }
    juce::DrawableButton& menuButton() { return *m_menuButton; }
    juce::DrawableButton& sliderModeButton() { return *m_auxilliaryControlButton; }
    juce::DrawableButton& resetButton() { return *m_resetButton; }
    SecondaryControlComponent& secondaryPanel() { return *m_alternateControlComponent; }

    const juce::String& getTimeString() const { return m_timeString; }
    const juce::String& getCurrentTimeString() const { return m_currentTimeString; }
    // The area of the secondary slider panel (also where the clock shows).
    juce::Rectangle<int> secondaryPanelBounds() const { return m_secondaryBounds; }
    bool isShowingPauseImage() const { return m_showingPause; }
    // While the panel is hidden the clock and end time show in its place.
    bool isSecondaryPanelVisible() const;

private:
    std::unique_ptr<juce::Drawable> makeImage(const char* data, int size) const;

    std::unique_ptr<TimeSlider> m_slider;
    std::unique_ptr<juce::DrawableButton> m_playPauseButton;
    std::unique_ptr<juce::DrawableButton> m_stopButton;
    std::unique_ptr<juce::DrawableButton> m_fullscreenButton;
    std::unique_ptr<juce::DrawableButton> m_menuButton;
    std::unique_ptr<juce::DrawableButton> m_auxilliaryControlButton;
    std::unique_ptr<juce::DrawableButton> m_resetButton;
    std::unique_ptr<SecondaryControlComponent> m_alternateControlComponent;

    std::unique_ptr<juce::Drawable> m_playImage;
    std::unique_ptr<juce::Drawable> m_pauseImage;
    std::unique_ptr<juce::Drawable> m_stopImage;
    std::unique_ptr<juce::Drawable> m_menuImage;
    std::unique_ptr<juce::Drawable> m_sliderModeImage;
    std::unique_ptr<juce::Drawable> m_fullscreenImage;
    std::unique_ptr<juce::Drawable> m_resetImage;

    juce::String m_timeString;
    juce::String m_currentTimeString;
    juce::Rectangle<int> m_secondaryBounds;
    bool m_showingPause = false;
};
