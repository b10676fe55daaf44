/*
 * Paints the position bar and, while a hover position is set, a vertical line there with the time
 * beside it. The setters store position and text and ask for a repaint; paint measures the text
 * and lets hoverTextBounds pick the side.
 */
#include "TimeSlider.h"

#include "controls/TimeFormat.h"

TimeSlider::TimeSlider() : juce::Slider("Time slider")
{
    setRange(0, 10000, 0);
    setSliderStyle(juce::Slider::LinearBar);
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    setAlpha(1.f);
    setOpaque(true);
}

void TimeSlider::setMouseOverTime(int x, long long time)
{
    m_mouseOverTimeStringPos = x;
    m_mouseOverTime = toString(time);
    repaint();
}

void TimeSlider::resetMouseOverTime()
{
    m_mouseOverTime = {};
    m_mouseOverTimeStringPos = -1;
    repaint();
}

juce::Rectangle<int> TimeSlider::hoverTextBounds(int textWidth) const
{
    const int x = m_mouseOverTimeStringPos;
    // Position 0 counts as no hover, just like the -1 set by resetMouseOverTime.
    if (x <= 0)
        return {};
    const int tx = x + 3;
    // In a slider 200 wide with text 40 wide, x 150 puts the text from 153 on; at x 170 it would
    // end at 213, so it gets the area from 0 to 167.
    if (textWidth + tx > getWidth())
        return {0, 0, x - 3, getHeight()};
    return {tx, 0, getWidth() - tx, getHeight()};
}

void TimeSlider::paint(juce::Graphics& g)
{
    juce::Slider::paint(g);
    const int x = m_mouseOverTimeStringPos;
    if (x <= 0)
        return;
    juce::Font font = g.getCurrentFont();
    font.setHeight(getFontHeight());
    font.setTypefaceName("Times New Roman");
    font.setStyleFlags(juce::Font::plain);
    g.setFont(font);
    g.setColour(juce::Colours::black);

    const int textWidth = font.getStringWidth(m_mouseOverTime);
    const auto bounds = hoverTextBounds(textWidth);
    // The area right of the cursor starts at 4 or more, so a left edge of 0 identifies the other
    // side.
    const bool leftOfCursor = bounds.getX() == 0;
    g.drawFittedText(m_mouseOverTime, bounds,
                     leftOfCursor ? juce::Justification::centredRight
                                  : juce::Justification::centredLeft,
                     1, 1.f);
    g.drawLine((float)x, 0.f, (float)x, (float)getHeight(), 2.f);
}
