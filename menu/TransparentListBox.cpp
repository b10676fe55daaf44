/*
 * Leaves the list box background unpainted by overriding paint with an empty body.
 */
#include "menu/TransparentListBox.h"

TransparentListBox::TransparentListBox(const juce::String& name, juce::ListBoxModel* listModel)
    : juce::ListBox(name, listModel)
{
}

TransparentListBox::~TransparentListBox() = default;

void TransparentListBox::paint(juce::Graphics&) {}
