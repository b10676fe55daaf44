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
}

MenuComponent::~MenuComponent()
{
    cancelPendingUpdate();
}

void MenuComponent::whileNotifying(const std::function<void()>& f)
{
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
    const int recentHeight = juce::jmin(m_recent->size() * H + 2, getHeight() / 2);
    recentBox.setBounds(0, 0, getWidth(), recentHeight);
    levelBox.setBounds(H, recentHeight, getWidth() - H, getHeight() - recentHeight);
    juce::Component::resized();
}

void MenuComponent::forceMenuRefresh()
{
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

void MenuComponent::addMenuItem(const juce::String& name, AbstractMenuItem::ActionEffect effect,
                                AbstractAction action, const juce::Drawable* icon, bool isShortcut)
{
    addMenuItem(isShortcut ? m_recent.get() : m_list.get(), name, effect, std::move(action), icon);
}

void MenuComponent::addMenuItem(MenuItemList* list, const juce::String& name,
                                AbstractMenuItem::ActionEffect effect, AbstractAction action,
                                const juce::Drawable* icon)
{
    list->add(name, effect, std::move(action), icon);
}

void MenuComponent::menuItemSelected(int)
{
    const int row = m_list->getListBox().getSelectedRow(0);
    if (!juce::isPositiveAndBelow(row, m_list->size()))
        return;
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
        MenuItem entry(item);
        entry.execute(entry);
        forceMenuRefresh();
        break;
    }
    case AbstractMenuItem::ActionOpensLevel:
    {
        const MenuItem entry(item);
        m_recent->add(entry.getName(), entry.getActionEffect(), entry.getAction(), entry.getIcon());
        runOpeningAction(entry);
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
    m_recent->keepFirst(index + 1);
    m_recent->getListBox().deselectAllRows();
    runOpeningAction(entry);
}

void MenuComponent::runOpeningAction(MenuItem entry)
{
    m_list->clear();
    entry.execute(entry);
    resized();
}
