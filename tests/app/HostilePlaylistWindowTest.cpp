// Hostile playlists chosen as a person would: the file browser's row for the
// list in a window started as a first start is (full screen). Each list runs
// for 15 s; then a right click must show the menu, and a clip chosen there
// must play, judged from the screen.
#include "engine/VLCWrapper.h"
#include "menus/MenuTestSupport.h"
#include "support/ScreenPixels.h"

#include <gtest/gtest.h>

#include <functional>

using moravio::test::clipPath;
using moravio::test::pumpFor;
using moravio::test::pumpUntil;

namespace
{
class HostilePlaylistWindow : public moravio::test::MenuFixture
{
protected:
    // The share of the screen area whose pixels pass the test becomes at
    // least atLeast (within 15 s).
    bool screenShows(juce::Rectangle<int> shown, const std::function<bool(juce::Colour)>& test,
                     double atLeast)
    {
        const juce::File file = cwd.folder().getChildFile("screen.png");
        return pumpUntil(
            [&]
            {
                const juce::Image shot = moravio::test::screenshotTo(file);
                return shot.isValid() && moravio::test::share(shot, shown, test) >= atLeast;
            },
            15000);
    }

    void rightClickOnTheWindow()
    {
        const auto centre = window->getScreenBounds().getCentre();
        ASSERT_TRUE(moravio::test::pointer::moveTo(centre.translated(-centre.x / 2, 0)));
        ASSERT_TRUE(moravio::test::runTool({"xdotool", "click", "3"}));
    }
};

struct HostileList
{
    const char* row; // the file browser's row to choose
    std::function<void(const juce::File& folder)> write;
};

void writeList(const juce::File& folder, const char* name, const juce::String& text)
{
    EXPECT_TRUE(folder.getChildFile(name).replaceWithText(text));
}
} // namespace

TEST_F(HostilePlaylistWindow, HostileListsChosenInTheFileBrowserLeaveThePlayerUsable)
{
    const HostileList lists[] = {
        {"self.m3u",
         [](const juce::File& folder) { writeList(folder, "self.m3u", "#EXTM3U\nself.m3u\n"); }},
        {"a.m3u",
         [](const juce::File& folder)
         {
             writeList(folder, "a.m3u", "#EXTM3U\nb.m3u\n");
             writeList(folder, "b.m3u", "#EXTM3U\na.m3u\n");
         }},
        {"long.m3u",
         [](const juce::File& folder)
         {
             juce::String text("#EXTM3U\n");
             for (int i = 0; i < 5000; ++i)
                 text << clipPath("blip.mkv") << "\nmissing-" << i << ".mkv\n";
             writeList(folder, "long.m3u", text);
         }},
    };
    for (const HostileList& list : lists)
    {
        SCOPED_TRACE(list.row);
        const juce::File folder = makeFolder(juce::String("lists-") + list.row, {});
        list.write(folder);
        ASSERT_TRUE(
            juce::File(clipPath("pattern.mkv")).copyFileTo(folder.getChildFile("pattern.mkv")));
        open(); // no settings: full screen, as at a first start
        ASSERT_TRUE(window->isFullScreen());
        window->getSettings().setValue("SETTINGS_LAST_OPEN_PATH", folder.getFullPathName());
        window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
        choose("Open");
        choose(list.row);
        ASSERT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 3000));
        pumpFor(15000);

        // The menu comes on a right click, over whatever plays: its text
        // shows in the panel on the right.
        rightClickOnTheWindow();
        ASSERT_TRUE(pumpUntil([&] { return window->isMenuVisible(); }, 10000));
        EXPECT_TRUE(screenShows(window->getMenu()->asComponent()->getScreenBounds(),
                                moravio::test::isBright, 0.005))
            << "no menu text on the screen";
        if (!level().contains("pattern.mkv"))
            choose("Open");
        choose("pattern.mkv");
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                return window->getVlc()->isPlaying() &&
                       window->getVlc()->getCurrentPlayListItemKey() == "pattern.mkv";
            },
            10000))
            << window->getVlc()->getCurrentPlayListItemKey();
        // The picture, left of the menu (the test pattern is colourful).
        const auto w = window->getScreenBounds();
        EXPECT_TRUE(screenShows({w.getX() + w.getWidth() / 10, w.getY() + w.getHeight() * 3 / 20,
                                 w.getWidth() / 5, w.getHeight() / 10},
                                moravio::test::isSaturated, 0.3))
            << "the clip's picture does not show";
        close();
    }
}
