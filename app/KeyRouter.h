#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Hands every key that reaches one of the player's windows to where it
// belongs, whichever of them has the window system's focus and whichever
// component has the toolkit's: the component that owns the keys now (the
// slider panel in adjust mode, else the open menu) first, then the key table.
//
// The toolkit gives a key to its focused component. The owner takes the
// focus when it starts, but it does not keep it everywhere: with no window
// manager the focus follows the pointer, and when the window gains the focus
// afterwards the toolkit hands it to the window itself; a key may also reach
// the video window. Such a key reaches the window's listeners without ever
// passing the owner, so the router offers it to the owner before the table;
// and when the toolkit gives the focus to one of the windows themselves while
// an owner exists, the router hands it on to the owner.
// While a modal pop-up or box is up, it takes its own keys: the router
// offers them to no owner.
//
// Message thread only. The windows it listens to may go before it.
class KeyRouter : private juce::KeyListener, private juce::FocusChangeListener
{
public:
    // The component that owns the keys now, null for none.
    using KeyOwner = std::function<juce::Component*()>;
    // The key table's handling of a key; true when a row took it.
    using Table = std::function<bool(const juce::KeyPress&)>;

    KeyRouter(KeyOwner owner, Table table);
    ~KeyRouter() override;

    // Takes the keys that reach this window (or a component in it).
    void listenTo(juce::Component& window);

    // Where a key goes: the owner, unless it had it already (the focus in
    // it), then the table. True when one of them took it.
    bool route(const juce::KeyPress& key);

    KeyRouter(const KeyRouter&) = delete;
    KeyRouter& operator=(const KeyRouter&) = delete;

private:
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override { return route(key); }
    void globalFocusChanged(juce::Component* focused) override;

    KeyOwner m_owner;
    Table m_table;
    std::vector<juce::Component::SafePointer<juce::Component>> m_windows;
};
