// Files added to the front page's folder show when the front page shows
// again, without a restart.
#include "app/VideoComponent.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "support/PlayerFixture.h"
#include "support/ScreenPixels.h"

#include <gtest/gtest.h>

namespace
{
using moravio::test::pumpUntil;
namespace keys = moravio::test::keys;

class FrontPageRelist : public moravio::test::PlayerFixture
{
};
} // namespace

TEST_F(FrontPageRelist, AFileAddedShowsOnceTheMenuIsClosed)
{
    const juce::File films = cwd.folder().getChildFile("films");
    for (const char* name : {"a.mkv", "b.mkv"})
        ASSERT_TRUE(films.getChildFile(name).create());
    ASSERT_NO_FATAL_FAILURE(openWithKeys("<VALUE name=\"SETTINGS_POSTER_BROWSER_ROOT_PATH\" "
                                         "val=\"" +
                                         films.getFullPathName() + "\"/>"));
    IconMenu& page = window->frontPage().page();
    ASSERT_EQ(page.getTotal(), 2);

    // Another player or a file manager adds a film meanwhile.
    ASSERT_TRUE(films.getChildFile("c.mkv").create());
    ASSERT_TRUE(
        films.setLastModificationTime(juce::Time::getCurrentTime() + juce::RelativeTime(5)));
    ASSERT_TRUE(keys::press("Menu"));
    ASSERT_TRUE(pumpUntil([&] { return window->isMenuVisible(); }, 3000));
    ASSERT_TRUE(keys::press("Escape"));
    ASSERT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 3000));
    EXPECT_EQ(page.getTotal(), 3);

    // Its tile shows on the screen: the caption band of the third tile, in
    // its palette colour.
    const auto tile =
        page.getButtonAt(2, (float)window->getWidth(), (float)window->getHeight()).toNearestInt() +
        window->getScreenPosition();
    const auto caption = tile.withTop(tile.getBottom() - tile.getHeight() / 5).reduced(4);
    const juce::File file = cwd.folder().getChildFile("screen.png");
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            const juce::Image shot = moravio::test::screenshotTo(file);
            return shot.isValid() &&
                   moravio::test::share(shot, caption, moravio::test::isSaturated) > 0.6;
        },
        10000));
}
