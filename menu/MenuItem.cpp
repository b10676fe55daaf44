/*
 * Keeps a label, an icon pointer, an action and its effect together for the menu that reads them
 * back; the name and action come out as references into the entry, so they last only as long as it
 * does.
 */
#include "menu/MenuItem.h"

MenuItem::MenuItem(const juce::String& name, const juce::Drawable* icon,
                   const AbstractAction& action, ActionEffect effect, bool shortcut)
    : m_name(name), m_icon(icon), m_action(action), m_effect(effect), m_shortcut(shortcut)
{
}

MenuItem::~MenuItem() = default;

bool MenuItem::isMenuShortcut() const
{
    return m_shortcut;
}

const juce::Drawable* MenuItem::getIcon() const
{
    return m_icon;
}

const juce::String& MenuItem::getName() const
{
    return m_name;
}

void MenuItem::execute(AbstractMenuItem& item)
{
    m_action(item);
}

AbstractMenuItem::ActionEffect MenuItem::getActionEffect() const
{
    return m_effect;
}

const AbstractAction& MenuItem::getAction() const
{
    return m_action;
}
