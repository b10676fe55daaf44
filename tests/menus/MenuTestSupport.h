#pragma once

#include "app/VideoComponent.h"
#include "menu/AbstractMenu.h"
#include "menu/MenuComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

namespace moravio::test
{
// A player window whose menu is chosen from through its list boxes, as a
// click or a key would: selecting a row runs it.
class MenuFixture : public PlayerFixture
{
protected:
    MenuComponent& menu() { return dynamic_cast<MenuComponent&>(*window->getMenu()); }
    juce::StringArray level() { return menu().levelList().getNames(); }
    juce::StringArray path() { return menu().recentList().getNames(); }
    int menuWidth() { return window->getMenu()->asComponent()->getWidth(); }

    // The entry of the current level with this label; fails the test if none.
    const MenuItem& entry(const juce::String& label)
    {
        const int row = level().indexOf(label);
        EXPECT_GE(row, 0) << label;
        return menu().levelList().getItem(juce::jmax(0, row));
    }
    void choose(const juce::String& label) { chooseIn(menu().levelList(), label); }
    void chooseRecent(const juce::String& label) { chooseIn(menu().recentList(), label); }
    void chooseIn(MenuItemList& list, const juce::String& label)
    {
        const int row = list.getNames().indexOf(label);
        ASSERT_GE(row, 0) << label << " in " << list.getNames().joinIntoString(" | ");
        list.getListBox().selectRow(row);
        pumpFor(20); // queued work: the menu's layout, hiding the menu
    }

    // Moves the key highlight onto the level's row with this label with the
    // arrows, then runs it with Return, as from a remote.
    void runRowByKeys(const juce::String& label)
    {
        const auto highlighted = [&] { return menu().levelList().getKeyHighlight(); };
        const int row = level().indexOf(label);
        ASSERT_GE(row, 0) << label << " in " << level().joinIntoString(" | ");
        for (int step = 0; step <= level().size() && highlighted() != row; ++step)
            ASSERT_TRUE(keys::press(highlighted() < row ? "Down" : "Up"));
        ASSERT_EQ(highlighted(), row) << label;
        ASSERT_TRUE(keys::press("Return"));
    }

    // A folder in the working folder holding empty files (and folders for
    // names ending in "/").
    juce::File makeFolder(const juce::String& relative, std::initializer_list<const char*> children)
    {
        const juce::File folder = cwd.folder().getChildFile(relative);
        folder.createDirectory();
        for (const char* child : children)
        {
            const juce::String childName(child);
            if (childName.endsWithChar('/'))
                folder.getChildFile(childName.dropLastCharacters(1)).createDirectory();
            else
                folder.getChildFile(childName).create();
        }
        return folder;
    }
};

inline juce::StringArray strings(std::initializer_list<juce::String> list)
{
    juce::StringArray result;
    for (const auto& s : list)
        result.add(s);
    return result;
}
} // namespace moravio::test
