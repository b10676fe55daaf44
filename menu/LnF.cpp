/*
 * Replaces JUCE's font lookup with one shared typeface when one is set, and puts a grey band
 * behind linear sliders; the rest stays with LookAndFeel_V1.
 */
#include "menu/LnF.h"

void LnF::setTypeface(juce::Typeface::Ptr typeface)
{
    if (typeface == m_typeface)
        return;
    m_typeface = typeface;
    // Cleared after the new typeface is stored, so that later lookups find it.
    juce::Typeface::clearTypefaceCache();
}

juce::Typeface::Ptr LnF::getTypefaceForFont(const juce::Font& font)
{
    if (m_typeface != nullptr)
        return m_typeface;
    return juce::LookAndFeel_V1::getTypefaceForFont(font);
}

void LnF::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                           juce::Slider& slider)
{
    // Filled first, because the base class paints over it.
    g.setColour(juce::Colours::grey);
    g.fillRect(x, y, width, height);
    juce::LookAndFeel_V1::drawLinearSlider(g, x, y, width, height, sliderPos, minSliderPos,
                                           maxSliderPos, style, slider);
}
