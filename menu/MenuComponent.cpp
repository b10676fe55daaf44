/*
 * Keeps two lists in step, the path of opened levels and the entries of the current one, and turns
 * a chosen row into a run of its action. Clicks arrive through the lists' selection callbacks and
 * Return through runKeyHighlight; both end in menuItemSelected or recentItemSelected, wrapped in
 * whileNotifying. Opening a level, going back and refreshing all empty the level list and let the
 * path entry's action fill it again. Layouts requested during such a run are put off to
 * handleAsyncUpdate, and the key highlight is placed only after the refill.
 */
#include "menu/MenuComponent.h"

#include <utility>

MenuComponent::MenuComponent()
{
    m_list = std::make_unique<MenuItemList>(
        "MenuList", false,
        [this](int row) { whileNotifying([this, row] { menuItemSelected(row); }); });
    m_recent = std::make_unique<MenuItemList>(
        "RecentList", true,
        [this](int row) { whileNotifying([this, row] { recentItemSelected(row); }); });
    addAndMakeVisible(m_recent->getListBox());
    addAndMakeVisible(m_list->getListBox());
    setOpaque(false);
    setWantsKeyboardFocus(true);
    // With true the watch also hears presses on child components, so a press on a row inside
    // either list box hides the key frame.
    addMouseListener(&m_pointerWatch, true);
}

MenuComponent::~MenuComponent()
{
    // Done first, so that neither a mouse event nor a delayed layout reaches a menu that is being
    // destroyed.
    removeMouseListener(&m_pointerWatch);
    cancelPendingUpdate();
}

void MenuComponent::whileNotifying(const std::function<void()>& f)
{
    // Restores the previous depth on leaving, also by an exception, so nested notifications keep
    // layouts waiting until the outermost one ends.
    const juce::ScopedValueSetter<int> depth(m_notifying, m_notifying + 1);
    f();
}

void MenuComponent::handleAsyncUpdate()
{
    if (std::exchange(m_layoutPending, false))
        layOut();
}

void MenuComponent::resized()
{
    if (m_notifying > 0)
    {
        m_layoutPending = true;
        triggerAsyncUpdate();
        return;
    }
    layOut();
}

void MenuComponent::layOut()
{
    const int H = (int)getItemHeight();
    auto& recentBox = m_recent->getListBox();
    auto& levelBox = m_list->getListBox();
    recentBox.setRowHeight(H);
    levelBox.setRowHeight(H);
    // Three path rows of 40 ask for 122 pixels; in a menu 200 high they get 100 and the box
    // scrolls.
    const int recentHeight = juce::jmin(m_recent->size() * H + 2, getHeight() / 2);
    recentBox.setBounds(0, 0, getWidth(), recentHeight);
    levelBox.setBounds(H, recentHeight, getWidth() - H, getHeight() - recentHeight);
    juce::Component::resized();
    const int wanted = preferredWidth();
    // The new width is stored before the callback runs, so a callback that resizes the menu finds
    // no further change and does not call itself again.
    if (wanted != std::exchange(m_preferredWidth, wanted) && onPreferredWidthChanged)
        onPreferredWidthChanged();
}

int MenuComponent::preferredWidth() const
{
    const int H = (int)getItemHeight();
    int width = 0;
    for (int row = 0; row < m_recent->size(); ++row)
        width = juce::jmax(width, menuItemWidth(m_recent->getItem(row).getName(), H));
    // The level is indented by a row height and may need its scroll bar.
    const int levelExtra = H + m_list->getListBox().getViewport()->getScrollBarThickness();
    for (int row = 0; row < m_list->size(); ++row)
        width = juce::jmax(width, levelExtra + menuItemWidth(m_list->getItem(row).getName(), H));
    return width;
}

void MenuComponent::forceMenuRefresh()
{
    // Keeps the whole path and reruns its last entry; with an empty path the index is -1 and
    // nothing happens.
    forceRecentItem(m_recent->size() - 1);
}

void MenuComponent::paint(juce::Graphics& g)
{
    paintMenuBackGround(g);
}

juce::Component* MenuComponent::asComponent()
{
    return this;
}

const juce::Component* MenuComponent::asComponent() const
{
    return this;
}

void MenuComponent::addMenuItem(const juce::String& name,
                                AbstractMenuItem::ActionEffect actionEffect, AbstractAction action,
                                const juce::Drawable* icon, bool isShortcut)
{
    addMenuItem(isShortcut ? m_recent.get() : m_list.get(), name, actionEffect, std::move(action),
                icon);
}

void MenuComponent::addMenuItem(MenuItemList* list, const juce::String& name,
                                AbstractMenuItem::ActionEffect actionEffect, AbstractAction action,
                                const juce::Drawable* icon)
{
    list->add(name, actionEffect, std::move(action), icon);
}

void MenuComponent::menuItemSelected(int)
{
    // The selection is read from the box, not from the argument. Emptying the level can report a
    // lost selection while an entry runs; that nested call finds -1 here and returns.
    const int row = m_list->getListBox().getSelectedRow(0);
    if (!juce::isPositiveAndBelow(row, m_list->size()))
        return;
    setKeyHighlight(m_recent->size() + row);
    const MenuItem& item = m_list->getItem(row);
    switch (item.getActionEffect())
    {
    case AbstractMenuItem::ActionOnly:
    {
        // A copy: the action may add entries to this level, which moves them
        // in memory while the action runs.
        MenuItem entry(item);
        entry.execute(entry);
        resized();
        break;
    }
    case AbstractMenuItem::ActionAndRefresh:
    {
        // The action runs before the rebuild, so the refilled level shows what the action changed.
        MenuItem entry(item);
        entry.execute(entry);
        forceMenuRefresh();
        break;
    }
    case AbstractMenuItem::ActionOpensLevel:
    {
        // The copy is required: runOpeningAction empties the list that `item` refers to.
        const MenuItem entry(item);
        m_recent->add(entry.getName(), entry.getActionEffect(), entry.getAction(), entry.getIcon());
        runOpeningAction(entry);
        placeKeyHighlight({}, markedRow());
        break;
    }
    default:
        break;
    }
}

void MenuComponent::recentItemSelected(int)
{
    forceRecentItem(m_recent->getListBox().getSelectedRow(0));
}

void MenuComponent::forceRecentItem(int index)
{
    if (!juce::isPositiveAndBelow(index, m_recent->size()))
        return;
    const MenuItem entry(m_recent->getItem(index));
    // Read before the path is cut. With a path of three, going back to index 0 takes the name at
    // index 1, which is the entry to look for in the level being rebuilt.
    const juce::String leftEntry =
        index + 1 < m_recent->size() ? m_recent->getItem(index + 1).getName() : juce::String();
    const int levelRow = juce::jmax(0, m_list->getKeyHighlight());
    m_recent->keepFirst(index + 1);
    // Lets the same path row be chosen afresh later. The change is reported back to
    // recentItemSelected, which then finds no selection and does nothing.
    m_recent->getListBox().deselectAllRows();
    runOpeningAction(entry);
    placeKeyHighlight(leftEntry, levelRow);
}

void MenuComponent::runOpeningAction(MenuItem entry)
{
    // Emptied before the hold starts, so the box drops its old rows at once even if the action
    // adds none.
    m_list->clear();
    // The level's entries reach the list box once it is complete.
    m_list->holdUpdates(true);
    entry.execute(entry);
    m_list->holdUpdates(false);
    resized();
}

// --- keys ----------------------------------------------------------------------

bool MenuComponent::keyPressed(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (mods.isAltDown() || mods.isCtrlDown() || mods.isCommandDown())
        return false;
    const int code = key.getKeyCode();
    const int current = keyHighlight();
    const int levelStart = m_recent->size();
    // With two path rows and five level rows, levelStart is 2 and last is 6. With an empty level
    // last is 1, which is why Home takes the smaller of the two.
    const int last = levelStart + m_list->size() - 1;
    int target = current;
    if (code == juce::KeyPress::upKey)
        target = current - 1;
    else if (code == juce::KeyPress::downKey)
        target = current + 1;
    else if (code == juce::KeyPress::pageUpKey)
        target = current - levelPageRows();
    else if (code == juce::KeyPress::pageDownKey)
        target = current + levelPageRows();
    else if (code == juce::KeyPress::homeKey)
        target = juce::jmin(levelStart, last);
    else if (code == juce::KeyPress::endKey)
        target = last;
    else if (code == juce::KeyPress::returnKey)
    {
        showKeyHighlight(true);
        runKeyHighlight();
        return true;
    }
    else if (code == juce::KeyPress::backspaceKey)
    {
        if (m_recent->size() < 2)
            return false;
        showKeyHighlight(true);
        whileNotifying([this] { forceRecentItem(m_recent->size() - 2); });
        return true;
    }
    else
        return false;
    showKeyHighlight(true);
    // Without a highlight the first movement key goes to the level's first row. Targets out of
    // range, such as -1 after Up on row 0, are clamped by setKeyHighlight.
    setKeyHighlight(current < 0 ? levelStart : target);
    return true;
}

int MenuComponent::keyHighlight() const
{
    if (m_recent->getKeyHighlight() >= 0)
        return m_recent->getKeyHighlight();
    if (m_list->getKeyHighlight() >= 0)
        return m_recent->size() + m_list->getKeyHighlight();
    return -1;
}

void MenuComponent::setKeyHighlight(int index)
{
    const int total = m_recent->size() + m_list->size();
    // With no rows at all the highlight becomes -1; otherwise at most one list gets a row and the
    // other gets -1, which clears its old one.
    index = total > 0 ? juce::jlimit(0, total - 1, index) : -1;
    const int inPath = index >= 0 && index < m_recent->size() ? index : -1;
    const int inLevel = index >= m_recent->size() ? index - m_recent->size() : -1;
    m_recent->setKeyHighlight(inPath, m_keyHighlightShown);
    m_list->setKeyHighlight(inLevel, m_keyHighlightShown);
}

void MenuComponent::showKeyHighlight(bool shown)
{
    if (shown == m_keyHighlightShown)
        return;
    m_keyHighlightShown = shown;
    // Setting the same index again passes the new flag to both lists, which repaint the row.
    setKeyHighlight(keyHighlight());
}

void MenuComponent::placeKeyHighlight(const juce::String& leftEntry, int levelRow)
{
    if (m_list->size() == 0)
    {
        setKeyHighlight(m_recent->size() - 1);
        return;
    }
    // Goes by label, so among entries with equal names the first one is taken.
    const int named = leftEntry.isEmpty() ? -1 : m_list->getNames().indexOf(leftEntry);
    // levelRow may lie past the end of a shorter level: row 7 after a path of two asks for 9, and
    // with three level rows is clamped to 4.
    setKeyHighlight(m_recent->size() + (named >= 0 ? named : levelRow));
}

int MenuComponent::markedRow() const
{
    // Icons are compared by address, so the entry must have been added with the very drawable
    // given to setMarkIcon.
    if (m_markIcon != nullptr)
        for (int row = 0; row < m_list->size(); ++row)
            if (m_list->getItem(row).getIcon() == m_markIcon)
                return row;
    return 0;
}

void MenuComponent::runKeyHighlight()
{
    const int index = keyHighlight();
    if (index < 0)
        return;
    // The row is selected as a click selects it, then run as the click's
    // selection notification runs it, even when it was selected already.
    const bool inPath = index < m_recent->size();
    MenuItemList& list = inPath ? *m_recent : *m_list;
    const int row = inPath ? index : index - m_recent->size();
    juce::SparseSet<int> selection;
    selection.addRange({row, row + 1});
    // The handlers read the row from the box, so it is selected first; without a notification the
    // entry runs once, through the call below.
    list.getListBox().setSelectedRows(selection, juce::dontSendNotification);
    whileNotifying(
        [this, inPath, row]
        {
            if (inPath)
                recentItemSelected(row);
            else
                menuItemSelected(row);
        });
}

int MenuComponent::levelPageRows() const
{
    const auto& box = m_list->getListBox();
    // One row less than fits, so a row of the old page stays in view: 400 pixels at 40 per row
    // move 9. The inner limit avoids dividing by zero, the outer one keeps the step at one row or
    // more.
    return juce::jmax(1, box.getHeight() / juce::jmax(1, box.getRowHeight()) - 1);
}

void MenuComponent::PointerWatch::mouseDown(const juce::MouseEvent&)
{
    menu.showKeyHighlight(false);
}
