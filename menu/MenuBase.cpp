/*
 * Draws the panel behind a menu and its rows, and measures how wide a row must be. Row geometry is
 * derived from the row height, so icon, label and highlight scale together. Painting and measuring
 * share one font and one label offset; if only one side changed, a width measured as enough could
 * cut the label. The key highlight is a separate pass, meant to go over a row that is already
 * painted.
 */
#include "menu/MenuBase.h"

#include <cmath>

namespace
{
const float highlightShade = 0.4f;
const float panelAlpha = 0.75f;
// The product is 0.00625, so a parent 1600 pixels wide gives a radius of 10.
const float cornerRadiusFactor = 0.025f * 0.25f; // of the parent's width
const juce::Colour keyHighlightFrame(0xfffff0a0);
const float keyHighlightWashAlpha = 0.18f;
const float keyHighlightThickness = 0.1f; // of the row height
} // namespace

MenuBase::~MenuBase() = default;

void MenuBase::paintMenuBackGround(juce::Graphics& g)
{
    const juce::Component* component = asComponent();
    const float w = (float)component->getWidth();
    const float h = (float)component->getHeight();
    const auto* parent = component->getParentComponent();
    const float r = parent != nullptr ? (float)parent->getWidth() * cornerRadiusFactor : 0.f;

    g.setGradientFill(
        juce::ColourGradient(juce::Colours::darkgrey.darker(highlightShade).withAlpha(panelAlpha),
                             0.f, h / 2.f, juce::Colours::black, w, h / 2.f, false));
    g.fillRoundedRectangle(0.f, 0.f, w, h, r);

    g.setGradientFill(juce::ColourGradient(juce::Colours::grey.withAlpha(panelAlpha), 0.f, h / 2.f,
                                           juce::Colours::black, w, h / 2.f, false));
    g.drawRoundedRectangle(0.f, 0.f, w, h, r, 2.f);
}

namespace
{
juce::Font menuItemFont(float rowHeight)
{
    return juce::Font("Times New Roman", menuItemTextHeight(rowHeight), juce::Font::plain);
}

// Where a row's label starts: after the icon's square and its margins.
int menuItemTextX(int height)
{
    // Each margin is cut to whole pixels before doubling: height 40 gives 40 + 2 * 10 = 60, height
    // 30 gives 30 + 2 * 7 = 44.
    return height + 2 * (int)(0.25f * (float)height);
}
} // namespace

float menuItemTextHeight(float rowHeight)
{
    return 1.1f * rowHeight;
}

int menuItemWidth(const juce::String& name, int height)
{
    const float margin = 0.25f * (float)height;
    // Rounded up so that a fraction of a pixel does not cut the label: at height 40, a label 100.3
    // wide needs 60 + ceil(110.3) = 171.
    return menuItemTextX(height) +
           (int)std::ceil(menuItemFont((float)height).getStringWidthFloat(name) + margin);
}

void paintMenuItem(juce::Graphics& g, int width, int height, bool isSelected,
                   const juce::String& name, const juce::Drawable* icon, bool isShortcut)
{
    const float w = (float)width;
    const float h = (float)height;
    // At height 40 the bar starts at x = 50, ten pixels before the label, and spans y = 5 to 35.
    const juce::Rectangle<float> highlight(1.25f * h, 0.125f * h, w - 1.25f * h, 0.75f * h);

    if (isSelected)
    {
        g.setGradientFill(juce::ColourGradient(juce::Colours::blue.darker(highlightShade),
                                               highlight.getX(), 0.f, juce::Colours::black, w, 0.f,
                                               false));
        g.fillRect(highlight);
        g.setGradientFill(juce::ColourGradient(juce::Colours::blue.brighter(highlightShade),
                                               highlight.getX(), 0.f, juce::Colours::black, w, 0.f,
                                               false));
        g.drawRect(highlight, 1.f);
    }

    if (!isShortcut)
    {
        // The gradient is radial, so the separator is brightest at the middle of the highlight
        // area and fades out towards both of its ends, although the line itself starts at 0.
        g.setGradientFill(juce::ColourGradient(juce::Colours::lightgrey, highlight.getCentreX(),
                                               0.f, juce::Colours::transparentBlack, w, 0.f, true));
        g.drawLine(0.f, 0.f, w, 0.f, 2.f);
    }

    g.setColour(juce::Colours::black);
    if (icon != nullptr)
        icon->drawWithin(
            g, juce::Rectangle<float>(0.25f * h, 0.f, h, h),
            juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.f);

    g.setFont(menuItemFont(h));
    g.setColour(juce::Colours::white);
    const int textX = menuItemTextX(height);
    g.drawFittedText(name, textX, 0, width - textX, height, juce::Justification::centredLeft, 1,
                     1.f);
}

void paintMenuKeyHighlight(juce::Graphics& g, int width, int height)
{
    const float h = (float)height;
    // Rows lower than 20 pixels keep a frame of 2 pixels; a row of 40 gets 4.
    const float thickness = juce::jmax(2.f, keyHighlightThickness * h);
    const auto frame = juce::Rectangle<float>(0.f, 0.f, (float)width, h).reduced(thickness / 2.f);
    g.setColour(juce::Colours::white.withAlpha(keyHighlightWashAlpha));
    g.fillRoundedRectangle(frame, thickness);
    paintKeyFrame(g, {0.f, 0.f, (float)width, h}, thickness);
}

void paintKeyFrame(juce::Graphics& g, juce::Rectangle<float> area, float thickness)
{
    g.setColour(keyHighlightFrame);
    // A stroke is centred on its path, so the path moves in by half the thickness to keep the
    // whole stroke inside the area.
    g.drawRoundedRectangle(area.reduced(thickness / 2.f), thickness, thickness);
}
