#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program's look and feel: JUCE's old-school look with one typeface for
// every text, and every linear slider drawn on a grey band.
//
// Fonts are resolved through the default look and feel and then cached by
// JUCE under their name and style: whoever installs or removes an LnF as the
// default must call juce::Typeface::clearTypefaceCache() afterwards, or
// fonts already looked up keep their old typeface. Message thread only.
class LnF : public juce::LookAndFeel_V1
{
public:
    // The typeface for all text; null goes back to each font's own typeface.
    // Clears JUCE's typeface cache when the typeface changes.
    void setTypeface(juce::Typeface::Ptr typeface);

    // The typeface set here for every font, whatever its name or style;
    // otherwise the font's own typeface.
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    // Fills the slider's rectangle with grey, then draws the standard linear
    // slider over it.
    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                          juce::Slider& slider) override;

private:
    juce::Typeface::Ptr m_typeface;
};
