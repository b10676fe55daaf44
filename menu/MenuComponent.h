#pragma once

#include "menu/MenuBase.h"
#include "menu/MenuItemList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The overlay menu: the path of opened levels ("RecentList", starting with the
// root entry) above the entries of the current level ("MenuList"). Choosing a
// level row runs its entry; choosing a path row goes back to that level.
// Selecting a row, by pointer, touch or arrow key, is the one way to choose,
// and the entry runs at once, inside the list box's selection notification.
//
// While an entry runs the menu lays its lists out only after the input event
// has been handled: a relayout can delete row components, among them the one
// still delivering the click that chose the entry.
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
    void layOut();
    void runOpeningAction(MenuItem entry);
    // Runs a selection notification; layouts asked for meanwhile wait.
    void whileNotifying(const std::function<void()>& f);

    std::unique_ptr<MenuItemList> m_list;
    std::unique_ptr<MenuItemList> m_recent;
    int m_notifying = 0;          // depth of selection notifications being handled
    bool m_layoutPending = false; // a layout was asked for while notifying
};
