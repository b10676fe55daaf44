// The menu on the real window driven with keys only, as with a remote, from
// a first start (full screen): a call-out editor closed with Escape gives
// the keys back to the menu, backing out of the file browser with
// Backspace leaves the folder "Open" comes back to as it was, and the
// arrows move the highlight on screen whichever of the player's windows has
// the focus (no window manager, the pointer resting on the picture).
#include "MenuTestSupport.h"

#include "app/Settings.h"
#include "app/VLCNativePopupComponent.h"
#include "controls/ControlComponent.h"
#include "controls/KeyNote.h"
#include "engine/VLCWrapper.h"
#include "files/MediaFiles.h"
#include "support/DesktopSupport.h"
#include "support/ScreenPixels.h"
#include "support/VirtualDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

using moravio::test::pumpFor;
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

// The rows (screen y) where the key frame's colour runs across a third of
// the screen area or more: the frame's top and bottom edges. Stray pixels
// of a like colour (the picture or a subtitle under the menu) do not count.
std::vector<int> keyFrameEdges(juce::Rectangle<int> area)
{
    std::vector<int> edges;
    const juce::Image shot = desktop::screenImage(area);
    if (!shot.isValid())
        return edges;
    for (int y = 0; y < shot.getHeight(); ++y)
    {
        int across = 0;
        for (int x = 0; x < shot.getWidth(); ++x)
            across += isKeyFrame(shot.getPixelAt(x, y)) ? 1 : 0;
        if (across >= juce::jmax(20, shot.getWidth() / 3))
            edges.push_back(area.getY() + y);
    }
    return edges;
}

// Where the key frame shows in the screen area: the mean height (screen y)
// of its edges; -1 when it shows nowhere there.
int keyFrameY(juce::Rectangle<int> area)
{
    const auto edges = keyFrameEdges(area);
    if (edges.empty())
        return -1;
    long long sum = 0;
    for (const int y : edges)
        sum += y;
    return (int)(sum / (long long)edges.size());
}

juce::String joined(const std::vector<int>& values)
{
    juce::StringArray texts;
    for (const int value : values)
        texts.add(juce::String(value));
    return texts.joinIntoString(" ");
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

    SecondaryControlComponent& panel() { return window->getControlComponent()->secondaryPanel(); }
    VLCWrapper& engine() { return *window->getVlc(); }

    // Presses a key `times` times.
    void press(const char* key, int times)
    {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(keys::press(key)) << key;
    }
    // Runs the rows of a path from the top level, as with a remote.
    void runRows(std::initializer_list<const char*> labels)
    {
        for (const char* label : labels)
            ASSERT_NO_FATAL_FAILURE(runRow(label));
    }
    // Backspace up to the top level, the menu still open.
    void backToTop()
    {
        for (int step = 0; step < 16 && path().size() > 1; ++step)
            ASSERT_TRUE(keys::press("BackSpace"));
        ASSERT_EQ(path().size(), 1);
    }
    // Waits until the value passes (the panel hands changes on later).
    static bool becomes(const std::function<bool()>& test) { return pumpUntil(test, 3000); }
    // Within the engine's float precision.
    static bool near(double a, double b)
    {
        return std::abs(a - b) < 1e-4 * std::max(1., std::abs(b));
    }
};

// How many pixel rows of the screen area hold a pixel that passes the test:
// the height of the letters there.
int inkHeight(juce::Rectangle<int> area, const std::function<bool(juce::Colour)>& test)
{
    const juce::Image shot = desktop::screenImage(area);
    int rows = 0;
    for (int y = 0; shot.isValid() && y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            if (test(shot.getPixelAt(x, y)))
            {
                ++rows;
                break;
            }
    return rows;
}

bool isWhiteText(juce::Colour c)
{
    return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200;
}

bool isBlackText(juce::Colour c)
{
    return desktop::brightness(c) < 50;
}

bool isGreen(juce::Colour c)
{
    return c.getGreen() > 100 && c.getRed() < 80 && c.getBlue() < 80;
}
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

TEST_F(MenuByKeys, EverySliderOfThePanelChangesWithKeysAlone)
{
    ASSERT_NO_FATAL_FAILURE(openWithKeys());
    ASSERT_TRUE(playClip("keys-film.mkv"));
    // The clip's green picture, left of the menu.
    const auto screen = window->getScreenBounds();
    const juce::Rectangle<int> picture(screen.getX() + screen.getWidth() / 5,
                                       screen.getY() + screen.getHeight() / 4, 150, 200);
    const auto greenShare = [&] {
        return moravio::test::share(desktop::screenImage(picture), picture.withZeroOrigin(),
                                    isGreen);
    };
    ASSERT_TRUE(pumpUntil([&] { return greenShare() > 0.9; }, 10000)) << "the clip does not show";
    // With no window manager the focus follows the pointer, resting on the picture.
    if (!moravio::test::VirtualDisplay::hasWindowManager())
        desktop::letFocusFollowPointer();
    ASSERT_TRUE(pointer::moveTo(picture.getCentre()));
    ASSERT_NO_FATAL_FAILURE(openMenu());

    // The picture adjustments: Left and Right change one, Up and Down go
    // from one to the next (Contrast, Brightness, Saturation, Hue, Gamma).
    ASSERT_NO_FATAL_FAILURE(runRows({"Video", "Adjust", "Enable", "Brightness"}));
    ASSERT_TRUE(pumpUntil([&] { return panel().isAdjusting(); }, 3000));
    press("Left", 10);
    EXPECT_TRUE(becomes([&] { return near(engine().getVideoBrightness(), 0.5); }))
        << engine().getVideoBrightness();
    EXPECT_TRUE(pumpUntil([&] { return greenShare() < 0.1; }, 5000))
        << "the picture did not darken";
    const struct
    {
        const char* move;
        const char* key;
        int times;
        double (VLCWrapper::*value)() const;
        double expected;
    } picture_[] = {
        {"Down", "Right", 4, &VLCWrapper::getVideoSaturation, 1.2},
        {"Down", "Right", 2, &VLCWrapper::getVideoHue, engine().getVideoHue() + 10.},
        {"Down", "Left", 2, &VLCWrapper::getVideoGamma, 0.9},
        {"Down", "Right", 2, &VLCWrapper::getVideoContrast, 1.1},
        {"Up", "Right", 6, &VLCWrapper::getVideoGamma, 1.2},
    };
    for (const auto& step : picture_)
    {
        ASSERT_TRUE(keys::press(step.move));
        press(step.key, step.times);
        EXPECT_TRUE(becomes([&] { return near((engine().*step.value)(), step.expected); }))
            << step.move << " then " << step.key << " x" << step.times << ": "
            << (engine().*step.value)() << " for " << step.expected;
    }
    // Return ends: the arrows move the menu's highlight again.
    ASSERT_TRUE(keys::press("Return"));
    EXPECT_FALSE(panel().isAdjusting());
    const int row = highlightedRow();
    ASSERT_TRUE(keys::press("Up"));
    EXPECT_EQ(highlightedRow(), row - 1);
    EXPECT_TRUE(near(engine().getVideoGamma(), 1.2));
    ASSERT_NO_FATAL_FAILURE(backToTop());

    // The delays, from Sound and Subtitles; Down goes on to the speed. A
    // delay goes past the slider's ends (its range moves).
    ASSERT_NO_FATAL_FAILURE(runRows({"Sound", "Delay"}));
    press("Right", 3);
    EXPECT_TRUE(becomes([&] { return engine().getAudioDelay() == 300000; }))
        << engine().getAudioDelay();
    ASSERT_TRUE(keys::press("Down"));
    ASSERT_TRUE(keys::press("Right"));
    EXPECT_TRUE(becomes([&] { return near(engine().getRate(), 120.); })) << engine().getRate();
    ASSERT_TRUE(keys::press("BackSpace"));
    EXPECT_FALSE(panel().isAdjusting());
    ASSERT_NO_FATAL_FAILURE(backToTop());

    ASSERT_NO_FATAL_FAILURE(runRows({"Subtitles", "Delay"}));
    press("Left", 25);
    EXPECT_TRUE(becomes([&] { return engine().getSubtitleDelay() == -2500000; }))
        << engine().getSubtitleDelay();
    ASSERT_TRUE(keys::press("Escape"));
    EXPECT_FALSE(panel().isAdjusting());
    EXPECT_TRUE(window->isMenuVisible());

    // The subtitles' position, by 20 px steps on a 720 px screen.
    const char* margin = moravio::settings::subtitleMargin.name;
    const int marginBefore = engine().getVoutOptionInt(margin);
    ASSERT_NO_FATAL_FAILURE(runRows({"Position", "Custom"}));
    press("Right", 3);
    EXPECT_TRUE(becomes([&] { return engine().getVoutOptionInt(margin) == marginBefore + 60; }))
        << engine().getVoutOptionInt(margin);
    ASSERT_TRUE(keys::press("Return"));
    ASSERT_NO_FATAL_FAILURE(backToTop());
    ASSERT_NO_FATAL_FAILURE(runRows({"Subtitles"}));

    // The call-out editors: Left and Right change a range, Up and Down go
    // through the palette, Return chooses; the setting is stored.
    ASSERT_NO_FATAL_FAILURE(runRow("Opacity"));
    ASSERT_TRUE(pumpUntil([] { return modal().getNumModalComponents() > 0; }, 3000));
    press("Left", 4);
    ASSERT_TRUE(keys::press("Return"));
    ASSERT_TRUE(pumpUntil([] { return modal().getNumModalComponents() == 0; }, 3000));
    EXPECT_EQ(window->getSettings().getIntValue(moravio::settings::subtitleOpacity.name), 235);
    EXPECT_TRUE(pumpUntil([&] { return menuHasKeys(); }, 3000));

    ASSERT_NO_FATAL_FAILURE(runRow("Color"));
    ASSERT_TRUE(pumpUntil([] { return modal().getNumModalComponents() > 0; }, 3000));
    ASSERT_TRUE(keys::press("Down"));
    ASSERT_TRUE(keys::press("Return"));
    ASSERT_TRUE(pumpUntil([] { return modal().getNumModalComponents() == 0; }, 3000));
    EXPECT_EQ(window->getSettings().getIntValue(moravio::settings::subtitleColor.name), 0xffff00)
        << "white, then yellow";

    // The slider mode pop-up from a key with the menu closed: its first
    // entry, the volume, then Left.
    ASSERT_TRUE(keys::press("Escape"));
    ASSERT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 3000));
    const double volume = engine().getVolume();
    ASSERT_TRUE(keys::press("p"));
    ASSERT_TRUE(pumpUntil([] { return modal().getNumModalComponents() > 0; }, 3000))
        << "P did not open the slider mode menu";
    ASSERT_TRUE(keys::press("Down"));
    ASSERT_TRUE(keys::press("Return"));
    ASSERT_TRUE(pumpUntil([&] { return panel().isAdjusting(); }, 3000));
    press("Left", 2);
    EXPECT_TRUE(becomes([&] { return near(engine().getVolume(), volume - 10.); }))
        << engine().getVolume();
    ASSERT_TRUE(keys::press("Return"));
    EXPECT_FALSE(panel().isAdjusting());
}

TEST_F(MenuByKeys, KeysShowANoteOverThePictureAndLevelsOpenOnTheirChoice)
{
    ASSERT_NO_FATAL_FAILURE(openWithKeys());
    ASSERT_TRUE(playClip("white.mkv"));
    if (!moravio::test::VirtualDisplay::hasWindowManager())
        desktop::letFocusFollowPointer();
    const auto screen = window->getScreenBounds();
    ASSERT_TRUE(pointer::moveTo(screen.getCentre()));
    // The band near the top left corner where the notes show: the note's
    // dark plate with its white letters, in place of what was there.
    const int text = (int)menuItemTextHeight(window->getControlComponent()->getItemHeight());
    const juce::Rectangle<int> band(screen.getX() + text + text / 4, screen.getY() + 2 * text,
                                    3 * text, 2 * text);
    const auto bright = [&]
    {
        const auto shot = desktop::screenImage(band);
        return moravio::test::share(shot, shot.getBounds(), moravio::test::isBright);
    };
    const auto dark = [&]
    {
        const auto shot = desktop::screenImage(band);
        return moravio::test::share(shot, shot.getBounds(), moravio::test::isDark);
    };
    ASSERT_TRUE(pumpUntil([&] { return bright() < 0.01 || dark() < 0.01; }, 5000))
        << "the band is neither the picture nor the black beside it";
    const double brightBefore = bright();
    const auto noteShows = [&] { return dark() > 0.3 && bright() > brightBefore + 0.01; };
    const auto noteGone = [&] { return std::abs(bright() - brightBefore) < 0.005; };

    const auto& note = window->keyNote();
    ASSERT_TRUE(keys::press("m"));
    EXPECT_EQ(note.text(), "Muted");
    EXPECT_TRUE(pumpUntil(noteShows, 3000)) << "no note over the picture";
    // The volume slider says 0 % while muted.
    EXPECT_EQ(panel().slider().getLabelText(), "Audio Volume: 0%");
    // Gone after its time (about 2 s).
    EXPECT_TRUE(pumpUntil(noteGone, 10000)) << "the note stayed";
    ASSERT_TRUE(keys::press("m"));
    EXPECT_EQ(note.text(), "Sound on");
    EXPECT_NE(panel().slider().getLabelText(), "Audio Volume: 0%");

    ASSERT_TRUE(keys::press("Right"));
    EXPECT_TRUE(note.text().startsWith("+10 s ")) << note.text();
    EXPECT_TRUE(pumpUntil(noteShows, 3000));
    ASSERT_TRUE(keys::press("plus"));
    EXPECT_TRUE(note.text().startsWith("Volume: ")) << note.text();

    // The tracks by name, S and A each taking the next.
    ASSERT_TRUE(playClip("tracks.mkv"));
    ASSERT_TRUE(pumpUntil([&] { return engine().getSubtitles().size() >= 3; }, 5000));
    ASSERT_TRUE(keys::press("s"));
    EXPECT_TRUE(note.text() == "Subtitles: English" || note.text() == "Subtitles: French")
        << note.text();
    ASSERT_TRUE(keys::press("a"));
    EXPECT_TRUE(note.text() == "Audio: English" || note.text() == "Audio: French") << note.text();

    // Select Track opens on the track that plays, not on "Disable".
    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_NO_FATAL_FAILURE(runRows({"Sound", "Select Track"}));
    const int playing = level().indexOf(
        [&]
        {
            for (int i = 0; i < menu().levelList().size(); ++i)
                if (menu().levelList().getItem(i).getIcon() != nullptr)
                    return menu().levelList().getItem(i).getName();
            return juce::String();
        }());
    ASSERT_GT(playing, 0) << level().joinIntoString(" | ");
    // Read again on each look: the menu may still be laid out for the
    // longer path when the level opens.
    auto& list = menu().levelList().getListBox();
    juce::Rectangle<int> rowOnScreen;
    int frame = -1;
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            rowOnScreen = list.getRowPosition(playing, true) + list.getScreenPosition();
            frame = keyFrameY(menu().getScreenBounds());
            return frame >= rowOnScreen.getY() && frame < rowOnScreen.getBottom();
        },
        5000))
        << "the highlight is at " << frame << " (edges at "
        << joined(keyFrameEdges(menu().getScreenBounds())) << "), the playing track's row at "
        << rowOnScreen.toString() << "; highlighted row " << highlightedRow() << ", playing row "
        << playing;
    EXPECT_EQ(highlightedRow(), playing) << level().joinIntoString(" | ");
}

TEST_F(MenuByKeys, ThePanelsLabelIsAsTallAsTheMenuRowsAndTheMenuAsWideAsItsRows)
{
    ASSERT_NO_FATAL_FAILURE(openWithKeys());
    ASSERT_NO_FATAL_FAILURE(openMenu());
    // Letters on screen: a level row's white label (one the highlight is
    // not on), and the slider panel's black label.
    const auto compare = [&](const char* size)
    {
        SCOPED_TRACE(size);
        auto& list = menu().levelList().getListBox();
        const int highlighted = highlightedRow() - path().size();
        const int row = highlighted == 1 ? 2 : 1;
        const int H = list.getRowHeight();
        const auto rowArea =
            (list.getRowPosition(row, true) + list.getScreenPosition()).withTrimmedLeft(2 * H);
        int rowInk = 0, panelInk = 0;
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                rowInk = inkHeight(rowArea, isWhiteText);
                panelInk = inkHeight(panel().slider().getScreenBounds(), isBlackText);
                return rowInk > 0 && panelInk * 100 >= rowInk * 85;
            },
            5000))
            << "the panel's letters are " << panelInk << " px tall, the menu rows' " << rowInk;
    };
    compare("100 %");

    // 150 %, with the keys. (French labels uncut: LanguageEndToEnd.)
    ASSERT_NO_FATAL_FAILURE(runRows({"Player", "Menu font size", "150%"}));
    ASSERT_NO_FATAL_FAILURE(backToTop());
    pumpFor(100); // the window lays the menu out again
    const int wide = (3 * window->getWidth()) / 4;
    EXPECT_GE(menuWidth(), juce::jmin(wide, menu().preferredWidth()))
        << "the rows are cut: " << level().joinIntoString(" | ");
    compare("150 %");
    AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(100, nullptr);
}
