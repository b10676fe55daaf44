/*
 * Draws the media title on a tab with a curved right end and moves the component given at
 * construction when the tab is dragged; press and drag must pass the same test.
 */
#include "TitleComponent.h"

#include "files/FolderListing.h"

TitleComponent::TitleComponent(juce::Component* window)
    : juce::Component("Title"), m_componentToMove(window)
{
    // The corner beyond the curve stays unpainted, so what lies beneath must be drawn too.
    setOpaque(false);
}

void TitleComponent::setTitle(const std::string& title)
{
    if (title == m_title)
        return;
    m_title = title;
    repaint();
}

void TitleComponent::paint(juce::Graphics& g)
{
    const float w = (float)getWidth();
    const float h = (float)getHeight();
    const juce::String text =
        m_title.empty() ? juce::String("Moravio player") : readableName(m_title);

    juce::Font font = g.getCurrentFont();
    font.setHeight(h);
    font.setTypefaceName("Times New Roman");
    font.setStyleFlags(juce::Font::plain);
    g.setFont(font);

    // A tab whose right end curves down and to the left.
    juce::Path outline;
    outline.startNewSubPath(0.f, 0.f);
    outline.lineTo(w - 2.f, 0.f);
    // For w 800 and h 24 the curve runs from (798, 0) to (752, 22), bending towards (776, 22).
    outline.quadraticTo(w - h, h - 2.f, w - 2.f * h, h - 2.f);
    outline.lineTo(0.f, h - 2.f);
    outline.lineTo(0.f, 0.f);

    g.setGradientFill(juce::ColourGradient(juce::Colours::darkgrey.withAlpha(0.75f), w / 2.f, h,
                                           juce::Colours::black, w / 2.f, 0.f, false));
    g.fillPath(outline);
    g.setGradientFill(juce::ColourGradient(juce::Colours::grey.withAlpha(0.75f), w / 2.f, h,
                                           juce::Colours::black, w / 2.f, 0.f, false));
    g.strokePath(outline, juce::PathStrokeType(1.f));

    g.setColour(juce::Colours::white);
    // Stops short of the curve: with w 800 and h 24 the text spans x 2 to 750. The scale of 1
    // forbids squeezing, so a long title is cut with an ellipsis.
    g.drawFittedText(text, 2, 2, (int)(w - 2.f * h) - 4, (int)(h - 4.f),
                     juce::Justification::centredLeft, 1, 1.f);
}

bool TitleComponent::dragApplies(const juce::MouseEvent& e) const
{
    return e.eventComponent == this && isVisible() && m_allowDrag && m_componentToMove != nullptr;
}

void TitleComponent::mouseDown(const juce::MouseEvent& e)
{
    // Notes where the window was grabbed; mouseDrag relies on this to keep that point under the
    // pointer.
    if (dragApplies(e))
        m_dragger.startDraggingComponent(m_componentToMove,
                                         e.getEventRelativeTo(m_componentToMove));
}

void TitleComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (dragApplies(e))
        m_dragger.dragComponent(m_componentToMove, e.getEventRelativeTo(m_componentToMove),
                                nullptr);
}
