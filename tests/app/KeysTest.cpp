// The player's keys on a real window, sent through the X server: the menu's
// key highlight, and the key table on a playing clip.
#include "app/Settings.h"
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "controls/OverlayFader.h"
#include "controls/SecondaryControlComponent.h"
#include "engine/VLCWrapper.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "menu/MenuComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using moravio::test::pumpUntil;
namespace keys = moravio::test::keys;

namespace
{
class Keys : public moravio::test::PlayerFixture
{
protected:
    void SetUp() override
    {
        writeWindowedSettings();
        // Away from the window: a pointer resting on the front page
        // highlights a tile, and Return would open it instead of the menu.
        ASSERT_TRUE(moravio::test::pointer::place({0, 0}));
        open();
        window->overlay().setClock([this] { return clock; });
        ASSERT_TRUE(keys::focus(*window));
    }

    MenuComponent& menu() { return dynamic_cast<MenuComponent&>(*window->getMenu()); }
    juce::StringArray level() { return menu().levelList().getNames(); }
    juce::StringArray path() { return menu().recentList().getNames(); }
    int highlightedLevelRow() { return menu().levelList().getKeyHighlight(); }
    bool menuHasKeys() { return window->isMenuVisible() && menu().hasKeyboardFocus(true); }
    VLCWrapper& vlc() { return *window->getVlc(); }

    // Starts at the real time: activity the window saw before the clock was
    // injected (the pointer under the new window) lies in its past.
    int64_t clock = juce::Time::currentTimeMillis();
};
} // namespace

TEST_F(Keys, ArrowsMoveTheHighlightAndOnlyReturnRunsIt)
{
    ASSERT_TRUE(keys::press("Return"));
    ASSERT_TRUE(pumpUntil([&] { return menuHasKeys(); }, 3000)) << "the menu did not open";
    const juce::StringArray root = level();
    ASSERT_GE(root.size(), 3);
    EXPECT_EQ(highlightedLevelRow(), 0);

    ASSERT_TRUE(keys::press("Down"));
    ASSERT_TRUE(keys::press("Down"));
    EXPECT_EQ(highlightedLevelRow(), 2);
    EXPECT_EQ(path(), juce::StringArray("Menu")) << "a highlighted row ran";
    EXPECT_EQ(level(), root);
    EXPECT_EQ(menu().levelList().getListBox().getSelectedRow(0), -1);

    ASSERT_TRUE(keys::press("Return"));
    EXPECT_EQ(path(), juce::StringArray("Menu", root[2]));

    // Back one level, onto the entry that was left.
    ASSERT_TRUE(keys::press("BackSpace"));
    EXPECT_EQ(path(), juce::StringArray("Menu"));
    EXPECT_EQ(level(), root);
    EXPECT_EQ(highlightedLevelRow(), 2);
    EXPECT_TRUE(menuHasKeys());

    // Escape closes the menu and gives the keys back to the window.
    ASSERT_TRUE(keys::press("Escape"));
    EXPECT_FALSE(window->isMenuVisible());
    EXPECT_TRUE(window->hasKeyboardFocus(false));

    // A remote's keys: Menu opens it, Back goes back a level and, at the top
    // level, closes it, as Backspace does.
    ASSERT_TRUE(keys::press("Menu"));
    ASSERT_TRUE(pumpUntil([&] { return menuHasKeys(); }, 3000));
    ASSERT_TRUE(keys::press("Return"));
    EXPECT_EQ(path(), juce::StringArray("Menu", root[2]));
    ASSERT_TRUE(keys::press("XF86Back"));
    EXPECT_EQ(path(), juce::StringArray("Menu"));
    ASSERT_TRUE(keys::press("XF86Back"));
    EXPECT_FALSE(window->isMenuVisible());
}

TEST_F(Keys, AfterAMenuOpenedByKeyHidesTheControlsFadeAgain)
{
    // A pointer resting on the video, untouched: the menu showing makes the
    // toolkit report a move there, at the same place.
    const auto resting = window->getScreenBounds().getCentre();
    ASSERT_TRUE(playClip("tone.mkv"));
    ASSERT_TRUE(moravio::test::pointer::moveTo(resting));
    moravio::test::SeenPointer seen;
    ASSERT_TRUE(keys::press("Return"));
    ASSERT_TRUE(pumpUntil([&] { return menuHasKeys(); }, 3000));
    pumpUntil([&] { return seen.sawAt(resting); }, 3000);
    auto* bar = window->getControlComponent();
    clock += 5000;
    window->handleIdleTimeAndControlsVisibility();
    EXPECT_TRUE(bar->isVisible()) << "the elements hid under the open menu";

    // As a chosen clip hides the menu.
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(false);
    clock += 5000;
    window->handleIdleTimeAndControlsVisibility();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(Keys, AKeyOpenedMenuStaysWhenItNarrowsAwayFromARestingPointer)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    // Under the wide panel of a listing, left of the narrow one.
    const auto resting = window->getScreenBounds().getPosition() + juce::Point<int>(300, 300);
    ASSERT_TRUE(moravio::test::pointer::moveTo(resting));
    ASSERT_TRUE(keys::press("Return"));
    ASSERT_TRUE(keys::press("Return")); // "Open": the favourites, a wide listing
    ASSERT_TRUE(pumpUntil([&] { return window->isBrowsingFiles(); }, 3000));
    moravio::test::SeenPointer seen;
    ASSERT_TRUE(keys::press("BackSpace"));
    ASSERT_FALSE(window->isBrowsingFiles());
    pumpUntil([&] { return seen.sawAt(resting); }, 3000);
    clock += 5000;
    window->handleIdleTimeAndControlsVisibility();
    EXPECT_TRUE(window->isMenuVisible());
}

TEST_F(Keys, AMenuOpenedByARightClickTakesTheKeys)
{
    const auto background = window->getScreenBounds().getPosition() + juce::Point<int>(40, 300);
    ASSERT_TRUE(moravio::test::runTool({"xdotool", "mousemove", juce::String(background.x),
                                        juce::String(background.y), "click", "3"}));
    ASSERT_TRUE(pumpUntil([&] { return menuHasKeys(); }, 5000));
    ASSERT_TRUE(keys::press("Down"));
    EXPECT_EQ(highlightedLevelRow(), 1);
    EXPECT_EQ(path(), juce::StringArray("Menu"));
}

namespace
{
// The next id after `current` in the engine's list, wrapping.
int after(const VLCWrapper::TrackList& tracks, int current)
{
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].first == current)
            return tracks[(i + 1) % tracks.size()].first;
    return tracks.empty() ? -2 : tracks.front().first;
}
} // namespace

TEST_F(Keys, EachKeyOfTheTableGivesItsCommandOnAPlayingClip)
{
    ASSERT_TRUE(playClip("tracks.mkv"));
    vlc().addPlayListItem(moravio::test::clipPath("pattern.mkv"));
    ASSERT_TRUE(pumpUntil(
        [&] { return vlc().getAudioTrackList().size() == 3 && vlc().getSubtitles().size() == 3; },
        10000))
        << "the clip's two audio and two subtitle tracks (and \"Disable\") did not show: "
        << vlc().getAudioTrackList().size() << " audio, " << vlc().getSubtitles().size()
        << " subtitles";
    ASSERT_TRUE(keys::focus(*window));
    auto* bar = window->getControlComponent();
    auto& panel = bar->secondaryPanel();

    // Where the time lands after a seek from where it is now: within 1 s
    // before (key frames) to 3 s after (playback goes on meanwhile).
    auto seeksBy = [&](int64_t deltaMs) -> std::function<bool()>
    {
        const int64_t target =
            juce::jlimit<int64_t>(0, vlc().GetLength(), vlc().GetTime() + deltaMs);
        return [&, target]
        {
            const int64_t t = vlc().GetTime();
            return t >= target - 1000 && t <= target + 3000;
        };
    };
    auto volumeBy = [&](double delta) -> std::function<bool()>
    {
        const double expected = vlc().getVolume() + delta;
        const juce::String shown = "Audio Volume: " + juce::String((int)expected) + "%";
        return [&, expected, shown]
        {
            return vlc().getVolume() == expected && panel.isVisible() &&
                   panel.slider().getLabelText() == shown;
        };
    };
    auto nextSubtitles = [&]() -> std::function<bool()>
    {
        const int expected = after(vlc().getSubtitles(), vlc().getCurrentSubtitleIndex());
        return [&, expected] { return vlc().getCurrentSubtitleIndex() == expected; };
    };
    auto playing = [&](int index) -> std::function<bool()>
    {
        return [&, index]
        { return vlc().getCurrentPlayListItemIndex() == index && vlc().isPlaying(); };
    };
    const struct
    {
        const char* key;
        bool barShownFirst; // else the bar is hidden before the key, which must bring it up
        std::function<std::function<bool()>()> expect;
    } table[] = {
        {"space", false, [&] { return std::function<bool()>([&] { return vlc().isPaused(); }); }},
        {"XF86AudioPlay", false, [&] { return playing(0); }},
        {"Right", false, [&] { return seeksBy(10000); }},
        {"Left", false, [&] { return seeksBy(-10000); }},
        {"Down", true, [&] { return seeksBy(60000); }},
        {"Up", true, [&] { return seeksBy(-60000); }},
        // Without the bar, Up only brings it up.
        {"Up", false, [&] { return seeksBy(0); }},
        {"plus", false, [&] { return volumeBy(5); }},
        {"minus", false, [&] { return volumeBy(-5); }},
        {"XF86AudioRaiseVolume", false, [&] { return volumeBy(5); }},
        {"XF86AudioLowerVolume", false, [&] { return volumeBy(-5); }},
        {"m", false, [&] { return std::function<bool()>([&] { return vlc().GetMute(); }); }},
        {"XF86AudioMute", false,
         [&] { return std::function<bool()>([&] { return !vlc().GetMute(); }); }},
        {"a", false,
         [&]
         {
             const int before = vlc().getAudioTrack();
             return std::function<bool()>(
                 [&, before]
                 { return vlc().getAudioTrack() >= 0 && vlc().getAudioTrack() != before; });
         }},
        {"s", false, nextSubtitles},
        {"s", false, nextSubtitles},
        {"s", false, nextSubtitles},
        {"f", false, [&] { return std::function<bool()>([&] { return window->isFullScreen(); }); }},
        {"alt+Return", false,
         [&] { return std::function<bool()>([&] { return !window->isFullScreen(); }); }},
        {"XF86AudioNext", false, [&] { return playing(1); }},
        {"XF86AudioPrev", false, [&] { return playing(0); }},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.key);
        if (!row.barShownFirst)
        {
            clock += 5000;
            window->handleIdleTimeAndControlsVisibility();
            ASSERT_FALSE(bar->isVisible());
        }
        ASSERT_TRUE(bar->isVisible() || !row.barShownFirst);
        const auto done = row.expect();
        ASSERT_TRUE(keys::press(row.key));
        EXPECT_TRUE(pumpUntil(done, 5000));
        // (After a change of item, once the new one plays.)
        EXPECT_TRUE(pumpUntil([&] { return bar->isVisible(); }, 3000));
    }

    ASSERT_TRUE(keys::press("XF86AudioStop"));
    EXPECT_TRUE(pumpUntil([&] { return !vlc().isPlaying() && !vlc().isPaused(); }, 5000));
}

namespace
{
// The front page of a folder holding a folder "extra" and fifteen clips:
// sixteen tiles, two pages (twelve tiles, column by column, two a column).
class FrontPageKeys : public moravio::test::PlayerFixture
{
protected:
    void SetUp() override
    {
        films = cwd.folder().getChildFile("films");
        ASSERT_TRUE(films.getChildFile("extra").createDirectory());
        for (int i = 1; i <= 15; ++i)
            ASSERT_TRUE(juce::File(moravio::test::clipPath("pattern.mkv"))
                            .copyFileTo(films.getChildFile(
                                "clip" + juce::String(i).paddedLeft('0', 2) + ".mkv")));
        writeWindowedSettings("<VALUE name=\"SETTINGS_POSTER_BROWSER_ROOT_PATH\" val=\"" +
                              films.getFullPathName() + "\"/>");
        // Away from the window, the pointer highlights no tile of its own.
        ASSERT_TRUE(moravio::test::pointer::place({0, 0}));
        open();
        ASSERT_TRUE(keys::focus(*window));
        ASSERT_TRUE(window->isFrontpageVisible());
    }

    IconMenu& page() { return window->frontPage().page(); }
    // The name of the highlighted tile's entry, "" for none.
    juce::String highlighted()
    {
        const int tile = page().getHighlightedTile();
        if (tile < 0)
            return {};
        return juce::File(juce::String::fromUTF8(page().getMediaAtScreenIndex(tile).c_str()))
            .getFileName();
    }

    juce::File films;
};
} // namespace

TEST_F(FrontPageKeys, ArrowsMoveTheHighlightAcrossPagesAndOkPlaysTheClip)
{
    const struct
    {
        const char* key;
        const char* highlighted;
        int pageStart;
    } steps[] = {
        {"Right", "extra", 0},  // the first arrow shows the highlight
        {"Return", "films", 0}, // into the folder: its up tile
        {"BackSpace", "extra", 0},  {"Down", "clip01.mkv", 0},  {"Right", "clip03.mkv", 0},
        {"Right", "clip05.mkv", 0}, {"Right", "clip07.mkv", 0}, {"Right", "clip09.mkv", 0},
        {"Right", "clip11.mkv", 0},                             // the last column
        {"Right", "clip13.mkv", 4},                             // the page turns, as far as it goes
        {"Right", "clip15.mkv", 4}, {"Right", "clip15.mkv", 4}, // nothing beyond
        {"Left", "clip13.mkv", 4},  {"Left", "clip11.mkv", 4},  {"Left", "clip09.mkv", 4},
        {"Left", "clip07.mkv", 4},  {"Left", "clip05.mkv", 4}, // the first column
        {"Left", "clip03.mkv", 0},                             // the page turns back
        {"Up", "clip02.mkv", 0},    {"Up", "clip02.mkv", 0},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.key);
        ASSERT_TRUE(keys::press(step.key));
        EXPECT_EQ(highlighted(), juce::String(step.highlighted));
        EXPECT_EQ(page().getMediaStartIndex(), step.pageStart);
    }

    // The highlighted tile is framed in warm white, the others are not.
    const juce::Image shot = window->createComponentSnapshot(window->getLocalBounds());
    auto frameAt = [&](int screenIndex)
    {
        const auto tile =
            page()
                .getButtonAt(screenIndex, (float)window->getWidth(), (float)window->getHeight())
                .toNearestInt();
        const juce::Colour c = shot.getPixelAt(tile.getCentreX(), tile.getY() + 2);
        return c.getRed() > 230 && c.getGreen() > 220 && c.getBlue() > 120 && c.getBlue() < 200;
    };
    EXPECT_TRUE(frameAt(page().getHighlightedTile()));
    EXPECT_FALSE(frameAt(page().getHighlightedTile() + 2));

    // OK on a clip plays it.
    ASSERT_TRUE(keys::press("Return"));
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            return window->getVlc()->isPlaying() &&
                   juce::String(window->getVlc()->getCurrentPlayListItem()).endsWith("clip02.mkv");
        },
        10000));
    EXPECT_FALSE(window->isMenuVisible());
}

TEST_F(FrontPageKeys, WithoutAHighlightOkOpensTheMenu)
{
    ASSERT_TRUE(keys::press("Right"));
    ASSERT_TRUE(keys::press("BackSpace")); // at the root: the highlight goes
    EXPECT_EQ(page().getHighlightedTile(), IconMenu::InvalidIndex);
    ASSERT_TRUE(keys::press("Return"));
    EXPECT_TRUE(window->isMenuVisible());
}

TEST_F(FrontPageKeys, AMoveReportedUnderARestingPointerLeavesTheKeysHighlight)
{
    const auto tile =
        page().getButtonAt(6, (float)window->getWidth(), (float)window->getHeight()).toNearestInt();
    const auto resting = window->getScreenPosition() + tile.getCentre();
    ASSERT_TRUE(moravio::test::pointer::moveTo(resting));
    ASSERT_TRUE(pumpUntil([&] { return page().getHighlightedTile() == 6; }, 3000));
    ASSERT_TRUE(keys::press("Left"));
    EXPECT_EQ(page().getHighlightedTile(), 4);

    moravio::test::SeenPointer seen;
    juce::Desktop::getInstance().getMainMouseSource().triggerFakeMove();
    pumpUntil([&] { return seen.sawAt(resting); }, 3000);
    EXPECT_EQ(page().getHighlightedTile(), 4);
}

TEST_F(Keys, TheVolumeKeysStoreTheVolumeWithinTheSettingsRange)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    ASSERT_TRUE(keys::focus(*window));
    // Down past silence: the volume panel stops at its lowest, 1 %, and so
    // does the stored volume, never below the range the settings hold.
    vlc().setVolume(5.);
    ASSERT_TRUE(keys::press("minus"));
    auto& slider = window->getControlComponent()->secondaryPanel().slider();
    EXPECT_TRUE(pumpUntil([&] { return slider.getLabelText() == "Audio Volume: 1%"; }, 5000))
        << slider.getLabelText();
    close();
    const auto stored = juce::parseXML(cwd.folder().getChildFile("settings.xml"));
    ASSERT_NE(stored, nullptr);
    juce::String volume = "absent";
    for (auto* e : stored->getChildWithTagNameIterator("VALUE"))
        if (e->getStringAttribute("name") == moravio::settings::volume.name)
            volume = e->getStringAttribute("val");
    EXPECT_EQ(volume.getDoubleValue(), 1.) << volume;
}

TEST_F(Keys, SeekingOnPastTheEndEndsTheFilm)
{
    // Near its end a clip ends: the time goes on to the end, and never back
    // to the beginning (a seek to the length itself took the engine back to
    // its first seconds).
    ASSERT_TRUE(playClip("white.mkv"));
    const int64_t length = vlc().GetLength();
    ASSERT_GT(length, 2000);
    ASSERT_TRUE(keys::press("Right")); // 10 s on: past the end
    int64_t latest = 0;
    bool wentBack = false;
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            const int64_t t = vlc().GetTime();
            wentBack = wentBack || (latest > length - 1000 && t < length - 1000);
            latest = std::max(latest, t);
            return vlc().isEnded();
        },
        15000));
    EXPECT_FALSE(wentBack) << "the time went back to " << vlc().GetTime();
}
