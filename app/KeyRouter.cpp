#include "KeyRouter.h"

KeyRouter::KeyRouter(OpenMenu openMenu, Table table)
    : m_openMenu(std::move(openMenu)), m_table(std::move(table))
{
}

KeyRouter::~KeyRouter()
{
    for (auto& window : m_windows)
        if (window != nullptr)
            window->removeKeyListener(this);
}

void KeyRouter::listenTo(juce::Component& window)
{
    window.addKeyListener(this);
    m_windows.emplace_back(&window);
}

bool KeyRouter::route(const juce::KeyPress& key)
{
    // A menu with the focus in it has been offered the key already, on the
    // key's way up to the window.
    if (juce::Component* menu = m_openMenu ? m_openMenu() : nullptr;
        menu != nullptr && menu->isShowing() && !menu->hasKeyboardFocus(true))
    {
        if (menu->keyPressed(key))
        {
            // The next keys go to it directly.
            menu->grabKeyboardFocus();
            return true;
        }
    }
    return m_table ? m_table(key) : false;
}
