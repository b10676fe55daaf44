/*
 * Replaces the list box's background painting with an empty paint method.
 */
#include "menu/TransparentListBox.h"

TransparentListBox::TransparentListBox(const juce::String& name, juce::ListBoxModel* model)
    : juce::ListBox(name, model)
{
}

TransparentListBox::~TransparentListBox() = default;

void TransparentListBox::paint(juce::Graphics&) {}
