#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace moravio::test
{
// A plain window standing for another program's: opaque red, on the
// taskbar, shown at the bounds given. It takes the keyboard focus when it is
// clicked, as a window manager gives it to the window clicked, or as a
// program does by itself on a desktop without one. Being in the tests'
// process, it also hears of the clicks that a modal component of the player
// (a pop-up menu) holds back, through the desktop's mouse listeners.
// Message thread only.
class OtherProgramWindow : public juce::Component
{
public:
    explicit OtherProgramWindow(juce::Rectangle<int> bounds);
    ~OtherProgramWindow() override;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
};
} // namespace moravio::test
