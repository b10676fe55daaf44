/*
 * Holds the short form of addMenuItem, which forwards to the virtual five-argument one with
 * isShortcut false.
 */
#include "menu/AbstractMenu.h"

AbstractMenu::~AbstractMenu() = default;

void AbstractMenu::addMenuItem(const juce::String& name, AbstractMenuItem::ActionEffect effect,
                               AbstractAction action, const juce::Drawable* icon)
{
    addMenuItem(name, effect, std::move(action), icon, false);
}
