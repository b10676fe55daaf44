#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An image-only item of a pop-up menu: a square of the ideal size showing one
// drawable stretched over black. Choosing it closes the menu. The drawable is
// not owned and must outlive the item; null shows black only. The pop-up
// menu owns the item. Message thread only.
class DrawableMenuComponent : public juce::PopupMenu::CustomComponent
{
public:
    DrawableMenuComponent(const juce::Drawable* drawable, int idealSize);

    // Both set to the ideal size, in pixels.
    void getIdealSize(int& idealWidth, int& idealHeight) override;
    void paint(juce::Graphics& g) override;

private:
    const juce::Drawable* m_drawable;
    int m_idealSize;
};
