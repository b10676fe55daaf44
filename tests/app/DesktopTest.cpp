// The player on the desktop as a person sees it: the screen is read where
// the video should come through the window and where the control bar should
// cover it. Runs under whichever desktop the test display has (see
// VirtualDisplay); the cases that need a window manager say so when there
// is none. A failing test leaves a screenshot of the whole screen at its
// first failure in the build tree (tests/screenshots/[<desktop>/]desktop-<test>.png).
#include "app/VLCNativePopupComponent.h"
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "controls/OverlayFader.h"
#include "engine/VLCWrapper.h"
#include "menu/AbstractMenu.h"
#include "support/DesktopSupport.h"
#include "support/OtherProgramWindow.h"
#include "support/PlayerFixture.h"
#include "support/ScreenPixels.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <memory>

using namespace moravio::test;

namespace
{
bool isRed(juce::Colour c)
{
    return c.getRed() > 200 && c.getGreen() < 60 && c.getBlue() < 60;
}

bool isGreen(juce::Colour c)
{
    return c.getGreen() > 200 && c.getRed() < 60 && c.getBlue() < 60;
}

// A desktop panel along the top of the screen, opaque green.
class Panel : public juce::Component
{
public:
    explicit Panel(int height) : juce::Component("panel")
    {
        const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        setOpaque(true);
        setBounds(0, 0, screen->totalArea.getWidth(), height);
        addToDesktop(0);
        desktop::makeTopPanel(*this, height);
        setVisible(true);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::lime); }
};

juce::Rectangle<int> screenArea()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
}

// Keeps the screen as it is at a test's first failure, in the build tree.
class FirstFailureScreenshot : public ::testing::EmptyTestEventListener
{
public:
    // Named after the test that is running (asked here: the test framework
    // holds its lock while it reports a failure).
    FirstFailureScreenshot()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto name = juce::String("desktop-") + test->test_suite_name() + "-" + test->name();
        m_file = screenshotFolder(MORAVIO_SCREENSHOT_DIR)
                     .getChildFile(name.replaceCharacters("/", "_") + ".png");
    }

private:
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (!result.failed() || m_taken)
            return;
        m_taken = true;
        screenshotTo(m_file);
        std::cerr << "The screen at the first failure is kept in " << m_file.getFullPathName()
                  << "\n";
    }

    juce::File m_file;
    bool m_taken = false;
};

// A player window on the test display, with the clock of its fades in the
// test's hands, and the points of the screen its tests read.
class OnTheDesktop : public PlayerFixture
{
protected:
    OnTheDesktop() { ::testing::UnitTest::GetInstance()->listeners().Append(m_screenshot); }
    ~OnTheDesktop() override
    {
        // Handed back by the listeners, and gone with this.
        std::unique_ptr<::testing::TestEventListener> done(
            ::testing::UnitTest::GetInstance()->listeners().Release(m_screenshot));
    }

    // Opens the window from the settings written; the clock starts at the
    // real time, so that activity the window saw before (the pointer under
    // the new window) lies in its past.
    void openWithClock()
    {
        open();
        window->overlay().setClock([this] { return clock; });
    }

    // A synthetic move over the component tells the window where the
    // pointer rests: over a child nothing fades or hides.
    void pointerRestsOn(juce::Component& component)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::Point<float> at(5.f, 5.f);
        window->mouseMove(juce::MouseEvent(source, at, {}, 0.f, 0.f, 0.f, 0.f, 0.f, &component,
                                           &component, juce::Time::getCurrentTime(), at,
                                           juce::Time::getCurrentTime(), 0, false));
        window->handleIdleTimeAndControlsVisibility();
    }

    // Plays the white clip with the bar held up.
    void playWhite()
    {
        ASSERT_TRUE(playClip("white.mkv"));
        pointerRestsOn(window->getControlComponent()->slider());
    }

    // The middle of the window, where nothing covers the video, and a point
    // in the bar's bottom band, which the bar paints nearly black.
    juce::Point<int> videoPoint() const { return window->getScreenBounds().getCentre(); }
    juce::Point<int> barPoint() const
    {
        const auto bar = window->getControlComponent()->getScreenBounds();
        return {bar.getCentreX(), bar.getBottom() - 4};
    }

    // Waits until the screen shows the white video through the window and
    // the dark bar over it.
    bool videoShowsUnderTheBar()
    {
        return pumpUntil(
            [&]
            {
                return desktop::isBright(desktop::pixelAt(videoPoint())) &&
                       desktop::isDark(desktop::pixelAt(barPoint()));
            },
            20000);
    }

    // Whether the screen shows the window as it paints itself, read every
    // 8 pixels: all of it, and nothing over it or left of an earlier frame.
    bool screenShowsTheWindowAsItPaints()
    {
        const auto area = window->getScreenBounds();
        const auto painted = window->createComponentSnapshot(window->getLocalBounds(), true, 1.f);
        const auto seen = desktop::screenImage(area);
        if (seen.isNull() || painted.getBounds() != seen.getBounds())
            return false;
        for (int y = 0; y < seen.getHeight(); y += 8)
            for (int x = 0; x < seen.getWidth(); x += 8)
            {
                const auto a = juce::Colours::black.overlaidWith(painted.getPixelAt(x, y));
                const auto b = seen.getPixelAt(x, y);
                if (std::abs(a.getRed() - b.getRed()) > 24 ||
                    std::abs(a.getGreen() - b.getGreen()) > 24 ||
                    std::abs(a.getBlue() - b.getBlue()) > 24)
                    return false;
            }
        return true;
    }

    // The window's shapes (drawing and pointer) leave the picture to the
    // compositor: in full screen nothing (drawn, a pixel in the corner at
    // most), in a window the resizable border's ring alone.
    bool coversNothingOfThePicture()
    {
        const auto inside = window->getLocalBounds().reduced(8);
        for (bool input : {false, true})
        {
            const auto shape = desktop::shapeOf(*window, input);
            const auto bounds = shape.getBounds();
            const bool empty =
                input ? shape.isEmpty() : bounds.getWidth() * bounds.getHeight() <= 1;
            if (window->isFullScreen() ? !empty : shape.intersectsRectangle(inside))
                return false;
        }
        return true;
    }
    bool coversItsWholeWindow()
    {
        for (bool input : {false, true})
            if (!desktop::shapeOf(*window, input).containsRectangle(window->getLocalBounds()))
                return false;
        return true;
    }
    juce::String shapes()
    {
        return "drawn " + desktop::shapeOf(*window, false).getBounds().toString() + ", pointer " +
               desktop::shapeOf(*window, true).getBounds().toString();
    }

    int64_t clock = juce::Time::currentTimeMillis();

private:
    FirstFailureScreenshot* m_screenshot = new FirstFailureScreenshot; // owned by the listeners
};

// The player started windowed, as most tests of changes start it.
class Desktop : public OnTheDesktop
{
protected:
    void SetUp() override
    {
        writeWindowedSettings();
        openWithClock();
    }
};

// How a user comes to watch a film: in a window, or over the whole screen
// from the first start (full screen is the default), from the F key in a
// window, or in a window maximised through the window manager (as a double
// click on a title bar asks).
struct StartState
{
    const char* name;
    bool storedFullScreen; // the settings a start reads
    bool pressF;
    bool maximise;
};

void PrintTo(const StartState& start, std::ostream* out)
{
    *out << start.name;
}

const StartState startStates[] = {
    {"Windowed", false, false, false},
    {"FullScreenFirstStart", true, false, false},
    {"WindowedThenF", false, true, false},
    {"Maximised", false, false, true},
};

class DesktopStart : public OnTheDesktop, public ::testing::WithParamInterface<StartState>
{
protected:
    void SetUp() override
    {
        const auto& start = GetParam();
        if (start.maximise && !VirtualDisplay::hasWindowManager())
            GTEST_SKIP() << "maximising needs a window manager; this display has none";
        if (start.storedFullScreen)
            writeSettings({});
        else
            writeWindowedSettings();
        openWithClock();
        if (start.pressF)
        {
            ASSERT_TRUE(keys::focus(*window));
            ASSERT_TRUE(keys::press("f"));
        }
        if (start.maximise)
        {
            ASSERT_TRUE(pumpUntil([&] { return desktop::isViewable(*window); }, 10000));
            desktop::requestState(*window, "_NET_WM_STATE_MAXIMIZED_VERT", true,
                                  "_NET_WM_STATE_MAXIMIZED_HORZ");
        }
        ASSERT_TRUE(pumpUntil([&] { return reached(); }, 20000))
            << start.name << ": the window is at " << desktop::screenBoundsOf(*window).toString();
    }

    // Whether the window manager and the window have the start's state.
    bool reached()
    {
        const auto& start = GetParam();
        const auto onScreen = desktop::screenBoundsOf(*window);
        if (onScreen != window->getScreenBounds() || !desktop::isViewable(*window))
            return false;
        if (start.maximise)
            return desktop::hasState(*window, "_NET_WM_STATE_MAXIMIZED_VERT") &&
                   desktop::hasState(*window, "_NET_WM_STATE_MAXIMIZED_HORZ") &&
                   onScreen.getWidth() > 800 && onScreen.getHeight() > 600; // the window's own size
        if (start.storedFullScreen || start.pressF)
            return window->isFullScreen() && onScreen == screenArea();
        return true;
    }
};
} // namespace

INSTANTIATE_TEST_SUITE_P(From, DesktopStart, ::testing::ValuesIn(startStates),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(DesktopStart, TheFilmShowsWithTheBarAndTheMenuOverItAndEndsOnTheFrontPage)
{
    ASSERT_TRUE(playClip("white.mkv"));
    EXPECT_TRUE(desktop::isBright(desktop::waitForPixel(videoPoint(), desktop::isBright)))
        << "the picture";

    // The pointer moved over the picture brings the bar up over it.
    ASSERT_TRUE(pointer::moveTo(videoPoint() + juce::Point<int>(40, 40)));
    ASSERT_TRUE(pointer::moveTo(videoPoint()));
    EXPECT_TRUE(videoShowsUnderTheBar()) << "the bar over the picture";

    // A right click brings the menu up over it: where the menu lies, the
    // picture no longer shows; beside it, it still does.
    ASSERT_TRUE(pointer::rightClick());
    ASSERT_TRUE(pumpUntil([&] { return window->isMenuVisible(); }, 10000));
    const auto menu = window->getMenu()->asComponent()->getScreenBounds();
    const juce::Point<int> inMenu(menu.getX() + menu.getWidth() / 8, menu.getCentreY());
    const juce::Point<int> besideMenu(menu.getX() - 40, menu.getCentreY());
    EXPECT_FALSE(desktop::isBright(
        desktop::waitForPixel(inMenu, [](juce::Colour c) { return !desktop::isBright(c); })))
        << "the menu over the picture";
    EXPECT_TRUE(desktop::isBright(desktop::pixelAt(besideMenu))) << "the picture beside the menu";
    ASSERT_TRUE(pointer::press());
    ASSERT_TRUE(pointer::release());
    ASSERT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 10000));

    // Seeking on past the end ends the film: the front page comes back, all
    // of it on the screen, with no bar over it.
    ASSERT_TRUE(keys::focus(*window));
    ASSERT_TRUE(keys::press("Right"));
    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isEnded(); }, 15000));
    EXPECT_TRUE(pumpUntil([&] { return !window->getControlComponent()->isVisible(); }, 10000))
        << "the bar stays over the front page";
    EXPECT_TRUE(pumpUntil([&] { return screenShowsTheWindowAsItPaints(); }, 10000))
        << "the front page is not on the screen whole";
    EXPECT_TRUE(window->isFrontpageVisible());
}

TEST_P(DesktopStart, TheBarFadesOnTheScreenThenTheVideoShowsWhereItWas)
{
    playWhite();
    pointerRestsOn(*window);
    ASSERT_TRUE(videoShowsUnderTheBar());
    const int bar = desktop::brightness(desktop::pixelAt(barPoint()));

    clock += 750; // half way through the fade
    window->handleIdleTimeAndControlsVisibility();
    const auto fading = desktop::waitForPixel(barPoint(),
                                              [&](juce::Colour c)
                                              {
                                                  const int b = desktop::brightness(c);
                                                  return b > bar + 40 && b < 255 - 40;
                                              });
    EXPECT_GT(desktop::brightness(fading), bar + 40) << fading.toDisplayString(false);
    EXPECT_LT(desktop::brightness(fading), 255 - 40) << fading.toDisplayString(false);

    clock += 300;
    window->handleIdleTimeAndControlsVisibility();
    EXPECT_FALSE(window->getControlComponent()->isVisible());
    EXPECT_TRUE(desktop::isBright(desktop::waitForPixel(barPoint(), desktop::isBright)));
}

// While a film plays with the bar, the title bar and the menu hidden, the
// window leaves the picture to the compositor: it covers none of it, for
// drawing or for the pointer, and a pointer at rest over the picture leaves
// it so. The first pointer move over the picture, and a key, give the window
// its whole shape back and bring the bar up on the screen, the keys still
// reaching the player.
TEST_P(DesktopStart, NothingDrawnOverTheFilmCoversNoneOfItUntilAMoveOrAKey)
{
    ASSERT_TRUE(keys::focus(*window));
    ASSERT_TRUE(playClip("white.mkv"));
    ASSERT_TRUE(pointer::moveTo(videoPoint()));
    ASSERT_TRUE(videoShowsUnderTheBar());
    EXPECT_TRUE(coversItsWholeWindow()) << shapes();
    const auto hideEverything = [&]
    {
        clock += OverlayFader::hideAfterMs + 50;
        window->handleIdleTimeAndControlsVisibility();
        ASSERT_FALSE(window->getControlComponent()->isVisible());
    };

    hideEverything();
    EXPECT_TRUE(pumpUntil([&] { return coversNothingOfThePicture(); }, 10000)) << shapes();
    EXPECT_TRUE(desktop::isBright(desktop::waitForPixel(barPoint(), desktop::isBright)))
        << "the picture where the bar was";
    pumpFor(600);
    EXPECT_TRUE(coversNothingOfThePicture()) << "the pointer at rest: " << shapes();
    EXPECT_FALSE(window->getControlComponent()->isVisible()) << "the pointer at rest";

    ASSERT_TRUE(pointer::place(videoPoint() + juce::Point<int>(40, 40)));
    EXPECT_TRUE(pumpUntil([&] { return coversItsWholeWindow(); }, 10000))
        << "after a pointer move: " << shapes();
    EXPECT_TRUE(videoShowsUnderTheBar()) << "the bar after a pointer move";

    hideEverything();
    ASSERT_TRUE(pumpUntil([&] { return coversNothingOfThePicture(); }, 10000)) << shapes();
    ASSERT_TRUE(keys::press("Up"));
    EXPECT_TRUE(pumpUntil([&] { return coversItsWholeWindow(); }, 10000))
        << "after a key: " << shapes();
    EXPECT_TRUE(videoShowsUnderTheBar()) << "the bar after a key";
    EXPECT_TRUE(desktop::hasInputFocus(*window));
}

// Another window raised over the player covers it where it lies, the bar
// included; raising the player again brings the video back over it. Over a
// full-screen player, some window managers keep the player on top instead:
// then the video still shows under the bar. Never does the other window
// show through the player, between the video and the bar.
TEST_P(DesktopStart, AnotherWindowRaisedCoversThePlayerOnlyThereUntilThePlayerIsRaised)
{
    playWhite();
    ASSERT_TRUE(videoShowsUnderTheBar());
    const auto middle = videoPoint();
    const auto bar = barPoint();
    // From above the middle down past the bar point, on the screen.
    const auto otherBounds =
        juce::Rectangle<int>(middle.x - 100, middle.y - 100, 200, bar.y + 3 - (middle.y - 100));
    OtherProgramWindow other(otherBounds);
    // (A window manager places a new window where it likes.)
    ASSERT_TRUE(desktop::placeWindow(other, otherBounds));
    desktop::raise(other);
    const bool fullScreen = window->isFullScreen();
    const auto covered = [&]
    { return isRed(desktop::pixelAt(middle)) && isRed(desktop::pixelAt(bar)); };
    const auto uncovered = [&] {
        return desktop::isBright(desktop::pixelAt(middle)) &&
               desktop::isDark(desktop::pixelAt(bar));
    };
    // A window manager may move a new window again after it granted the
    // place asked for; it is put back, as its program would, and the
    // failure says where it went.
    juce::Rectangle<int> movedTo;
    const bool seen = pumpUntil(
        [&]
        {
            if (covered() || (fullScreen && uncovered()))
                return true;
            if (const auto at = desktop::screenBoundsOf(other); at != otherBounds)
            {
                movedTo = at;
                desktop::askToPlace(other, otherBounds);
            }
            return false;
        },
        20000);
    EXPECT_TRUE(seen) << "another window raised: "
                      << desktop::pixelAt(middle).toDisplayString(false) << " "
                      << desktop::pixelAt(bar).toDisplayString(false) << "; its own corner "
                      << desktop::pixelAt(otherBounds.getTopLeft() + juce::Point<int>(4, 4))
                             .toDisplayString(false)
                      << ", it is at " << desktop::screenBoundsOf(other).toString()
                      << (desktop::isAbove(other, *window) ? " above" : " not above")
                      << " the player at " << desktop::screenBoundsOf(*window).toString()
                      << (movedTo.isEmpty() ? juce::String()
                                            : ", and was moved to " + movedTo.toString());
    desktop::raise(*window);
    EXPECT_TRUE(videoShowsUnderTheBar()) << "the player raised again";
}

TEST_P(DesktopStart, MinimisingHidesTheVideoWithThePlayerAndRestoringShowsBoth)
{
    if (!VirtualDisplay::hasWindowManager())
        GTEST_SKIP() << "minimising needs a window manager; this display has none";
    playWhite();
    ASSERT_TRUE(videoShowsUnderTheBar());
    auto& video = *window->getVideoWindow();

    window->getPeer()->setMinimised(true);
    EXPECT_TRUE(pumpUntil([&] { return !desktop::isShown(*window); }, 10000));
    EXPECT_TRUE(pumpUntil([&] { return !desktop::isMapped(video); }, 10000));
    EXPECT_FALSE(desktop::isBright(
        desktop::waitForPixel(videoPoint(), [](juce::Colour c) { return !desktop::isBright(c); })))
        << "the picture stays on the screen";

    desktop::raise(*window);
    EXPECT_TRUE(pumpUntil([&] { return desktop::isShown(*window); }, 10000));
    EXPECT_TRUE(pumpUntil([&] { return desktop::isMapped(video); }, 10000));
    EXPECT_TRUE(videoShowsUnderTheBar());
}

TEST_P(DesktopStart, TheVideoGoesWithThePlayerToAnotherWorkspaceAndBack)
{
    if (!VirtualDisplay::hasWindowManager())
        GTEST_SKIP() << "workspaces need a window manager; this display has none";
    playWhite();
    ASSERT_TRUE(videoShowsUnderTheBar());

    desktop::switchWorkspace(1);
    EXPECT_FALSE(desktop::isBright(
        desktop::waitForPixel(videoPoint(), [](juce::Colour c) { return !desktop::isBright(c); })))
        << "the picture stays on the other workspace";
    desktop::switchWorkspace(0);
    EXPECT_TRUE(videoShowsUnderTheBar());
}

// A panel that appears along the top of the screen stays under a full-screen
// film, the picture over it, whichever way the player went full screen; a
// maximised player makes room for it, and the picture shows below it.
TEST_P(DesktopStart, APanelStaysUnderAFullScreenFilmAndAboveAMaximisedOne)
{
    const auto& start = GetParam();
    if (!VirtualDisplay::hasWindowManager())
        GTEST_SKIP() << "panels need a window manager; this display has none";
    if (!start.storedFullScreen && !start.pressF && !start.maximise)
        GTEST_SKIP() << "a window in the middle of the screen has nothing to do with a panel";
    ASSERT_TRUE(keys::focus(*window));
    playWhite();
    ASSERT_TRUE(videoShowsUnderTheBar());

    Panel panel(40);
    const juce::Point<int> inPanel(panel.getWidth() / 2, 20);
    if (start.maximise)
    {
        EXPECT_TRUE(isGreen(desktop::waitForPixel(inPanel, isGreen))) << "the panel";
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                const auto bounds = desktop::screenBoundsOf(*window);
                return bounds.getY() >= panel.getHeight() && bounds == window->getScreenBounds();
            },
            10000))
            << desktop::screenBoundsOf(*window).toString();
    }
    else
    {
        EXPECT_TRUE(desktop::isBright(desktop::waitForPixel(inPanel, desktop::isBright)))
            << "the panel over the picture: " << desktop::pixelAt(inPanel).toDisplayString(false);
    }
    EXPECT_TRUE(videoShowsUnderTheBar());
}

TEST_P(DesktopStart, ATooltipAppearsOverABarButton)
{
    playWhite();
    ASSERT_TRUE(keys::focus(*window));
    auto& button = window->getControlComponent()->fullscreenButton();
    ASSERT_TRUE(pointer::moveOver(button));

    juce::TooltipWindow* tip = nullptr;
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            for (auto* child : window->getChildren())
                if (auto* t = dynamic_cast<juce::TooltipWindow*>(child); t && t->isVisible())
                    tip = t;
            return tip != nullptr;
        },
        10000));
    ASSERT_NE(tip, nullptr);
    const juce::Colour background = tip->findColour(juce::TooltipWindow::backgroundColourId);
    const auto inside = tip->getScreenBounds().getTopLeft() + juce::Point<int>(3, 3);
    const auto seen = desktop::waitForPixel(
        inside, [&](juce::Colour c)
        { return std::abs(desktop::brightness(c) - desktop::brightness(background)) < 12; });
    EXPECT_NEAR(desktop::brightness(seen), desktop::brightness(background), 12)
        << seen.toDisplayString(false);

    // Away from the button the tip goes, and with it the window that watches
    // the pointer for tips.
    ASSERT_TRUE(pointer::moveTo(window->getScreenBounds().getCentre()));
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            for (auto* child : window->getChildren())
                if (dynamic_cast<juce::TooltipWindow*>(child) != nullptr)
                    return false;
            return true;
        },
        10000));
    pointer::place({1, 1});
}

TEST_F(Desktop, VideoShowsThroughAndTheBarCoversItAfterEachChange)
{
    playWhite();
    EXPECT_TRUE(videoShowsUnderTheBar()) << "after the start";

    window->setSize(640, 480);
    EXPECT_TRUE(videoShowsUnderTheBar()) << "after a resize";

    window->setFullScreen(true);
    EXPECT_TRUE(videoShowsUnderTheBar()) << "in full screen";
    window->setFullScreen(false);
    EXPECT_TRUE(videoShowsUnderTheBar()) << "after full screen";
}

TEST_F(Desktop, StartingAnItemLeavesTheFocusWithAnotherWindow)
{
    OtherProgramWindow other({20, 20, 150, 150});
    desktop::raise(other);
    other.grabKeyboardFocus();
    ASSERT_TRUE(pumpUntil([&] { return desktop::hasInputFocus(other); }, 10000));

    playWhite();
    window->setSize(700, 500);
    // Whatever the player asked of the window manager reaches it before this.
    ASSERT_TRUE(desktop::windowManagerRoundTrip(other));
    EXPECT_TRUE(desktop::hasInputFocus(other));
    EXPECT_FALSE(desktop::hasInputFocus(*window));
}

TEST_F(Desktop, LeavingFullScreenAfterAFullScreenStartGivesTheCentredWindow)
{
    close();
    writeSettings({});
    open();
    ASSERT_TRUE(window->isFullScreen());
    window->setFullScreen(false);
    const auto display = screenArea();
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            const auto bounds = window->getScreenBounds();
            return bounds.getWidth() == 800 && bounds.getHeight() == 600 &&
                   bounds.getCentre() == display.getCentre();
        },
        10000))
        << window->getScreenBounds().toString();
}

TEST_F(Desktop, FullScreenCoversTheWholeScreenPanelsIncluded)
{
    if (!VirtualDisplay::hasWindowManager())
        GTEST_SKIP() << "panels need a window manager; this display has none";
    Panel panel(40);
    const juce::Point<int> inPanel(panel.getWidth() / 2, 20);
    ASSERT_TRUE(isGreen(desktop::waitForPixel(inPanel, isGreen)));

    keys::focus(*window);
    window->setFullScreen(true);
    EXPECT_TRUE(pumpUntil([&] { return desktop::screenBoundsOf(*window) == screenArea(); }, 20000))
        << desktop::screenBoundsOf(*window).toString();
    EXPECT_FALSE(
        isGreen(desktop::waitForPixel(inPanel, [](juce::Colour c) { return !isGreen(c); })))
        << "the panel stays over the full-screen window";
}
