/*
 * Places and draws a brief text note whose measures scale with the text height, then takes it down
 * by timer. Showing it stores the text and height that painting reads later, sizes the component
 * around them and starts the countdown. It must already have a parent, whose width caps its own.
 */
#include "KeyNote.h"

namespace
{
// Of the text height: the plate's margin around the text, its corners, and
// the note's distance from the parent's left and top edges.
const float margin = 0.4f;
const float corner = 0.3f;
const float leftOffset = 1.f;
const float topOffset = 2.f;
const juce::Colour plate = juce::Colours::black.withAlpha(0.7f);

juce::Font noteFont(float height)
{
    return juce::Font(height, juce::Font::bold);
}
} // namespace

KeyNote::KeyNote()
{
    setInterceptsMouseClicks(false, false);
    setOpaque(false);
}

void KeyNote::show(const juce::String& text, float textHeight)
{
    auto* parent = getParentComponent();
    // A refused call leaves a note already showing, and its countdown, as they are.
    if (text.isEmpty() || parent == nullptr || textHeight <= 0.f)
        return;
    m_text = text;
    m_textHeight = textHeight;
    const float pad = margin * textHeight;
    const int width =
        juce::jmin(parent->getWidth(),
                   (int)std::ceil(noteFont(textHeight).getStringWidthFloat(text) + 2.f * pad));
    // At text height 20, pad is 8, so the note sits at (20, 40) and is 36 tall.
    setBounds((int)(leftOffset * textHeight), (int)(topOffset * textHeight), width,
              (int)std::ceil(textHeight + 2.f * pad));
    setVisible(true);
    toFront(false);
    repaint();
    startTimer(shownMs);
}

void KeyNote::paint(juce::Graphics& g)
{
    g.setColour(plate);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), corner * m_textHeight);
    g.setColour(juce::Colours::white);
    g.setFont(noteFont(m_textHeight));
    g.drawFittedText(m_text, getLocalBounds(), juce::Justification::centred, 1, 1.f);
}

void KeyNote::timerCallback()
{
    // JUCE timers repeat until stopped.
    stopTimer();
    setVisible(false);
}
