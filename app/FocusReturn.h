#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Gives the keyboard focus back to the player once one of its pop-ups has
// closed: a pop-up menu, a call-out box, any window or modal child it opens
// for a moment over the player.
//
// A pop-up window is brought to the front as an active window while it is
// open. When it goes, some window managers (xfwm4) leave the focus on no
// window at all, and the toolkit then has no focused component to give it
// back to: keys do nothing until a click. A call-out box inside the window
// takes the toolkit's focus from the open menu in the same way, and its
// closing hands it to nobody.
//
// The focus comes back only while no other program has it: a pop-up that
// closed because the user went to another window leaves the focus there.
//
// Message thread only.
class FocusReturn : private juce::AsyncUpdater
{
public:
    // Where the keys belong, asked when the focus comes back (the open menu,
    // else the window); null for nowhere. Called on the message thread.
    using Target = std::function<juce::Component*()>;

    explicit FocusReturn(Target target);
    ~FocusReturn() override;

    // A pop-up has closed, or is closing: the focus comes back once the
    // toolkit has finished with it, on a later pass of the message loop.
    void popupClosed();

    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    void handleAsyncUpdate() override;

    Target m_target;
};
