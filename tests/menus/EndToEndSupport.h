#pragma once

// Shared by the end-to-end scenarios: they start the real program on the
// test display, drive it with real pointer events (xdotool) and judge what a
// person would see from screenshots (ImageMagick's import).
#include "support/PlayerFixture.h"
#include "support/ScreenPixels.h"

#include <functional>

namespace moravio::test::e2e
{
// Standard output of a tool, "" when it could not run.
juce::String outputOf(const juce::StringArray& arguments);

// Whether the two pictures are the same in the area (false for a null one).
bool sameArea(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area);

using moravio::test::isBright;
using moravio::test::isDark;
using moravio::test::isSaturated;
using moravio::test::share;

// The subtitles' yellow (the engine option the subtitle scenarios store), a
// colour neither a grey clip nor the on-screen controls have; the grey of
// the clip makeGreyClip writes.
bool isSubtitleYellow(juce::Colour c);
bool isClipGrey(juce::Colour c);
// Writes a 60 s 320x240 mid-grey clip there with ffmpeg; false on failure.
bool makeGreyClip(const juce::File& file);

// The white text of the menu rows in an area, as a string of 0 and 1: the
// video showing through the panel never gets that bright.
juce::String textMask(const juce::Image& image, juce::Rectangle<int> area);

// Where a person sees the rows: the menu panel hangs on the right edge of
// the window, below the title bar; its rows are 3.5 % of the window height.
struct Layout
{
    juce::Rectangle<int> window; // on the screen
    int row = 0;

    explicit Layout(juce::Rectangle<int> w);

    int half() const { return (int)(row * 0.5f); }
    int menuTop() const { return half() / 2 + row; }
    int menuHeight() const { return (window.getHeight() - 3 * row) - half() - half() / 2 - row; }
    int menuLeft(bool wide) const;
    int pathHeight(int entries) const { return juce::jmin(entries * row + 2, menuHeight() / 2); }
    // Screen points of a row of the path and of the level.
    juce::Point<int> pathRow(bool wide, int index) const;
    juce::Point<int> levelRow(bool wide, int pathEntries, int index) const;
    // Screen areas: the level's text of the narrow panel, outside the logo;
    // inside the wide panel; the panel's rows right of their icons; the
    // background left of every panel; a band under the title bar, inside the
    // picture of a 4:3 clip and in the top band when it is shown at 16:9.
    juce::Rectangle<int> narrowText() const;
    juce::Rectangle<int> widePanel(int pathEntries) const;
    juce::Rectangle<int> rows(bool wide) const;
    juce::Rectangle<int> background() const;
    juce::Rectangle<int> topBand() const;
    juce::Point<int> backgroundPoint() const;
};

class ProgramFixture : public PlayerFixture
{
protected:
    void TearDown() override;

    // The whole screen, kept as menus-<name>.png in the build tree when named.
    juce::Image screenshot(const juce::String& name = {});
    // Polls the screen (for at most 15 s) until the picture passes the test.
    bool waitFor(const std::function<bool(const juce::Image&)>& test);
    // Until the area changed from `before` and then held still.
    bool waitForNewStillPicture(const juce::Image& before, juce::Rectangle<int> area);
    void click(juce::Point<int> at, int button);
    // Clicks, then waits until the menu's text in the area has changed and
    // holds still.
    bool clickAndWaitForNewLevel(juce::Point<int> at, juce::Rectangle<int> rows);
    // From the front page: the menu (a right click), "Open" (the
    // favourites), the first favourite folder, then a click on its entry at
    // row (row 2 is the first entry, after "Play All" and "Add All"). False,
    // with the failure said, when a level did not open; the caller judges
    // what the click started.
    bool openFavouriteEntry(const Layout& layout, int row);
    // A favourite folder "clips" holding a 60 s clip "long.mkv".
    juce::File makeFavouriteClipsFolder();
    // Starts the program (windowed settings, and any more value elements,
    // written first) and finds its window; the layout's window is empty when
    // it did not appear.
    Layout startProgram(const juce::String& moreSettings = {});
    // Starts the program as a first start does (no settings: full screen)
    // with these arguments, its standard error kept in errors(), and finds
    // its window as startProgram does.
    Layout startFirstTime(const juce::StringArray& arguments);
    // The lines of the program's standard error so far (startFirstTime).
    juce::StringArray errors() const;

    juce::ChildProcess app;
    juce::String windowId; // the program's window, as xdotool names it

private:
    Layout findWindow();
    // The window's frame-less geometry on the screen, as xdotool reads it.
    static juce::Rectangle<int> geometryOf(const juce::String& id);
    juce::File errorFile() const;
};
} // namespace moravio::test::e2e
