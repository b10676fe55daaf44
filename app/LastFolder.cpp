/*
 * Stores a listed folder's full path in the settings, unless a menu shortcut led there.
 */
#include "LastFolder.h"

#include "app/Settings.h"
#include "menu/AbstractMenuItem.h"

void LastFolder::listed(const AbstractMenuItem& entry, const juce::File& folder)
{
    if (entry.isMenuShortcut())
        return;
    moravio::settings::set(m_settings, moravio::settings::lastOpenPath, folder.getFullPathName());
}
