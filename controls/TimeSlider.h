#pragma once

#include "menu/AppProportionnalComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The playback position slider, 0 to 10000 ten-thousandths of the media
// length, with a read-out of the time under the pointer. Message thread.
class TimeSlider : public juce::Slider, public AppProportionnalComponent
{
public:
    TimeSlider();
    void paint(juce::Graphics& g) override;

    // x in slider coordinates; time in ms.
    void setMouseOverTime(int x, long long time);
    void resetMouseOverTime();

    const juce::String& getMouseOverText() const { return m_mouseOverTime; }
    int getMouseOverX() const { return m_mouseOverTimeStringPos; }

    // Where the hover text goes for the current x: right of the cursor, or
    // left of it (right-aligned) when it does not fit. Empty when x <= 0.
    juce::Rectangle<int> hoverTextBounds(int textWidth) const;

private:
    juce::String m_mouseOverTime;
    int m_mouseOverTimeStringPos = -1;
};
