#pragma once

#include "menu/MenuItem.h"
#include "menu/TransparentListBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <boost/function.hpp>

#include <memory>

// One list of menu entries with the transparent list box that shows it. Every
// entry takes the list's shortcut flag (true for the path of opened levels),
// and every row is painted with it. Each change of the box's selection is
// reported to the selection callback with the last selected row (-1 when
// none), and so is a click or tap on the row that is already selected, so
// that an entry can be chosen again. Message thread only.
class MenuItemList : public juce::ListBoxModel
{
public:
    MenuItemList(const juce::String& name, bool shortcut,
                 boost::function<void(int)> selectionCallback);
    ~MenuItemList() override;

    int getNumRows() override;
    void paintListBoxItem(int rowNumber, juce::Graphics& g, int width, int height,
                          bool rowIsSelected) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& e) override;

    // Appends an entry (icon not owned, may be null) and updates the box.
    virtual void add(const juce::String& name, AbstractMenuItem::ActionEffect effect,
                     AbstractAction action, const juce::Drawable* icon);

    TransparentListBox& getListBox() { return *m_listBox; }
    const TransparentListBox& getListBox() const { return *m_listBox; }
    bool isShortcut() const { return m_shortcut; }
    int size() const { return m_items.size(); }
    // The entry at index; index must be in range.
    const MenuItem& getItem(int index) const { return m_items.getReference(index); }
    // The entry labels in display order.
    juce::StringArray getNames() const;

    // The row the menu's keys would run, framed while `shown` (-1: none).
    // Scrolls the box to show it.
    void setKeyHighlight(int row, bool shown);
    int getKeyHighlight() const { return m_keyHighlight; }

    // While held, added entries reach the box together when the hold ends
    // (one update for a listing of thousands, not one per entry).
    void holdUpdates(bool hold);

    // Keeps the first `count` entries, removes the others and updates the box,
    // which reports a selection that no longer fits as changed.
    void keepFirst(int count);
    void clear() { keepFirst(0); }

private:
    std::unique_ptr<TransparentListBox> m_listBox;
    juce::Array<MenuItem> m_items;
    bool m_shortcut;
    int m_keyHighlight = -1;
    bool m_keyHighlightShown = false;
    boost::function<void(int)> m_selectionCallback;
    // The press that last changed the selection: its own click has already
    // been reported then.
    juce::Time m_pressOfLastSelectionChange;
    bool m_updatesHeld = false;
    bool m_updatePending = false;
};
