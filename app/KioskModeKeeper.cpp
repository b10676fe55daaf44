#include "KioskModeKeeper.h"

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
    if (m_wanted != nullptr && m_wanted->isOnDesktop() &&
        desktop.getKioskModeComponent() != m_wanted)
        desktop.setKioskModeComponent(m_wanted, true);
}

void KioskModeKeeper::globalFocusChanged(juce::Component*)
{
    restoreIfLost();
}
