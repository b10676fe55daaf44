#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A bar slider that prints its own label and value inside itself: the label
// format filled with the current value by printf rules (see LabelFormat.h),
// black, as tall as the slider, centred over it. Message thread only.
class SliderWithInnerLabel : public juce::Slider
{
public:
    explicit SliderWithInnerLabel(const juce::String& name = {});

    // A format that printf cannot safely fill with one double is shown as it
    // stands (with one line on std::cerr).
    void setLabelFormat(const juce::String& format);
    // The text paint draws for the current value.
    juce::String getLabelText() const;

    void paint(juce::Graphics& g) override;

private:
    juce::String m_labelFormat;
};
