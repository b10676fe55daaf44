#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class SecondaryControlComponent;

// The slider panel's adjust mode, in which the keys alone change what the
// panel shows: Up and Down move to the previous or next slider of a group
// (the picture adjustments, say, each shown on the panel by a function),
// Left and Right move the value by the key step of its range (KeyStep.h),
// and Return, Backspace or Escape end the mode.
//
// Message thread only; owned by the panel it drives.
class SliderPanelKeys
{
public:
    // Shows one slider of the group on the panel (SecondaryControlComponent::show).
    using Slider = std::function<void()>;

    explicit SliderPanelKeys(SecondaryControlComponent& panel);

    // Shows sliders[current] and starts the mode over the group; nothing
    // for an empty group (current is kept within it).
    void begin(std::vector<Slider> sliders, int current);
    // Ends the mode; `onEnd` runs when it was on.
    void end();
    bool isActive() const { return m_active; }
    // The panel shows another use: the mode ends unless the group itself
    // showed it.
    void panelShown();

    // A key of the mode (true when taken). Keys with Alt, Ctrl or Command,
    // and every key while the mode is off, are left.
    bool keyPressed(const juce::KeyPress& key);

    // Runs once the mode has ended (where the keys should go back to).
    std::function<void()> onEnd;

private:
    void showCurrent();

    SecondaryControlComponent& m_panel;
    std::vector<Slider> m_sliders;
    int m_current = 0;
    bool m_active = false;
    bool m_switching = false; // a slider of the group is being shown
};
