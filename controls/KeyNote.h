#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A short note over the picture of what a key did ("Muted", "+10 s → 0:26"):
// white text on a dark rounded plate near the parent's top left corner,
// tall enough to be read from across a room. It hides itself after
// `shownMs`; a new note replaces the one showing and starts the time again.
// Clicks go through it. Message thread only.
class KeyNote : public juce::Component, private juce::Timer
{
public:
    static constexpr int shownMs = 2000;

    KeyNote();

    // Shows the text with letters textHeight pixels tall; nothing for an
    // empty text or without a parent.
    void show(const juce::String& text, float textHeight);
    const juce::String& text() const { return m_text; }

    void paint(juce::Graphics& g) override;

private:
    void timerCallback() override;

    juce::String m_text;
    float m_textHeight = 0.f;
};
