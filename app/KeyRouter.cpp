#include "KeyRouter.h"

#include <algorithm>

KeyRouter::KeyRouter(KeyOwner owner, Table table)
    : m_owner(std::move(owner)), m_table(std::move(table))
{
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

KeyRouter::~KeyRouter()
{
    juce::Desktop::getInstance().removeFocusChangeListener(this);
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
    // An owner with the focus in it has been offered the key already, on
    // the key's way up to the window.
    juce::Component* owner = m_owner ? m_owner() : nullptr;
    if (owner != nullptr && owner->isShowing() && !owner->hasKeyboardFocus(true) &&
        juce::Component::getCurrentlyModalComponent() == nullptr && owner->keyPressed(key))
    {
        // The next keys go to it directly.
        owner->grabKeyboardFocus();
        return true;
    }
    return m_table ? m_table(key) : false;
}

void KeyRouter::globalFocusChanged(juce::Component* focused)
{
    // Told later, on the message loop: the focus may have moved on since.
    if (focused == nullptr || focused != juce::Component::getCurrentlyFocusedComponent() ||
        juce::Component::getCurrentlyModalComponent() != nullptr)
        return;
    const bool aWindow = std::any_of(m_windows.begin(), m_windows.end(),
                                     [focused](const auto& window) { return window == focused; });
    juce::Component* owner = m_owner ? m_owner() : nullptr;
    if (aWindow && owner != nullptr && owner->isShowing() && !owner->hasKeyboardFocus(true))
        owner->grabKeyboardFocus();
}
