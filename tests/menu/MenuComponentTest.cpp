#include "menu/MenuComponent.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using moravio::test::pumpFor;
using moravio::test::pumpUntil;

namespace
{
const auto only = AbstractMenuItem::ActionOnly;
const auto refresh = AbstractMenuItem::ActionAndRefresh;
const auto opens = AbstractMenuItem::ActionOpensLevel;

// Runs the message loop until everything queued so far has run: a chosen
// entry runs right after the input event that chose it.
void settle()
{
    auto done = std::make_shared<bool>(false);
    juce::MessageManager::callAsync([done] { *done = true; });
    pumpUntil([done] { return *done; }, 5000);
}

juce::StringArray names(std::initializer_list<const char*> list)
{
    juce::StringArray result;
    for (const char* name : list)
        result.add(name);
    return result;
}

// A menu 300 x 600 pixels whose scale component makes rows 30 pixels high
// (3.5 % of 860 is 30.1).
class Menu : public testing::Test
{
protected:
    void SetUp() override
    {
        scale.setSize(400, 860);
        menu.setScaleComponent(&scale);
        menu.setSize(300, 600);
    }

    void choose(MenuItemList& list, int row)
    {
        list.getListBox().selectRow(row);
        settle();
    }
    juce::StringArray level() const { return menu.levelList().getNames(); }
    juce::StringArray path() const { return menu.recentList().getNames(); }
    int selectedLevelRow() { return menu.levelList().getListBox().getSelectedRow(0); }

    // Starts the menu with a root entry whose level `root` fills.
    void start(AbstractAction root)
    {
        menu.addMenuItem("Menu", opens, std::move(root), nullptr, true);
        menu.forceMenuRefresh();
        menu.resized();
    }

    juce::Component scale;
    MenuComponent menu;
};
} // namespace

TEST_F(Menu, ChosenEntriesRunThenKeepRefreshOrOpenTheirLevel)
{
    int rootRuns = 0;
    int onlyRuns = 0;
    bool on = false;
    int levelSizeWhenOpening = -1;
    juce::String openedWith;
    bool onlyRanAsShortcut = true;
    start(
        [&](AbstractMenuItem&)
        {
            ++rootRuns;
            menu.addMenuItem(
                "only", only,
                [&](AbstractMenuItem& item)
                {
                    ++onlyRuns;
                    onlyRanAsShortcut = item.isMenuShortcut();
                },
                nullptr);
            menu.addMenuItem(
                on ? "toggle on" : "toggle off", refresh, [&](AbstractMenuItem&) { on = !on; },
                nullptr);
            menu.addMenuItem(
                "sub", opens,
                [&](AbstractMenuItem& item)
                {
                    levelSizeWhenOpening = menu.levelList().size();
                    openedWith = dynamic_cast<MenuItem&>(item).getName();
                    menu.addMenuItem(
                        "leaf", only, [](AbstractMenuItem&) {}, nullptr);
                },
                nullptr);
        });
    EXPECT_EQ(path(), names({"Menu"}));
    EXPECT_EQ(level(), names({"only", "toggle off", "sub"}));
    EXPECT_EQ(rootRuns, 1);

    // ActionOnly: runs; the level and its highlighted row stay.
    choose(menu.levelList(), 0);
    EXPECT_EQ(onlyRuns, 1);
    EXPECT_FALSE(onlyRanAsShortcut);
    EXPECT_EQ(level(), names({"only", "toggle off", "sub"}));
    EXPECT_EQ(selectedLevelRow(), 0);
    EXPECT_EQ(rootRuns, 1);

    // ActionAndRefresh: runs, then the level is rebuilt and shows the new state.
    choose(menu.levelList(), 1);
    EXPECT_TRUE(on);
    EXPECT_EQ(level(), names({"only", "toggle on", "sub"}));
    EXPECT_EQ(rootRuns, 2);
    EXPECT_EQ(selectedLevelRow(), -1);

    // ActionOpensLevel: joins the path; its action starts on an empty level.
    choose(menu.levelList(), 2);
    EXPECT_EQ(path(), names({"Menu", "sub"}));
    EXPECT_EQ(level(), names({"leaf"}));
    EXPECT_EQ(levelSizeWhenOpening, 0);
    EXPECT_EQ(openedWith, "sub");
    EXPECT_TRUE(menu.recentList().getItem(1).isMenuShortcut());
    EXPECT_EQ(selectedLevelRow(), -1);

    // Losing the selection runs nothing.
    choose(menu.levelList(), 0);
    menu.levelList().getListBox().deselectAllRows();
    settle();
    EXPECT_EQ(path(), names({"Menu", "sub"}));
    EXPECT_EQ(rootRuns, 2);

    MenuComponent empty;
    empty.forceMenuRefresh();
    EXPECT_EQ(empty.levelList().size(), 0);
    EXPECT_EQ(empty.recentList().size(), 0);
}

TEST_F(Menu, AnEntryMayAddEntriesToItsOwnLevelWhileItRuns)
{
    // The level's storage grows and moves while the action still uses the
    // entry it was given.
    juce::String seen;
    start(
        [&](AbstractMenuItem&)
        {
            menu.addMenuItem(
                "grow", only,
                [&](AbstractMenuItem& item)
                {
                    for (int i = 0; i < 200; ++i)
                        menu.addMenuItem(
                            "more", only, [](AbstractMenuItem&) {}, nullptr);
                    seen = dynamic_cast<MenuItem&>(item).getName();
                },
                nullptr);
        });
    choose(menu.levelList(), 0);
    EXPECT_EQ(seen, "grow");
    EXPECT_EQ(menu.levelList().size(), 201);
}

TEST_F(Menu, PathEntriesGoBackAndTheLastOneRebuildsItsLevelInPlace)
{
    std::map<juce::String, int> runs;
    // Level "Menu" holds "a", "a" holds "b", "b" holds "c", "c" holds "leaf".
    std::function<void(const juce::String&, const juce::String&)> fill;
    fill = [&](const juce::String& levelName, const juce::String& child)
    {
        ++runs[levelName];
        if (child == "leaf")
        {
            menu.addMenuItem(
                "leaf", only, [](AbstractMenuItem&) {}, nullptr);
            return;
        }
        const juce::String next = child == "a" ? "b" : child == "b" ? "c" : "leaf";
        menu.addMenuItem(
            child, opens, [&fill, child, next](AbstractMenuItem&) { fill(child, next); }, nullptr);
    };
    start([&](AbstractMenuItem&) { fill("Menu", "a"); });
    choose(menu.levelList(), 0);
    choose(menu.levelList(), 0);
    choose(menu.levelList(), 0);
    ASSERT_EQ(path(), names({"Menu", "a", "b", "c"}));
    ASSERT_EQ(level(), names({"leaf"}));
    ASSERT_EQ(runs["c"], 1);

    choose(menu.recentList(), 3);
    EXPECT_EQ(path(), names({"Menu", "a", "b", "c"}));
    EXPECT_EQ(level(), names({"leaf"}));
    EXPECT_EQ(runs["c"], 2);
    EXPECT_EQ(menu.recentList().getListBox().getSelectedRow(0), -1);

    choose(menu.recentList(), 0);
    EXPECT_EQ(path(), names({"Menu"}));
    EXPECT_EQ(level(), names({"a"}));
    EXPECT_EQ(runs["Menu"], 2);
    EXPECT_EQ(menu.recentList().getListBox().getSelectedRow(0), -1);
}

TEST_F(Menu, PathTakesItsRowsAndTwoPixelsUpToHalfThePanel)
{
    const struct
    {
        int entries;
        int pathHeight;
    } cases[] = {{1, 32}, {3, 92}, {15, 300}};
    for (const auto& c : cases)
    {
        MenuComponent sized;
        sized.setScaleComponent(&scale);
        for (int i = 0; i < c.entries; ++i)
            sized.addMenuItem(
                "entry", opens, [](AbstractMenuItem&) {}, nullptr, true);
        sized.setSize(300, 600);
        sized.resized();
        auto& recentBox = sized.recentList().getListBox();
        auto& levelBox = sized.levelList().getListBox();
        EXPECT_EQ(recentBox.getBounds(), juce::Rectangle<int>(0, 0, 300, c.pathHeight))
            << c.entries;
        EXPECT_EQ(levelBox.getBounds(),
                  juce::Rectangle<int>(30, c.pathHeight, 270, 600 - c.pathHeight))
            << c.entries;
        EXPECT_EQ(recentBox.getRowHeight(), 30);
        EXPECT_EQ(levelBox.getRowHeight(), 30);
    }
}

TEST_F(Menu, PointerClicksChooseRowsAndKeysRunOnlyOnReturn)
{
    std::map<juce::String, int> runs;
    start(
        [&](AbstractMenuItem&)
        {
            for (int i = 0; i < 40; ++i)
            {
                const juce::String label = "row " + juce::String(i);
                menu.addMenuItem(
                    label, opens,
                    [&, label](AbstractMenuItem&)
                    {
                        ++runs[label];
                        for (int j = 0; j < 40; ++j)
                        {
                            const juce::String leaf = "x" + juce::String(j);
                            menu.addMenuItem(
                                leaf, only, [&, leaf](AbstractMenuItem&) { ++runs[leaf]; },
                                nullptr);
                        }
                    },
                    nullptr);
            }
        });
    menu.setTopLeftPosition(100, 50);
    menu.addToDesktop(juce::ComponentPeer::windowAppearsOnTaskbar);
    menu.setVisible(true);
    pumpFor(200);

    auto click = [&](juce::ListBox& box, int row)
    {
        const auto centre = box.localPointToGlobal(box.getRowPosition(row, true).getCentre());
        ASSERT_TRUE(moravio::test::runTool({"xdotool", "mousemove", juce::String(centre.x),
                                            juce::String(centre.y), "click", "1"}));
    };

    click(menu.levelList().getListBox(), 2);
    EXPECT_TRUE(pumpUntil([&] { return runs["row 2"] == 1; }, 3000));
    EXPECT_EQ(path(), names({"Menu", "row 2"}));
    EXPECT_EQ(level()[39], "x39");

    // Keys go to the menu, never to a list box, whose arrows would run every
    // row they pass over: they move the highlight, and Return runs it, again
    // when the row is already chosen.
    ASSERT_TRUE(moravio::test::keys::focus(menu));
    EXPECT_FALSE(menu.levelList().getListBox().hasKeyboardFocus(true));
    for (const char* key : {"Down", "Down"})
        ASSERT_TRUE(moravio::test::keys::press(key));
    EXPECT_EQ(runs["x0"] + runs["x1"] + runs["x2"], 0);
    ASSERT_TRUE(moravio::test::keys::press("Return"));
    ASSERT_TRUE(moravio::test::keys::press("Return"));
    EXPECT_EQ(runs["x2"], 2);
    EXPECT_EQ(runs["x0"] + runs["x1"], 0);

    // A click on the selected row runs its entry again; a click that selects
    // a row runs it once.
    click(menu.levelList().getListBox(), 2);
    EXPECT_TRUE(pumpUntil([&] { return runs["x2"] == 3; }, 3000));
    click(menu.levelList().getListBox(), 0);
    EXPECT_TRUE(pumpUntil([&] { return runs["x0"] == 1; }, 3000));
    settle();
    EXPECT_EQ(runs["x0"], 1);

    click(menu.recentList().getListBox(), 0);
    EXPECT_TRUE(pumpUntil([&] { return path() == names({"Menu"}); }, 3000));
    settle(); // the layout waits for the end of the click
    EXPECT_TRUE(menu.hasKeyboardFocus(false)) << "a click gave the keys to a list box";
    ASSERT_EQ(menu.levelList().getListBox().getHeight(), 600 - 32);

    // A row far down a scrolled level: the row component under the pointer is
    // the one the relayout after opening its long level deletes (the path
    // grows, the level box shrinks and needs one row component fewer). It must
    // outlive the click it delivers.
    auto& levelBox = menu.levelList().getListBox();
    const int rowComponents = levelBox.getViewport()->getViewedComponent()->getNumChildComponents();
    const int row = rowComponents - 1;
    ASSERT_LT(row, 40);
    levelBox.scrollToEnsureRowIsOnscreen(row);
    pumpFor(100);
    juce::Component::SafePointer<juce::Component> clicked(
        levelBox.getViewport()->getViewedComponent()->getComponentAt(
            5, levelBox.getRowPosition(row, false).getCentreY()));
    ASSERT_NE(clicked.getComponent(), nullptr);
    const juce::String label = "row " + juce::String(row);
    click(levelBox, row);
    EXPECT_TRUE(pumpUntil([&] { return runs[label] == 1; }, 3000));
    EXPECT_EQ(path(), names({"Menu", label.toRawUTF8()}));
    EXPECT_TRUE(pumpUntil([&] { return clicked.getComponent() == nullptr; }, 3000));
    menu.removeFromDesktop();
}

TEST_F(Menu, KeysMoveTheHighlightOverThePathAndTheLevelAndRunOnlyOnReturn)
{
    std::map<juce::String, int> runs;
    bool on = false;
    start(
        [&](AbstractMenuItem&)
        {
            menu.addMenuItem(
                "sub", opens,
                [&](AbstractMenuItem&)
                {
                    ++runs["sub"];
                    menu.addMenuItem(
                        "leaf", only, [](AbstractMenuItem&) {}, nullptr);
                },
                nullptr);
            menu.addMenuItem(
                on ? "on" : "off", refresh, [&](AbstractMenuItem&) { on = !on; }, nullptr);
            for (int i = 2; i < 40; ++i)
                menu.addMenuItem(
                    "row " + juce::String(i), only, [](AbstractMenuItem&) {}, nullptr);
        });
    // 600 pixels, 32 for the path: 18 rows of 30 show; a page moves 17.
    auto highlighted = [&]
    {
        const int inPath = menu.recentList().getKeyHighlight();
        const int inLevel = menu.levelList().getKeyHighlight();
        return inPath >= 0 ? "path " + menu.recentList().getItem(inPath).getName()
                           : menu.levelList().getItem(inLevel).getName();
    };
    auto press = [&](int key) { return menu.keyPressed(juce::KeyPress(key)); };
    using K = juce::KeyPress;
    const struct
    {
        int key;
        const char* highlighted;
    } steps[] = {{K::upKey, "path Menu"},    {K::upKey, "path Menu"}, {K::downKey, "sub"},
                 {K::pageDownKey, "row 17"}, {K::endKey, "row 39"},   {K::downKey, "row 39"},
                 {K::pageUpKey, "row 22"},   {K::homeKey, "sub"},     {K::downKey, "off"}};
    EXPECT_EQ(highlighted(), "sub");
    for (const auto& step : steps)
    {
        EXPECT_TRUE(press(step.key));
        EXPECT_EQ(highlighted(), step.highlighted);
    }
    EXPECT_EQ(runs["sub"], 0);
    EXPECT_EQ(path(), names({"Menu"}));

    // A rebuild in place keeps the row; an opened level starts on its first.
    EXPECT_TRUE(press(K::returnKey));
    EXPECT_TRUE(on);
    EXPECT_EQ(highlighted(), "on");
    press(K::upKey);
    EXPECT_TRUE(press(K::returnKey));
    EXPECT_EQ(path(), names({"Menu", "sub"}));
    EXPECT_EQ(highlighted(), "leaf");

    // Return on a path row goes back to it, as a click does.
    press(K::upKey);
    press(K::upKey);
    EXPECT_EQ(highlighted(), "path Menu");
    EXPECT_TRUE(press(K::returnKey));
    EXPECT_EQ(path(), names({"Menu"}));
    EXPECT_EQ(highlighted(), "sub");

    // Closing is the window's: Escape, Backspace at the top level, and keys
    // with Alt are left to it.
    EXPECT_FALSE(press(K::escapeKey));
    EXPECT_FALSE(press(K::backspaceKey));
    EXPECT_FALSE(menu.keyPressed(juce::KeyPress(K::returnKey, juce::ModifierKeys::altModifier, 0)));
    EXPECT_EQ(path(), names({"Menu"}));
}

// --- painting -------------------------------------------------------------------

namespace
{
// Paints one row 400 x 30 into the middle of a transparent 400 x 90 image.
juce::Image paintRow(bool selected, const juce::String& name, const juce::Drawable* icon,
                     bool isShortcut)
{
    juce::Image image(juce::Image::ARGB, 400, 90, true);
    juce::Graphics g(image);
    g.setOrigin(0, 30);
    paintMenuItem(g, 400, 30, selected, name, icon, isShortcut);
    return image;
}

std::unique_ptr<juce::Drawable> square(float size)
{
    auto drawable = std::make_unique<juce::DrawableRectangle>();
    drawable->setRectangle(juce::Parallelogram<float>({0.f, 0.f, size, size}));
    drawable->setFill(juce::FillType(juce::Colours::red));
    return drawable;
}

bool isRed(juce::Colour c)
{
    return c.getAlpha() > 200 && c.getRed() > 200 && c.getGreen() < 50 && c.getBlue() < 50;
}
} // namespace

TEST(MenuPainting, LevelRowsHaveATopSeparatorAndPathRowsDoNot)
{
    const juce::Image level = paintRow(false, {}, nullptr, false);
    const juce::Image path = paintRow(false, {}, nullptr, true);
    // The separator is brightest under the middle of the highlight area.
    const int middle = (int)(37.5f + 0.5f * (400.f - 37.5f));
    EXPECT_GT(level.getPixelAt(middle, 30).getAlpha(), 100);
    EXPECT_EQ(path.getPixelAt(middle, 30).getAlpha(), 0);
    EXPECT_EQ(level.getPixelAt(middle, 45).getAlpha(), 0);

    // The highlight fills the band between an eighth and seven eighths of the row.
    const juce::Image selected = paintRow(true, {}, nullptr, true);
    EXPECT_GT(selected.getPixelAt(60, 45).getBlue(), 60);
    EXPECT_EQ(selected.getPixelAt(20, 45).getAlpha(), 0);
    EXPECT_EQ(selected.getPixelAt(60, 31).getAlpha(), 0);
}

TEST(MenuPainting, IconsAreScaledDownIntoTheirSquareButNeverUp)
{
    // The square is (7.5, 0) to (37.5, 30) in row coordinates.
    const auto large = square(120.f);
    const juce::Image big = paintRow(false, {}, large.get(), true);
    EXPECT_TRUE(isRed(big.getPixelAt(9, 31)));
    EXPECT_TRUE(isRed(big.getPixelAt(36, 58)));
    EXPECT_FALSE(isRed(big.getPixelAt(39, 45)));

    const auto small = square(10.f);
    const juce::Image centred = paintRow(false, {}, small.get(), true);
    EXPECT_TRUE(isRed(centred.getPixelAt(22, 45)));
    EXPECT_FALSE(isRed(centred.getPixelAt(10, 33)));
    EXPECT_FALSE(isRed(centred.getPixelAt(22, 37)));
}

TEST(MenuPainting, TheKeyHighlightIsAWarmWhiteFrameUnlikeTheBlueSelection)
{
    juce::Image image(juce::Image::ARGB, 400, 30, true);
    {
        juce::Graphics g(image);
        paintMenuKeyHighlight(g, 400, 30);
    }
    const juce::Colour frame = image.getPixelAt(200, 1);
    EXPECT_GT(frame.getRed(), 230);
    EXPECT_GT(frame.getGreen(), 220);
    EXPECT_GT(frame.getAlpha(), 230);
    EXPECT_GT(frame.getRed(), frame.getBlue());
    // Light enough inside for the label to stay readable.
    EXPECT_LT(image.getPixelAt(200, 15).getAlpha(), 80);

    const juce::Image selected = paintRow(true, {}, nullptr, true);
    const juce::Colour band = selected.getPixelAt(60, 45);
    EXPECT_GT(band.getBlue(), band.getRed());
}
