/*
 * Checks the menu of a freshly opened window: its root entries with their icons and effects, where
 * the panel sits once shown, and how the path leads back to the root. SetUp opens a new window for
 * each test, and nothing is queued in it. Entries are read and chosen through the list boxes,
 * which are filled even while the panel is hidden.
 */
#include "MenuTestSupport.h"

using moravio::test::strings;

namespace
{
class RootMenu : public moravio::test::MenuFixture
{
protected:
    void SetUp() override
    {
        writeWindowedSettings();
        open();
    }
};
} // namespace

TEST_F(RootMenu, StartsWithMenuAboveTheSevenEntries)
{
    EXPECT_EQ(path(), strings({"Menu"}));
    EXPECT_EQ(level(),
              strings({"Open", "Now playing", "Subtitles", "Video", "Sound", "Player", "Exit"}));
    for (const auto& label : level())
    {
        EXPECT_NE(entry(label).getIcon(), nullptr) << label;
        // "Exit" acts at once; the other six only open a level.
        EXPECT_EQ(entry(label).getActionEffect(), label == "Exit"
                                                      ? AbstractMenuItem::ActionOnly
                                                      : AbstractMenuItem::ActionOpensLevel)
            << label;
    }
    EXPECT_NE(menu().recentList().getItem(0).getIcon(), nullptr);
    EXPECT_FALSE(window->isMenuVisible());
    EXPECT_FALSE(window->getMenu()->asComponent()->isVisible());
}

TEST_F(RootMenu, ShownMenuHangsOnTheRightEdge)
{
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    auto* panel = window->getMenu()->asComponent();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(window->isMenuVisible());
    // 800 x 600: item height 21, so the panel hangs from y = 26, 501 high.
    EXPECT_EQ(panel->getBounds(), juce::Rectangle<int>(600, 26, 200, 501));
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(false);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(RootMenu, LevelsOfLaterMenusOpenEmptyAndMenuLeadsBack)
{
    for (const char* label : {"Now playing"})
    {
        choose(label);
        EXPECT_EQ(path(), strings({"Menu", label}));
        EXPECT_TRUE(level().isEmpty()) << label;
        // Choosing a path entry drops the ones below it, so the path shrinks from two entries to
        // one.
        chooseRecent("Menu");
        EXPECT_EQ(path(), strings({"Menu"}));
        EXPECT_EQ(level().size(), 7);
    }
}
