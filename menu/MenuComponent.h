#pragma once

#include "menu/MenuBase.h"
#include "menu/MenuItemList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The overlay menu: the path of opened levels ("RecentList", starting with the
// root entry) above the entries of the current level ("MenuList"). Choosing a
// level row runs its entry; choosing a path row goes back to that level.
// Selecting a row by pointer or touch chooses it, and the entry runs at once,
// inside the list box's selection notification.
//
// Keys never select: the menu keeps a key highlight of its own over the path
// rows and then the level rows, and only Return runs the highlighted row, in
// the same way as a click on it. After a level opens the highlight is on its
// first marked row (the current choice, see setMarkIcon), else its first
// row; after going back, on the entry that was left; after a rebuild in
// place it keeps its row.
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
    void addMenuItem(const juce::String& name, AbstractMenuItem::ActionEffect actionEffect,
                     AbstractAction action, const juce::Drawable* icon, bool isShortcut) override;
    virtual void addMenuItem(MenuItemList* list, const juce::String& name,
                             AbstractMenuItem::ActionEffect actionEffect, AbstractAction action,
                             const juce::Drawable* icon);
    using AbstractMenu::addMenuItem;

    // Up/Down, Page Up/Down and Home/End move the key highlight and run
    // nothing; Return runs the highlighted row as a click on it does;
    // Backspace goes back one level, as choosing the previous path entry
    // does. Other keys, keys with Alt, Ctrl or Command, and Backspace at the
    // top level are left to the parent (false): closing the menu is the
    // window's.
    bool keyPressed(const juce::KeyPress& key) override;
    // Shows or hides the key highlight's frame; the highlight itself stays.
    // Keys show it; a pointer press in the menu hides it.
    void showKeyHighlight(bool shown);
    // The width in pixels that shows every row of the path and the level
    // whole, at the current row height.
    int preferredWidth() const;
    // Runs (on the message thread, during a layout) when the rows change
    // what preferredWidth() gives.
    std::function<void()> onPreferredWidthChanged;

    // The icon that marks a level's current choice (not owned; null: none).
    void setMarkIcon(const juce::Drawable* mark) { m_markIcon = mark; }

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
    // Tells the menu that a pointer is in use, which hides the key frame.
    struct PointerWatch : juce::MouseListener
    {
        explicit PointerWatch(MenuComponent& m) : menu(m) {}
        void mouseDown(const juce::MouseEvent&) override;
        MenuComponent& menu;
    };

    void handleAsyncUpdate() override;
    // The key highlight as one index over the path rows then the level rows
    // (-1: none); setting it clamps it to the rows there are.
    int keyHighlight() const;
    void setKeyHighlight(int index);
    // Where the highlight goes once a level has been refilled: the entry
    // named `leftEntry` if the level has one, else `levelRow` within it,
    // else the last path row.
    void placeKeyHighlight(const juce::String& leftEntry, int levelRow);
    void runKeyHighlight();
    // The level's first row with the mark icon, 0 for none.
    int markedRow() const;
    int levelPageRows() const;
    void layOut();
    void runOpeningAction(MenuItem entry);
    // Runs a selection notification; layouts asked for meanwhile wait.
    void whileNotifying(const std::function<void()>& f);

    std::unique_ptr<MenuItemList> m_list;
    std::unique_ptr<MenuItemList> m_recent;
    int m_notifying = 0;              // depth of selection notifications being handled
    bool m_layoutPending = false;     // a layout was asked for while notifying
    bool m_keyHighlightShown = false; // the frame shows: keys are in use
    const juce::Drawable* m_markIcon = nullptr;
    int m_preferredWidth = 0; // as of the last layout
    PointerWatch m_pointerWatch{*this};
};
