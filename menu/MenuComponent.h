#pragma once

#include "menu/MenuBase.h"
#include "menu/MenuItemList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The overlay menu: the path of opened levels ("RecentList", starting with the
// root entry) above the entries of the current level ("MenuList"). Choosing a
// level row runs its entry; choosing a path row goes back to that level.
// Selecting a row, by pointer, touch or arrow key, is the one way to choose.
//
// A chosen entry runs as soon as the input event that selected it has been
// handled, not inside the list box's own event handling: running an entry
// rebuilds and lays out the lists, which may delete the very row component
// that is delivering the click.
//
// Message thread only.
class MenuComponent : public virtual juce::Component,
                      public virtual MenuBase,
                      private juce::AsyncUpdater
{
public:
    MenuComponent();
    ~MenuComponent() override;

    // Row height of both lists from the item height; the path takes at most
    // half the height, the level the rest, indented by one row height.
    void resized() override;
    void forceMenuRefresh() override;
    void paint(juce::Graphics& g) override;
    juce::Component* asComponent() override;
    const juce::Component* asComponent() const override;
    void addMenuItem(const juce::String& name, AbstractMenuItem::ActionEffect effect,
                     AbstractAction action, const juce::Drawable* icon, bool isShortcut) override;
    virtual void addMenuItem(MenuItemList* list, const juce::String& name,
                             AbstractMenuItem::ActionEffect effect, AbstractAction action,
                             const juce::Drawable* icon);
    using AbstractMenu::addMenuItem;

    // Runs the entry selected in the level list (nothing without one).
    void menuItemSelected(int);
    // Goes back to the level of the path entry selected in the recent list.
    void recentItemSelected(int);
    // Drops the path after `index` and rebuilds that entry's level; nothing
    // for an index out of range.
    void forceRecentItem(int index);

    MenuItemList& levelList() { return *m_list; }
    const MenuItemList& levelList() const { return *m_list; }
    MenuItemList& recentList() { return *m_recent; }
    const MenuItemList& recentList() const { return *m_recent; }

private:
    void handleAsyncUpdate() override;
    void runOpeningAction(MenuItem entry);

    std::unique_ptr<MenuItemList> m_list;
    std::unique_ptr<MenuItemList> m_recent;
    bool m_levelChosen = false;  // a level row was selected; runs on the next message
    bool m_recentChosen = false; // a path row was selected; runs on the next message
};
