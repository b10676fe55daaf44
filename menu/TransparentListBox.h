#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A list box that paints no background of its own, so the menu panel shows
// through between and behind its rows.
class TransparentListBox : public virtual juce::ListBox
{
public:
    TransparentListBox(const juce::String& name, juce::ListBoxModel* listModel);
    ~TransparentListBox() override;

    void paint(juce::Graphics& g) override;
};
