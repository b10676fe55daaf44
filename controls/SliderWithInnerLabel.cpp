/*
 * Draws a bar slider with its formatted value on top. The text is rebuilt from the stored format
 * at each paint, so it follows the value without being stored itself.
 */
#include "SliderWithInnerLabel.h"

#include "controls/LabelFormat.h"

#include <iostream>

SliderWithInnerLabel::SliderWithInnerLabel(const juce::String& name) : juce::Slider(name)
{
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    setSliderStyle(juce::Slider::LinearBar);
    setAlpha(1.f);
    setOpaque(true);
}

void SliderWithInnerLabel::setLabelFormat(const juce::String& format)
{
    // Setting the same unusable format again does not repeat the message.
    if (format != m_labelFormat && !isDoubleLabelFormat(format))
        std::cerr << "Moravio: slider label \"" << format
                  << "\" is not a format for one number; shown as it stands\n";
    m_labelFormat = format;
    repaint();
}

juce::String SliderWithInnerLabel::getLabelText() const
{
    return formatLabel(m_labelFormat, getValue());
}

void SliderWithInnerLabel::paint(juce::Graphics& g)
{
    // The bar goes first, or it would cover the label.
    juce::Slider::paint(g);
    juce::Font font = g.getCurrentFont();
    font.setHeight((float)getHeight());
    font.setStyleFlags(juce::Font::plain);
    g.setFont(font);
    g.setColour(juce::Colours::black);
    g.drawFittedText(getLabelText(), getLocalBounds(), juce::Justification::centred, 1, 1.f);
}
