#include "KioskModeKeeper.h"

#include "app/Platform.h"

KioskModeKeeper::KioskModeKeeper()
{
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

KioskModeKeeper::~KioskModeKeeper()
{
    juce::Desktop::getInstance().removeFocusChangeListener(this);
}

void KioskModeKeeper::setWanted(juce::Component* component)
{
    m_wanted = component;
}

void KioskModeKeeper::restoreIfLost()
{
    auto& desktop = juce::Desktop::getInstance();
    if (m_wanted == nullptr || !m_wanted->isOnDesktop())
        return;
    if (desktop.getKioskModeComponent() != m_wanted)
    {
        desktop.setKioskModeComponent(m_wanted, true);
        moravio::platform::setFullScreenState(*m_wanted, true);
        return;
    }
    // Still the kiosk component, but no longer covering the screen: the
    // window manager (or the user through it) ended full screen, which on
    // X11 the toolkit never notices.
    const auto* display = desktop.getDisplays().getDisplayForRect(m_wanted->getScreenBounds());
    if (display != nullptr && m_wanted->getScreenBounds() != display->totalArea)
    {
        m_wanted->setBounds(display->totalArea);
        moravio::platform::setFullScreenState(*m_wanted, true);
    }
}

void KioskModeKeeper::globalFocusChanged(juce::Component*)
{
    restoreIfLost();
}
