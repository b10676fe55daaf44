// The player on the desktop as a person sees it: the screen is read where
// the video should come through the window and where the control bar should
// cover it. Runs under whichever desktop the test display has (see
// VirtualDisplay); the cases that need a window manager say so when there
// is none.
#include "app/VLCNativePopupComponent.h"
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "support/DesktopSupport.h"
#include "support/PlayerFixture.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

using namespace moravio::test;

namespace
{
// A plain window of another program, opaque red.
class OtherWindow : public juce::Component
{
public:
    explicit OtherWindow(juce::Rectangle<int> bounds) : juce::Component("other")
    {
        setOpaque(true);
        setWantsKeyboardFocus(true);
        setBounds(bounds);
        addToDesktop(juce::ComponentPeer::windowAppearsOnTaskbar);
        setVisible(true);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::red); }
};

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

class Desktop : public PlayerFixture
{
protected:
    void SetUp() override
    {
        writeWindowedSettings();
        open();
        window->setClock([this] { return clock; });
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

    // Starts at the real time: activity the window saw before the clock was
    // injected (the pointer under the new window) lies in its past.
    int64_t clock = juce::Time::currentTimeMillis();
};
} // namespace

TEST_F(Desktop, TheBarFadesOnTheScreenThenTheVideoShowsWhereItWas)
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

    // Another window raised over the middle of the player covers it there
    // only; raising the player again brings the video back over it.
    const auto middle = videoPoint();
    const auto otherBounds = juce::Rectangle<int>(200, 200).withCentre(middle);
    OtherWindow other(otherBounds);
    // (A window manager places a new window where it likes.)
    ASSERT_TRUE(desktop::placeWindow(other, otherBounds));
    desktop::raise(other);
    EXPECT_TRUE(isRed(desktop::waitForPixel(middle, isRed))) << "another window raised";
    EXPECT_TRUE(desktop::isDark(desktop::pixelAt(barPoint())));
    desktop::raise(*window);
    EXPECT_TRUE(videoShowsUnderTheBar()) << "the player raised again";
}

TEST_F(Desktop, MinimisingHidesTheVideoWindowAndRestoringShowsBoth)
{
    if (!VirtualDisplay::hasWindowManager())
        GTEST_SKIP() << "minimising needs a window manager; this display has none";
    playWhite();
    ASSERT_TRUE(videoShowsUnderTheBar());
    auto& video = *window->getVideoWindow();

    window->getPeer()->setMinimised(true);
    EXPECT_TRUE(pumpUntil([&] { return !desktop::isViewable(*window); }, 10000));
    EXPECT_TRUE(pumpUntil([&] { return !desktop::isMapped(video); }, 10000));
    EXPECT_FALSE(desktop::isBright(
        desktop::waitForPixel(videoPoint(), [](juce::Colour c) { return !desktop::isBright(c); })));

    desktop::raise(*window);
    EXPECT_TRUE(pumpUntil([&] { return desktop::isViewable(*window); }, 10000));
    EXPECT_TRUE(pumpUntil([&] { return desktop::isMapped(video); }, 10000));
    EXPECT_TRUE(videoShowsUnderTheBar());
}

TEST_F(Desktop, TheVideoWindowGoesWithThePlayerToAnotherWorkspaceAndBack)
{
    if (!VirtualDisplay::hasWindowManager())
        GTEST_SKIP() << "workspaces need a window manager; this display has none";
    playWhite();
    ASSERT_TRUE(videoShowsUnderTheBar());
    auto& video = *window->getVideoWindow();

    desktop::switchWorkspace(1);
    EXPECT_TRUE(pumpUntil([&] { return !desktop::isViewable(*window); }, 10000));
    EXPECT_TRUE(pumpUntil([&] { return !desktop::isMapped(video); }, 10000));
    desktop::switchWorkspace(0);
    EXPECT_TRUE(pumpUntil([&] { return desktop::isMapped(video); }, 10000));
    EXPECT_TRUE(videoShowsUnderTheBar());
}

TEST_F(Desktop, StartingAnItemLeavesTheFocusWithAnotherWindow)
{
    OtherWindow other({20, 20, 150, 150});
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

TEST_F(Desktop, ATooltipAppearsOverABarButton)
{
    playWhite();
    window->toFront(true);
    window->grabKeyboardFocus();
    ASSERT_TRUE(pumpUntil([&] { return desktop::hasInputFocus(*window); }, 10000));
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

TEST_F(Desktop, LeavingFullScreenAfterAFullScreenStartGivesTheCentredWindow)
{
    close();
    writeSettings({});
    open();
    ASSERT_TRUE(window->isFullScreen());
    window->setFullScreen(false);
    const auto display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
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
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    EXPECT_TRUE(pumpUntil([&] { return desktop::screenBoundsOf(*window) == screen; }, 20000))
        << desktop::screenBoundsOf(*window).toString();
    EXPECT_FALSE(
        isGreen(desktop::waitForPixel(inPanel, [](juce::Colour c) { return !isGreen(c); })))
        << "the panel stays over the full-screen window";
}
