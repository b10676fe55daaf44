#include "menu/MenuItemList.h"

#include "menu/MenuBase.h"

#include <utility>

MenuItemList::MenuItemList(const juce::String& name, bool shortcut,
                           boost::function<void(int)> selectionCallback)
    : m_listBox(std::make_unique<TransparentListBox>(name, this)), m_shortcut(shortcut),
      m_selectionCallback(std::move(selectionCallback))
{
    m_listBox->setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    // The menu takes the keys itself: a focused list box would run every row
    // its arrow keys pass over, since choosing is selecting.
    m_listBox->setWantsKeyboardFocus(false);
}

MenuItemList::~MenuItemList()
{
    // The box goes first so that nothing reaches this model while it dies.
    m_listBox.reset();
}

int MenuItemList::getNumRows()
{
    return m_items.size();
}

void MenuItemList::paintListBoxItem(int rowNumber, juce::Graphics& g, int width, int height,
                                    bool rowIsSelected)
{
    if (!juce::isPositiveAndBelow(rowNumber, m_items.size()))
        return;
    const MenuItem& item = m_items.getReference(rowNumber);
    paintMenuItem(g, width, height, rowIsSelected, item.getName(), item.getIcon(), m_shortcut);
    if (m_keyHighlightShown && rowNumber == m_keyHighlight)
        paintMenuKeyHighlight(g, width, height);
}

namespace
{
// The time of the latest press of any pointer (mouse or touch).
juce::Time latestPress()
{
    juce::Time latest;
    for (const auto& source : juce::Desktop::getInstance().getMouseSources())
        latest = juce::jmax(latest, source.getLastMouseDownTime());
    return latest;
}
} // namespace

void MenuItemList::selectedRowsChanged(int lastRowSelected)
{
    m_pressOfLastSelectionChange = latestPress();
    if (m_selectionCallback)
        m_selectionCallback(lastRowSelected);
}

void MenuItemList::listBoxItemClicked(int row, const juce::MouseEvent& e)
{
    // The box reports every click after its selection; only a click that left
    // the selection as it was (on the selected row) is reported here.
    if (e.mouseDownTime == m_pressOfLastSelectionChange || m_listBox == nullptr ||
        row != m_listBox->getSelectedRow(0))
        return;
    if (m_selectionCallback)
        m_selectionCallback(row);
}

void MenuItemList::add(const juce::String& name, AbstractMenuItem::ActionEffect effect,
                       AbstractAction action, const juce::Drawable* icon)
{
    m_items.add(MenuItem(name, icon, action, effect, m_shortcut));
    if (m_updatesHeld)
        m_updatePending = true;
    else if (m_listBox != nullptr)
        m_listBox->updateContent();
}

void MenuItemList::holdUpdates(bool hold)
{
    m_updatesHeld = hold;
    if (!hold && std::exchange(m_updatePending, false) && m_listBox != nullptr)
        m_listBox->updateContent();
}

juce::StringArray MenuItemList::getNames() const
{
    juce::StringArray names;
    for (const auto& item : m_items)
        names.add(item.getName());
    return names;
}

void MenuItemList::setKeyHighlight(int row, bool shown)
{
    if (row == m_keyHighlight && shown == m_keyHighlightShown)
        return;
    const int previous = m_keyHighlight;
    m_keyHighlight = row;
    m_keyHighlightShown = shown;
    if (m_listBox == nullptr)
        return;
    m_listBox->repaintRow(previous);
    m_listBox->repaintRow(row);
    if (row >= 0)
        m_listBox->scrollToEnsureRowIsOnscreen(row);
}

void MenuItemList::keepFirst(int count)
{
    if (count < m_items.size())
        m_items.removeRange(juce::jmax(0, count), m_items.size());
    if (m_listBox != nullptr)
        m_listBox->updateContent();
}
