#pragma once

#include "menu/AbstractMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What every menu presentation shares: the panel background. The
// presentation derives from it (as a virtual base) and from a JUCE component.
class MenuBase : public AbstractMenu
{
public:
    ~MenuBase() override;

    // Fills asComponent()'s area with a rounded, left-to-right dark gradient
    // panel and outlines it. The corner radius follows the width of the
    // component's parent (none without a parent).
    void paintMenuBackGround(juce::Graphics& g);
};

// Paints one menu row of width x height pixels: the highlight when selected,
// a separator along the top edge for level rows (none for path rows), the
// icon (may be null; centred in a square of the row height, scaled down but
// never up) and the label in white on one line, never squeezed.
void paintMenuItem(juce::Graphics& g, int width, int height, bool isSelected,
                   const juce::String& name, const juce::Drawable* icon, bool isShortcut);
// The width in pixels a row of that height needs to show the label whole:
// the icon's square and margins, then the label at the font paintMenuItem
// draws it with.
int menuItemWidth(const juce::String& name, int height);
// The height of a row's letters (font height, pixels) for a row height: what
// other text meant to be read from as far should not go below.
float menuItemTextHeight(float rowHeight);

// Paints the key highlight over a row of width x height pixels: a thick warm
// white frame around the whole row over a faint white wash, so the row the
// keys would run reads from across a room and never looks like the blue
// selection or a current-choice mark.
void paintMenuKeyHighlight(juce::Graphics& g, int width, int height);
// The same warm white frame, `thickness` pixels wide, just inside `area`:
// the key highlight of anything else the keys move over (the front page's
// tiles).
void paintKeyFrame(juce::Graphics& g, juce::Rectangle<float> area, float thickness);
