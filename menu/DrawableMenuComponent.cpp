/*
 * Paints one image stretched over a square pop-up item, without keeping its aspect ratio.
 */
#include "menu/DrawableMenuComponent.h"

// The base class's true lets the menu trigger the item itself on a click, so no mouse handling is
// needed here.
DrawableMenuComponent::DrawableMenuComponent(const juce::Drawable* drawable, int idealSize)
    : juce::PopupMenu::CustomComponent(true), m_drawable(drawable), m_idealSize(idealSize)
{
}

void DrawableMenuComponent::getIdealSize(int& idealWidth, int& idealHeight)
{
    idealWidth = m_idealSize;
    idealHeight = m_idealSize;
}

void DrawableMenuComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    if (m_drawable != nullptr)
        m_drawable->drawWithin(g, getLocalBounds().toFloat(),
                               juce::RectanglePlacement::stretchToFit, 1.0f);
}
