#pragma once

#include "controls/SliderWithInnerLabel.h"

#include <boost/function.hpp>

// A labelled slider that hands every change of its value to one action: user
// drags at once, asynchronous changes when JUCE delivers them. The action is
// read at delivery time, so replacing it also redirects changes still
// pending. Message thread only.
class ActionSlider : public SliderWithInnerLabel,
                     public juce::Slider::Listener,
                     private juce::AsyncUpdater
{
public:
    // Called with the slider value, in the unit of the setting shown.
    using Action = boost::function<void(double)>;

    explicit ActionSlider(const juce::String& name = {});
    ~ActionSlider() override;

    // An empty action is replaced by the do-nothing action.
    void setAction(Action action);
    void clearAction() { setAction({}); }

    // Hands the current value to the action later, on the message thread,
    // as a change notification would: for a value that moved without one
    // (a range change keeps the value inside the range silently).
    void sendValueLater();

    // juce::Slider::Listener: calls the action with the current value.
    void sliderValueChanged(juce::Slider* slider) override;

private:
    void handleAsyncUpdate() override;

    Action m_action;
};
