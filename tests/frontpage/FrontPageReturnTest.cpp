// The front page coming back over the player, as the screen shows it, from
// a first start (full screen): after Stop and at the end of a film every
// tile is drawn whole, and no control bar covers the bottom row.
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "support/PlayerFixture.h"
#include "support/ScreenPixels.h"

#include <gtest/gtest.h>

namespace
{
using moravio::test::pumpUntil;
namespace keys = moravio::test::keys;
namespace pointer = moravio::test::pointer;

// The colour of a folder tile of the front page: coloured, neither the
// screen behind a window that painted nothing, nor the white film, nor the
// dark bar.
bool isTileColour(juce::Colour c)
{
    const int hi = juce::jmax(c.getRed(), c.getGreen(), c.getBlue());
    const int lo = juce::jmin(c.getRed(), c.getGreen(), c.getBlue());
    return hi - lo > 60 && hi > 120;
}

// A front page of eleven empty folders and the white film: a full page of
// tiles, the film's last.
class FrontPageReturn : public moravio::test::PlayerFixture
{
protected:
    static constexpr int folders = 11;
    static constexpr int filmTile = folders;

    void SetUp() override
    {
        const juce::File films = cwd.folder().getChildFile("films");
        for (int i = 1; i <= folders; ++i)
            ASSERT_TRUE(films.getChildFile("folder" + juce::String(i).paddedLeft('0', 2))
                            .createDirectory());
        ASSERT_TRUE(juce::File(moravio::test::clipPath("white.mkv"))
                        .copyFileTo(films.getChildFile("white.mkv")));
        ASSERT_NO_FATAL_FAILURE(openWithKeys("<VALUE name=\"SETTINGS_POSTER_BROWSER_ROOT_PATH\" "
                                             "val=\"" +
                                             films.getFullPathName() + "\"/>"));
        ASSERT_TRUE(window->isFullScreen());
        ASSERT_EQ(window->frontPage().page().getTotal(), folders + 1);
    }

    juce::Rectangle<int> tile(int screenIndex)
    {
        return window->frontPage()
                   .page()
                   .getButtonAt(screenIndex, (float)window->getWidth(), (float)window->getHeight())
                   .toNearestInt() +
               window->getScreenPosition();
    }

    // Plays the film with a click on its tile, as a user does.
    void playFilm()
    {
        const auto centre = tile(filmTile).getCentre();
        ASSERT_TRUE(pointer::moveTo(centre));
        ASSERT_TRUE(pointer::press());
        ASSERT_TRUE(pointer::release());
        ASSERT_TRUE(pumpUntil(
            [&] { return window->getVlc()->isPlaying() && !window->isFrontpageVisible(); }, 10000));
        // The film shows on the screen where the tiles were.
        ASSERT_TRUE(
            screenBecomes([&](const juce::Image& shot)
                          { return shareOf(shot, tile(4), moravio::test::isBright) > 0.9; }))
            << "the film did not show";
    }

    static double shareOf(const juce::Image& shot, juce::Rectangle<int> area,
                          const std::function<bool(juce::Colour)>& test)
    {
        return moravio::test::share(shot, area, test);
    }

    // Polls the screen until it passes the test (20 s at most).
    bool screenBecomes(const std::function<bool(const juce::Image&)>& test)
    {
        const juce::File file = cwd.folder().getChildFile("screen.png");
        return pumpUntil(
            [&]
            {
                m_shot = moravio::test::screenshotTo(file);
                return m_shot.isValid() && test(m_shot);
            },
            20000);
    }

    // The folder tiles that do not show whole on the last screenshot: the
    // picture part of each (above its caption) in its own colour.
    juce::StringArray tilesNotDrawn()
    {
        juce::StringArray missing;
        for (int s = 0; s < folders; ++s)
        {
            const auto area = tile(s);
            const auto picture = area.withTrimmedBottom(area.getHeight() / 5);
            if (shareOf(m_shot, picture, isTileColour) < 0.95)
                missing.add(juce::String(s));
        }
        return missing;
    }

    // The bottom row's captions, where the control bar lies when it shows:
    // the left part of each, clear of the caption's text.
    juce::StringArray captionsCovered()
    {
        juce::StringArray covered;
        const auto bar = window->getControlComponent()->getScreenBounds();
        for (int s = 1; s < folders; s += 2)
        {
            const auto area = tile(s);
            const auto caption = area.withTop(area.getBottom() - area.getHeight() / 5)
                                     .withWidth(area.getWidth() / 8)
                                     .getIntersection(bar);
            if (caption.isEmpty() || shareOf(m_shot, caption, isTileColour) < 0.95)
                covered.add(juce::String(s));
        }
        return covered;
    }

    // Polls the screen until every folder tile shows whole and no caption
    // is covered; the last screenshot stays in the build tree when not.
    bool frontPageShowsWhole()
    {
        if (screenBecomes([&](const juce::Image&)
                          { return tilesNotDrawn().isEmpty() && captionsCovered().isEmpty(); }))
            return true;
        const juce::File dir = moravio::test::screenshotFolder(MORAVIO_SCREENSHOT_DIR);
        cwd.folder()
            .getChildFile("screen.png")
            .copyFileTo(dir.getChildFile(
                juce::String("frontpage-return-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"));
        return false;
    }

    juce::Image m_shot;
};
} // namespace

TEST_F(FrontPageReturn, StopDrawsTheWholeFrontPageAtOnce)
{
    // Stop from a playing and from a paused film.
    for (const bool paused : {false, true})
    {
        SCOPED_TRACE(paused ? "paused" : "playing");
        ASSERT_NO_FATAL_FAILURE(playFilm());
        if (paused)
        {
            ASSERT_TRUE(keys::press("space"));
            ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isPaused(); }, 5000));
        }
        ASSERT_TRUE(keys::press("XF86AudioStop"));
        ASSERT_TRUE(pumpUntil([&] { return window->isFrontpageVisible(); }, 10000));
        EXPECT_TRUE(frontPageShowsWhole())
            << "tiles not drawn: " << tilesNotDrawn().joinIntoString(" ")
            << "; captions covered: " << captionsCovered().joinIntoString(" ");
    }
}

TEST_F(FrontPageReturn, AtTheFilmsEndTheBarGoesAndTheFrontPageShowsWhole)
{
    ASSERT_NO_FATAL_FAILURE(playFilm());
    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isEnded(); }, 20000));
    EXPECT_TRUE(frontPageShowsWhole())
        << "tiles not drawn: " << tilesNotDrawn().joinIntoString(" ")
        << "; captions covered: " << captionsCovered().joinIntoString(" ");
    EXPECT_FALSE(window->getControlComponent()->isVisible());

    // The pointer moved and a key pressed over the ended film bring no bar
    // up, as over a stopped player; Space plays the film again.
    ASSERT_TRUE(pointer::moveTo(tile(4).getCentre()));
    ASSERT_TRUE(keys::press("Right"));
    EXPECT_TRUE(frontPageShowsWhole())
        << "captions covered: " << captionsCovered().joinIntoString(" ");
    EXPECT_FALSE(window->getControlComponent()->isVisible());
    ASSERT_TRUE(keys::press("space"));
    EXPECT_TRUE(pumpUntil([&] { return window->getVlc()->isPlaying(); }, 10000));
}
