#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps a window in kiosk mode (full screen) while the application is not
// the active one. Some window-system back-ends end kiosk mode when the
// application loses the focus; on X11 a window manager can end full screen
// behind the toolkit's back (the window no longer covers the screen). This
// puts it back as soon as the focus changes again, so full screen survives
// switching to another application.
class KioskModeKeeper : private juce::FocusChangeListener
{
public:
    KioskModeKeeper();
    ~KioskModeKeeper() override;

    // The component that should stay in kiosk mode, or null for none.
    // Not owned; the caller clears it before the component goes away.
    void setWanted(juce::Component* component);

    // Puts the wanted component back into kiosk mode if something ended it.
    void restoreIfLost();

private:
    void globalFocusChanged(juce::Component* focusedComponent) override;

    juce::Component* m_wanted = nullptr;
};
