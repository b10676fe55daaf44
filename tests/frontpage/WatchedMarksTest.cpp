// The watched and in-progress marks of the front page's tiles, as the screen
// shows them after films were played, stopped and marked through the menu.
#include "app/VideoComponent.h"
#include "engine/VLCWrapper.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "menus/MenuTestSupport.h"
#include "support/ScreenPixels.h"

#include <gtest/gtest.h>

namespace
{
using moravio::test::pumpUntil;
namespace keys = moravio::test::keys;
namespace pointer = moravio::test::pointer;

bool isWhite(juce::Colour c)
{
    return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200;
}
bool isBlack(juce::Colour c)
{
    return c.getRed() < 50 && c.getGreen() < 50 && c.getBlue() < 50;
}
bool isMarkGreen(juce::Colour c)
{
    return c.getGreen() > 130 && c.getRed() < 100 && c.getBlue() < 120;
}

// A front page of three films, by name: "Finished" (10 s, red then blue),
// "New" and "Started" (5 min of blue each), from a first start (full
// screen). No picture is white or black, as the bar is.
class WatchedMarks : public moravio::test::MenuFixture
{
protected:
    static constexpr int finished = 0, fresh = 1, started = 2;

    void SetUp() override
    {
        const juce::File films = cwd.folder().getChildFile("films");
        ASSERT_TRUE(films.createDirectory());
        const struct
        {
            const char* clip;
            const char* name;
        } copies[] = {
            {"colours.mkv", "Finished.mkv"},
            {"long-blue.mkv", "New.mkv"},
            {"long-blue.mkv", "Started.mkv"},
        };
        for (const auto& c : copies)
            ASSERT_TRUE(
                juce::File(moravio::test::clipPath(c.clip)).copyFileTo(films.getChildFile(c.name)));
        ASSERT_NO_FATAL_FAILURE(openWithKeys("<VALUE name=\"SETTINGS_POSTER_BROWSER_ROOT_PATH\" "
                                             "val=\"" +
                                             films.getFullPathName() + "\"/>"));
        ASSERT_EQ(window->frontPage().page().getTotal(), 3);
        // Their thumbnails first (no network: the poster service is a
        // closed port), so that every tile shows its own picture.
        auto& catalog = window->frontPage().page().getCatalog();
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                for (const auto& c : copies)
                    if (!catalog.get(films.getChildFile(c.name)).isValid())
                        return false;
                return true;
            },
            120000));
    }

    juce::Rectangle<float> tile(int screenIndex)
    {
        return window->frontPage().page().getButtonAt(screenIndex, (float)window->getWidth(),
                                                      (float)window->getHeight()) +
               window->getScreenPosition().toFloat();
    }
    // The picture part of a file's tile, above its caption.
    juce::Rectangle<float> picture(int screenIndex)
    {
        const auto area = tile(screenIndex);
        return area.withTrimmedBottom(0.2f * area.getHeight());
    }

    void playTile(int screenIndex)
    {
        ASSERT_TRUE(pointer::moveTo(tile(screenIndex).getCentre().toInt()));
        ASSERT_TRUE(pointer::press());
        ASSERT_TRUE(pointer::release());
        ASSERT_TRUE(pumpUntil(
            [&] { return window->getVlc()->isPlaying() && window->getVlc()->GetLength() > 0; },
            10000));
    }

    // The share of the bar along the picture's foot that is white, of the
    // part that is white or black; -1 when the row holds no bar (mostly
    // neither white nor black, or no black track). The pointer is to be
    // away from the tiles: a highlighted tile's frame covers the bar's ends.
    double barShare(const juce::Image& shot, int screenIndex)
    {
        const auto area = picture(screenIndex);
        const float thickness = juce::jmax(3.f, 0.03f * area.getHeight());
        const int y = (int)(area.getBottom() - thickness / 2);
        int white = 0, black = 0, all = 0;
        for (int x = (int)area.getX() + 2; x < (int)area.getRight() - 2; ++x, ++all)
        {
            const juce::Colour c = shot.getPixelAt(x, y);
            white += isWhite(c) ? 1 : 0;
            black += isBlack(c) ? 1 : 0;
        }
        if (white + black < all * 9 / 10 || black < all / 20 || white < all / 100)
            return -1;
        return (double)white / (double)(white + black);
    }

    // The watched mark: the green disc in the picture's top right corner
    // (its left part, clear of the tick).
    bool showsWatched(const juce::Image& shot, int screenIndex)
    {
        const auto area = picture(screenIndex);
        const float badge = 0.2f * tile(screenIndex).getWidth();
        const juce::Point<float> corner(area.getRight() - 1.1f * badge, area.getY() + 0.1f * badge);
        const juce::Rectangle<int> disc((int)(corner.x + 0.1f * badge),
                                        (int)(corner.y + 0.4f * badge), (int)(0.08f * badge),
                                        (int)(0.2f * badge));
        return moravio::test::share(shot, disc, isMarkGreen) > 0.8;
    }

    // Polls the screen until it passes the test (20 s at most).
    bool screenBecomes(const std::function<bool(const juce::Image&)>& test)
    {
        const juce::File file = cwd.folder().getChildFile("screen.png");
        const bool passed = pumpUntil(
            [&]
            {
                m_shot = moravio::test::screenshotTo(file);
                return m_shot.isValid() && test(m_shot);
            },
            20000);
        if (!passed)
            file.copyFileTo(
                moravio::test::screenshotFolder(MORAVIO_SCREENSHOT_DIR)
                    .getChildFile(juce::String("frontpage-marks-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                  ".png"));
        return passed;
    }

    // Runs a row of the "Player" level for the tile under the pointer, with
    // the keys, as from a remote.
    void markTile(int screenIndex, const char* row)
    {
        ASSERT_TRUE(pointer::moveTo(tile(screenIndex).getCentre().toInt()));
        ASSERT_TRUE(pumpUntil(
            [&] { return window->frontPage().page().getHighlightedTile() == screenIndex; }, 3000));
        ASSERT_TRUE(keys::press("Menu"));
        ASSERT_TRUE(pumpUntil([&] { return window->isMenuVisible(); }, 3000));
        // The menu opens on the level it was left at.
        for (const char* label : {"Player", row})
        {
            if (level().contains(row) && juce::String(label) == "Player")
                continue;
            ASSERT_NO_FATAL_FAILURE(runRowByKeys(label));
            moravio::test::pumpFor(50);
        }
        ASSERT_TRUE(keys::press("Escape"));
        ASSERT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 3000));
    }
    // Over the empty last tile: no tile is highlighted.
    void pointerAway()
    {
        ASSERT_TRUE(pointer::moveTo(tile(IconMenu::pageSize - 1).getCentre().toInt()));
    }

    juce::Image m_shot;
};
} // namespace

TEST_F(WatchedMarks, TilesShowHowFarEachFilmWasWatched)
{
    // Played to its end (a seek past it).
    ASSERT_NO_FATAL_FAILURE(playTile(finished));
    ASSERT_TRUE(keys::press("Right"));
    ASSERT_TRUE(pumpUntil([&] { return window->isFrontpageVisible(); }, 15000));

    // Started, a minute or two in (Down seeks a minute on), then stopped.
    ASSERT_NO_FATAL_FAILURE(playTile(started));
    for (int i = 0; i < 4 && window->getVlc()->GetTime() < 50000; ++i)
    {
        ASSERT_TRUE(keys::press("Down"));
        pumpUntil([&] { return window->getVlc()->GetTime() >= 50000; }, 2000);
    }
    ASSERT_TRUE(keys::press("XF86AudioStop"));
    ASSERT_TRUE(pumpUntil(
        [&] { return window->isFrontpageVisible() && !window->getVlc()->isPlaying(); }, 10000));
    // Where it stopped, as its resume position says.
    const double expected = window->getMediaTimes().getIntValue("Started.mkv") / 300.;
    ASSERT_GT(expected, 0.15);
    ASSERT_LT(expected, 0.55);

    // Without a reload: the finished film has its mark, the started one its
    // bar about as far as it was watched, the new one neither.
    ASSERT_NO_FATAL_FAILURE(pointerAway());
    EXPECT_TRUE(screenBecomes(
        [&](const juce::Image& shot)
        {
            return showsWatched(shot, finished) && barShare(shot, finished) < 0 &&
                   std::abs(barShare(shot, started) - expected) < 0.05 &&
                   !showsWatched(shot, started) && barShare(shot, fresh) < 0 &&
                   !showsWatched(shot, fresh);
        }))
        << "bar " << barShare(m_shot, started) << " for " << expected << ", marks "
        << showsWatched(m_shot, finished) << showsWatched(m_shot, started)
        << showsWatched(m_shot, fresh) << ", stored "
        << window->getWatched().getValue("Started.mkv");

    // "Mark as new" takes the finished film's mark away; "Mark as watched"
    // gives the new one its mark.
    ASSERT_NO_FATAL_FAILURE(markTile(finished, "Mark as new"));
    ASSERT_NO_FATAL_FAILURE(markTile(fresh, "Mark as watched"));
    ASSERT_NO_FATAL_FAILURE(pointerAway());
    EXPECT_TRUE(screenBecomes(
        [&](const juce::Image& shot)
        {
            return !showsWatched(shot, finished) && barShare(shot, finished) < 0 &&
                   showsWatched(shot, fresh) && barShare(shot, started) > 0;
        }));
    // Kept for the next start.
    EXPECT_EQ(window->getWatched().getValue("New.mkv"), "1000");
    EXPECT_FALSE(window->getWatched().containsKey("Finished.mkv"));
}
