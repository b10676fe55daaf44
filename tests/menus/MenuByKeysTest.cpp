// The menu on the real window driven with keys only, as with a remote, from
// a first start (full screen): a call-out editor closed with Escape gives
// the keys back to the menu, backing out of the file browser with
// Backspace leaves the folder "Open" comes back to as it was, and the
// arrows move the highlight on screen whichever of the player's windows has
// the focus (no window manager, the pointer resting on the picture).
#include "MenuTestSupport.h"

#include "app/VLCNativePopupComponent.h"
#include "files/MediaFiles.h"
#include "support/DesktopSupport.h"
#include "support/VirtualDisplay.h"

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

using moravio::test::pumpUntil;
namespace keys = moravio::test::keys;
namespace desktop = moravio::test::desktop;
namespace pointer = moravio::test::pointer;

namespace
{
// The light frame the menu draws around its key highlight.
bool isKeyFrame(juce::Colour c)
{
    return c.getRed() > 230 && c.getGreen() > 220 && c.getBlue() > 120 && c.getBlue() < 200;
}

// Where the key frame shows in the screen area: the mean height (screen y)
// of its pixels, -1 when it shows nowhere there.
int keyFrameY(juce::Rectangle<int> area)
{
    const juce::Image shot = desktop::screenImage(area);
    if (!shot.isValid())
        return -1;
    long long sum = 0, count = 0;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            if (isKeyFrame(shot.getPixelAt(x, y)))
            {
                sum += y;
                ++count;
            }
    return count < 20 ? -1 : area.getY() + (int)(sum / count);
}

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

TEST_F(MenuByKeys, TheArrowsMoveTheHighlightWhicheverOfThePlayersWindowsHasTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(openWithKeys());
    ASSERT_TRUE(window->isFullScreen());
    ASSERT_TRUE(playClip("keys-film.mkv"));
    // The pointer rests on the picture, left of the menu.
    const auto screen = window->getScreenBounds();
    ASSERT_TRUE(pointer::moveTo({screen.getX() + screen.getWidth() / 4, screen.getCentreY()}));

    // A living-room box with no window manager, where the focus is wherever
    // the pointer is; and the video window behind the player with the focus
    // (one the window manager manages is never given it).
    const bool noWindowManager = !moravio::test::VirtualDisplay::hasWindowManager();
    auto& video = *window->getVideoWindow();
    const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
        {"the focus follows the pointer",
         [&]
         {
             if (noWindowManager)
                 desktop::letFocusFollowPointer();
             return true;
         }},
        {"the video window has the focus",
         [&]
         {
             // One the window manager does not manage (override-redirect).
             if ((video.getPeer()->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) == 0)
                 return false;
             desktop::giveInputFocus(video);
             return desktop::hasInputFocus(video);
         }},
    };
    for (const auto& [name, focus] : cases)
    {
        SCOPED_TRACE(name);
        if (!focus())
            continue;
        ASSERT_TRUE(keys::press("Menu"));
        ASSERT_TRUE(pumpUntil([&] { return window->isMenuVisible(); }, 3000))
            << "Menu did not open it";
        const auto area = menu().getScreenBounds();
        const int rowHeight = menu().levelList().getListBox().getRowHeight();
        int first = -1;
        ASSERT_TRUE(pumpUntil([&] { return (first = keyFrameY(area)) >= 0; }, 5000))
            << "no highlight shows";

        ASSERT_TRUE(keys::press("Down"));
        int y = -1;
        EXPECT_TRUE(pumpUntil([&] { return (y = keyFrameY(area)) > first + rowHeight / 2; }, 5000))
            << "Down did not move the highlight (frame at " << y << ", first at " << first << ")";
        ASSERT_TRUE(keys::press("Up"));
        EXPECT_TRUE(pumpUntil(
            [&] { return std::abs((y = keyFrameY(area)) - first) < rowHeight / 4; }, 5000))
            << "Up did not move it back (frame at " << y << ", first at " << first << ")";
        // The key table still takes what the menu leaves.
        ASSERT_TRUE(keys::press("Escape"));
        EXPECT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 3000))
            << "Escape did not close it";
    }
}
