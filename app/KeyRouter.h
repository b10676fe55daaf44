#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Hands every key that reaches one of the player's windows to where it
// belongs, whichever of them has the window system's focus and whichever
// component has the toolkit's: the open menu first, then the key table.
//
// The toolkit gives a key to its focused component. The open menu takes the
// focus when it opens, but it does not keep it everywhere: with no window
// manager the focus follows the pointer, and when the window gains the focus
// afterwards the toolkit hands it to the window itself; a key may also reach
// the video window. Such a key reaches the window's listeners without ever
// passing the menu, so the router offers it to the menu before the table.
//
// Message thread only. The windows it listens to may go before it.
class KeyRouter : private juce::KeyListener
{
public:
    // The open menu, null while it is hidden.
    using OpenMenu = std::function<juce::Component*()>;
    // The key table's handling of a key; true when a row took it.
    using Table = std::function<bool(const juce::KeyPress&)>;

    KeyRouter(OpenMenu openMenu, Table table);
    ~KeyRouter() override;

    // Takes the keys that reach this window (or a component in it).
    void listenTo(juce::Component& window);

    // Where a key goes: the open menu, unless it had it already (the focus
    // in it), then the table. True when one of them took it.
    bool route(const juce::KeyPress& key);

    KeyRouter(const KeyRouter&) = delete;
    KeyRouter& operator=(const KeyRouter&) = delete;

private:
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override { return route(key); }

    OpenMenu m_openMenu;
    Table m_table;
    std::vector<juce::Component::SafePointer<juce::Component>> m_windows;
};
