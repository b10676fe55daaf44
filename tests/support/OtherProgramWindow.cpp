/*
 * The constructor puts the window on the desktop and ends by registering it as a global mouse
 * listener; the destructor unregisters it, so the desktop keeps no pointer to a destroyed window.
 */
#include "OtherProgramWindow.h"

namespace moravio::test
{
OtherProgramWindow::OtherProgramWindow(juce::Rectangle<int> bounds) : juce::Component("other")
{
    setOpaque(true);
    setWantsKeyboardFocus(true);
    setBounds(bounds);
    addToDesktop(juce::ComponentPeer::windowAppearsOnTaskbar);
    setVisible(true);
    juce::Desktop::getInstance().addGlobalMouseListener(this);
}

OtherProgramWindow::~OtherProgramWindow()
{
    juce::Desktop::getInstance().removeGlobalMouseListener(this);
}

void OtherProgramWindow::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::red);
}

void OtherProgramWindow::mouseDown(const juce::MouseEvent& e)
{
    // Global listening also brings in clicks on other components, which must not raise this
    // window.
    if (e.eventComponent == this)
        toFront(true);
}
} // namespace moravio::test
