#pragma once

#include "controls/ActionSlider.h"
#include "controls/SliderPanelKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The thin panel of the control bar through which the player adjusts one
// continuous setting at a time (volume, speed, picture, delays, subtitle
// position). Each use gives a label format, a value, a range with a step, a
// reset value and the action that receives every change; an optional shift
// step adds two arrow buttons that move the range, so that a narrow range
// with a fine step can still reach far values. The panel itself paints
// nothing but, in adjust mode (SliderPanelKeys), the key frame around its
// slider; in that mode it takes the keyboard focus. Message thread only.
class SecondaryControlComponent : public juce::Component, public juce::Button::Listener
{
public:
    using Action = ActionSlider::Action;

    SecondaryControlComponent();
    ~SecondaryControlComponent() override;

    // Replaces the previous use and makes the panel visible. The label is the
    // English format, shown through juce::translate. The value is set
    // with an asynchronous notification: when it differs from the slider's
    // value, action runs once with it after show returns. With a shift step,
    // a value outside [minimum, maximum] moves the range by whole steps to
    // hold it. shiftStep 0 means no arrows; resetValue must then lie inside
    // [minimum, maximum].
    void show(const juce::String& label, Action action, double value, double resetValue,
              double minimum, double maximum, double interval, double shiftStep);
    // Shows the current use's label in the current language.
    void translateLabel();
    // Sets the reset value (asynchronous notification), first shifting the
    // range by whole shift steps when the reset value lies outside it.
    void reset();
    // Detaches the action, so that changes still pending reach nothing, and
    // hides the panel (ending adjust mode). The use is kept for reset().
    void disableAndHide();

    // Adjust mode over a group of sliders (SliderPanelKeys::begin): shows
    // sliders[current], frames it and takes the keyboard focus. The mode
    // ends with Return, Backspace or Escape, when another use is shown from
    // outside the group, when the panel hides, and when a click gives the
    // focus to another component; onAdjustEnd then runs.
    void adjust(std::vector<SliderPanelKeys::Slider> sliders, int current);
    bool isAdjusting() const { return m_keys.isActive(); }
    void endAdjusting() { m_keys.end(); }
    std::function<void()>& onAdjustEnd() { return m_keys.onEnd; }
    // Runs after each key adjust mode took (the window keeps its controls up).
    std::function<void()>& onAdjustKey() { return m_onAdjustKey; }
    // Moves the value by whole key steps (KeyStep.h) with an asynchronous
    // notification; with a shift step the range moves by whole shift steps
    // to hold a value past its ends, without one the value stops there.
    void stepValue(int steps);

    bool keyPressed(const juce::KeyPress& key) override;
    void focusLost(FocusChangeType cause) override;
    void visibilityChanged() override;
    void paintOverChildren(juce::Graphics& g) override;

    // The arrow buttons: move the range by one shift step, keeping the
    // interval, and keep the value inside it.
    void buttonClicked(juce::Button* button) override;
    void resized() override;

    ActionSlider& slider() { return *m_slider; }
    juce::DrawableButton& leftButton() { return *m_leftButton; }
    juce::DrawableButton& rightButton() { return *m_rightButton; }
    double getResetValue() const { return m_resetValue; }

private:
    // Moves the range by delta, keeping the interval, then sets target with
    // an asynchronous notification; the action also hears of a value the
    // range change alone moved.
    void shiftRangeAndSet(double delta, double target);

    std::unique_ptr<ActionSlider> m_slider;
    std::unique_ptr<juce::DrawableButton> m_leftButton;
    std::unique_ptr<juce::DrawableButton> m_rightButton;
    std::unique_ptr<juce::Drawable> m_leftImage;
    std::unique_ptr<juce::Drawable> m_rightImage;
    juce::String m_label;     // the current use's label, untranslated
    double m_shiftStep = 0.;  // in the unit of the setting; 0: no arrows
    double m_resetValue = 0.; // in the unit of the setting
    SliderPanelKeys m_keys{*this};
    std::function<void()> m_onAdjustKey;
};
