// The menu on the real window driven with keys only, as with a remote, from
// a first start (full screen): a call-out editor closed with Escape gives
// the keys back to the menu, and backing out of the file browser with
// Backspace leaves the folder "Open" comes back to as it was.
#include "MenuTestSupport.h"

#include "files/MediaFiles.h"

using moravio::test::pumpUntil;
namespace keys = moravio::test::keys;

namespace
{
class MenuByKeys : public moravio::test::MenuFixture
{
protected:
    bool menuHasKeys() { return window->isMenuVisible() && menu().hasKeyboardFocus(true); }
    int highlightedRow() { return menu().levelList().getKeyHighlight(); }

    // Opens the menu with Return, as from the front page.
    void openMenu()
    {
        ASSERT_TRUE(keys::press("Return"));
        ASSERT_TRUE(pumpUntil([&] { return menuHasKeys(); }, 3000)) << "the menu did not open";
    }

    void runRow(const juce::String& label) { runRowByKeys(label); }

    static juce::ModalComponentManager& modal()
    {
        return *juce::ModalComponentManager::getInstance();
    }
};
} // namespace

TEST_F(MenuByKeys, ACallOutEditorClosedWithEscapeGivesTheKeysBackToTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(openWithKeys());
    ASSERT_TRUE(window->isFullScreen());
    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_NO_FATAL_FAILURE(runRow("Subtitles"));
    // The range editor and the colour editor.
    for (const char* editor : {"Opacity", "Color"})
    {
        SCOPED_TRACE(editor);
        ASSERT_NO_FATAL_FAILURE(runRow(editor));
        ASSERT_TRUE(pumpUntil([] { return modal().getNumModalComponents() > 0; }, 3000));
        ASSERT_TRUE(keys::press("Escape"));
        ASSERT_TRUE(pumpUntil([] { return modal().getNumModalComponents() == 0; }, 3000));
        EXPECT_TRUE(pumpUntil([&] { return menuHasKeys(); }, 3000));
        // The next row is highlighted, nothing else happens.
        const int row = highlightedRow();
        ASSERT_TRUE(keys::press("Down"));
        EXPECT_EQ(highlightedRow(), row + 1);
        EXPECT_TRUE(window->isMenuVisible());
    }
}

TEST_F(MenuByKeys, BackspaceOutOfTheMenuLeavesTheFolderOpenComesBackTo)
{
    // The folder of an earlier run, and a folder in it.
    const juce::File films = makeFolder("films", {"series/", "film.mkv"});
    const juce::File series = makeFolder("films/series", {"episode.mkv"});
    ASSERT_NO_FATAL_FAILURE(openWithKeys("<VALUE name=\"SETTINGS_LAST_OPEN_PATH\" val=\"" +
                                         films.getFullPathName() + "\"/>"));
    ASSERT_TRUE(window->isFullScreen());
    const auto lastFolder = [&]
    { return window->getSettings().getValue("SETTINGS_LAST_OPEN_PATH"); };

    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_NO_FATAL_FAILURE(runRow("Open"));
    ASSERT_EQ(path()[path().size() - 1], juce::String("films"));
    ASSERT_NO_FATAL_FAILURE(runRow("series"));
    ASSERT_EQ(path()[path().size() - 1], juce::String("series"));
    EXPECT_EQ(lastFolder(), series.getFullPathName());

    // Back one level at a time through every parent folder to "/", "Open"
    // and the top, then out of the menu.
    juce::StringArray passed;
    for (int step = 0; step < 64 && window->isMenuVisible(); ++step)
    {
        passed.add(path()[path().size() - 1]);
        ASSERT_TRUE(keys::press("BackSpace"));
    }
    ASSERT_FALSE(window->isMenuVisible());
    EXPECT_TRUE(passed.contains(name(juce::File("/")))) << passed.joinIntoString(" < ");
    EXPECT_EQ(passed[passed.size() - 1], juce::String("Menu")) << passed.joinIntoString(" < ");
    EXPECT_EQ(lastFolder(), series.getFullPathName());

    // "Open" again shows the folder the user was in.
    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_NO_FATAL_FAILURE(runRow("Open"));
    EXPECT_EQ(path()[path().size() - 1], juce::String("series"));
    EXPECT_TRUE(level().contains("episode.mkv")) << level().joinIntoString(" | ");
}
