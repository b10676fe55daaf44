/*
 * Follows one shared slider, the secondary panel of the control bar, through its uses: volume,
 * audio and subtitle offsets, subtitle position, picture adjustments and speed. A use is opened by
 * a menu handler, a window method or the mode button's callback, which sets the slider's label,
 * range and value; changes of the slider then go on to the engine. Changes made with a synchronous
 * notification arrive within the call, while those from opening a use or pressing a button are
 * queued, so the tests run the message loop before they read the engine. Settings are checked
 * apart from the engine, since not every change is stored.
 */
#include "app/VideoComponent.h"
#include "controls/ControlComponent.h"
#include "controls/OverlayFader.h"
#include "engine/VLCWrapper.h"
#include "menu/MenuComponent.h"
#include "menu/MenuItem.h"
#include "menus/PlayerMenus.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <boost/bind/bind.hpp>

using moravio::test::pumpFor;
using moravio::test::pumpUntil;

namespace
{
// Opens a windowed player whose stored volume is 80, a value that differs from the reset value of
// 100 and from each entry of the quick volume list.
class SliderUses : public moravio::test::PlayerFixture
{
protected:
    void SetUp() override
    {
        // The settings have to be on disk before open(), which starts the player that reads them.
        writeWindowedSettings("<VALUE name=\"SETTINGS_VOLUME\" val=\"80\"/>");
        open();
    }
    SecondaryControlComponent& panel() { return window->getControlComponent()->secondaryPanel(); }
    ActionSlider& slider() { return panel().slider(); }
    VLCWrapper& vlc() { return *window->getVlc(); }
    // Delivers the panel's asynchronous notifications.
    void settle() { pumpFor(50); }
    void click(juce::Button& button)
    {
        // triggerClick only posts the click; without the settling that follows, callers would read
        // the state from before it.
        button.triggerClick();
        settle();
    }

    // The menu handlers take a menu item by reference; this blank one serves where the test has no
    // menu open.
    MenuItem item;
};
} // namespace

TEST_F(SliderUses, StartsWithTheStoredVolumeAndOnlyTheMenuStoresIt)
{
    EXPECT_TRUE(window->getControlComponent()->isSecondaryPanelVisible());
    EXPECT_EQ(slider().getLabelText(), "Audio Volume: 80%");
    // The label is set at once, but the volume reaches the engine through a queued notification.
    settle();
    EXPECT_EQ(vlc().getVolume(), 80.);

    // Three values tell the paths apart: 120 from the slider reaches the engine and leaves the
    // stored 80 alone, 150 from the menu reaches both.
    slider().setValue(120., juce::sendNotificationSync); // a drag
    EXPECT_EQ(vlc().getVolume(), 120.);
    EXPECT_EQ(window->getSettings().getDoubleValue("SETTINGS_VOLUME"), 80.);

    menus->sliders().onMenuAudioVolume(item, 150.);
    settle();
    EXPECT_EQ(vlc().getVolume(), 150.);
    EXPECT_EQ(slider().getValue(), 150.);
    EXPECT_EQ(window->getSettings().getDoubleValue("SETTINGS_VOLUME"), 150.);

    // Reset gives 100 without moving the range.
    click(window->getControlComponent()->resetButton());
    EXPECT_EQ(vlc().getVolume(), 100.);
    EXPECT_EQ(slider().getMinimum(), 1.);
    EXPECT_EQ(slider().getMaximum(), 200.);
}

TEST_F(SliderUses, AudioOffsetArrowsAndResetReachTheEngine)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    // The engine counts in microseconds and the slider in seconds, so 1500000 shows as +1.500s.
    vlc().setAudioDelay(1500000);
    menus->sliders().onMenuShiftAudioSlider(item);
    EXPECT_EQ(slider().getLabelText(), "Audio offset: +1.500s");
    // An arrow moves the 4 s wide range by 2 s, here from -2..2 to 0..4. The value 1.5 lies in
    // both, so the delay stays as it was.
    click(panel().rightButton());
    EXPECT_EQ(slider().getMinimum(), 0.);
    EXPECT_EQ(slider().getMaximum(), 4.);
    EXPECT_EQ(vlc().getAudioDelay(), 1500000);

    vlc().setAudioDelay(0);
    window->showAudioOffsetSlider();
    // From -2..2 the first click gives -4..0, which still holds the value 0. The second gives
    // -6..-2, and the value is pushed to the nearest end, -2 s.
    click(panel().leftButton());
    click(panel().leftButton());
    EXPECT_EQ(slider().getMinimum(), -6.);
    EXPECT_NEAR(slider().getValue(), -2., 1e-9);
    EXPECT_EQ(vlc().getAudioDelay(), -2000000);

    click(window->getControlComponent()->resetButton());
    EXPECT_EQ(slider().getMinimum(), -2.);
    EXPECT_EQ(vlc().getAudioDelay(), 0);

    // A delay beyond the first window survives reopening the slider.
    vlc().setAudioDelay(5000000);
    // 5 s lies outside -2..2, so the slider has to open with a range further on, starting at 4.
    // Otherwise the value would be cut to 2 and the queued notification would send that to the
    // engine; hence the settling before the check.
    window->showAudioOffsetSlider();
    settle();
    EXPECT_EQ(vlc().getAudioDelay(), 5000000);
    EXPECT_EQ(slider().getMinimum(), 4.);
}

TEST_F(SliderUses, SubtitleDelayAndPositionUses)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    menus->sliders().onMenuShiftSubtitlesSlider(item);
    slider().setValue(1.25, juce::sendNotificationSync);
    EXPECT_EQ(vlc().getSubtitleDelay(), 1250000);
    EXPECT_EQ(slider().getLabelText(), "Subtitles offset: +1.250s");

    menus->sliders().onMenuSubtitlePositionMode(item, false);
    EXPECT_FALSE(menus->context().autoSubtitlesHeight());
    // The default is the opposite of the expected value, so a setting that was never written fails
    // the test.
    EXPECT_FALSE(window->getSettings().getBoolValue("SETTINGS_AUTO_SUBTITLES_HEIGHT", true));
    EXPECT_EQ(slider().getMaximum(), (double)window->getHeight());
    // With steps of 1, 42.7 becomes 43 before it reaches the engine and the label.
    slider().setValue(42.7, juce::sendNotificationSync);
    EXPECT_EQ(vlc().getVoutOptionInt("sub-margin"), 43); // interval 1
    EXPECT_EQ(slider().getLabelText(), "Subtitle pos.: +43");

    // A clock stopped before the last activity keeps the bar up, however
    // slowly this runs.
    window->overlay().setClock([] { return (int64_t)0; });
    menus->sliders().onMenuSubtitlePositionMode(item, true);
    EXPECT_TRUE(window->getSettings().getBoolValue("SETTINGS_AUTO_SUBTITLES_HEIGHT", false));
    // In automatic mode the margin equals the height of the bar while the bar is up, and it is set
    // some time after the handler returns, so it is polled.
    EXPECT_TRUE(pumpUntil(
        [&] {
            return vlc().getVoutOptionInt("sub-margin") ==
                   window->getControlComponent()->getHeight();
        },
        2000));
}

TEST_F(SliderUses, PictureAdjustmentsAndHueResetsToItsOpeningValue)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    vlc().setVideoAdjust(true);
    menus->sliders().onMenuVideoBrightness(item);
    settle();
    EXPECT_EQ(slider().getLabelText(), "Brightness: +1.000");
    slider().setValue(1.5, juce::sendNotificationSync);
    EXPECT_NEAR(vlc().getVideoBrightness(), 1.5, 1e-6);
    // Brightness goes back to a fixed 1.0, unlike the hue below, which goes back to the value it
    // had when its slider was opened.
    click(window->getControlComponent()->resetButton());
    EXPECT_NEAR(vlc().getVideoBrightness(), 1.0, 1e-6);

    vlc().setVideoHue(40.);
    const double opened = vlc().getVideoHue();
    ASSERT_EQ(opened, 40.);
    menus->sliders().onMenuVideoHue(item);
    settle();
    EXPECT_EQ(slider().getLabelText(), "Hue");
    EXPECT_EQ(panel().getResetValue(), opened);
    // 140 is well away from the opening value of 40, so the reset has something to undo.
    slider().setValue(opened + 100., juce::sendNotificationSync);
    click(window->getControlComponent()->resetButton());
    EXPECT_NEAR(slider().getValue(), opened, 1e-9);
    EXPECT_EQ(vlc().getVideoHue(), opened);
}

TEST_F(SliderUses, ClockModeLetsNoLateChangeReachTheEngine)
{
    // Delivers the start-up notification first, so that the engine holds 80 and the only change
    // still queued below is the 150.
    settle();
    window->showVolumeSlider(150.); // a change now pending
    // Mode 5 hides the panel before the message loop has run; the queued 150 must be dropped then,
    // or the settling would deliver it.
    auxilliarySliderModeButtonCallback(5, window.get());
    settle();
    EXPECT_EQ(vlc().getVolume(), 80.);
    EXPECT_FALSE(window->getControlComponent()->isSecondaryPanelVisible());

    auxilliarySliderModeButtonCallback(0, window.get()); // dismissed
    auxilliarySliderModeButtonCallback(1, nullptr);      // window gone
    EXPECT_FALSE(window->getControlComponent()->isSecondaryPanelVisible());

    auxilliarySliderModeButtonCallback(1, window.get());
    EXPECT_TRUE(window->getControlComponent()->isSecondaryPanelVisible());
    // Reopening shows 80%, the engine's volume, and not the 150 that was dropped.
    EXPECT_EQ(slider().getLabelText(), "Audio Volume: 80%");
    // The callback's numbers start at 1, so 4 is the speed, the same entry that a list of the
    // items holds at index 3.
    auxilliarySliderModeButtonCallback(4, window.get());
    EXPECT_EQ(slider().getLabelText(), "Speed: 100%");
}

TEST_F(SliderUses, ModeButtonOpensAnImageMenuWhoseItemsPickTheUse)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    auto* bar = window->getControlComponent();
    // Pop-up menus close while the program is not the active one.
    window->toFront(true);
    pumpFor(100);
    click(bar->sliderModeButton());
    auto* modal = juce::ModalComponentManager::getInstance();
    ASSERT_TRUE(pumpUntil([&] { return modal->getNumModalComponents() > 0; }, 3000));

    // The five image-only items, in order, in the pop-up window.
    const std::vector<juce::Component*> items = moravio::test::openPopupMenuCustomItems();
    ASSERT_EQ(items.size(), 5u);
    // Items are 3% of the bar's width, cut to whole pixels: a bar 850 wide gives 25.5, so 25.
    const int side = (int)(bar->getWidth() * 0.03);
    EXPECT_EQ(items[3]->getHeight(), side);

    // A real click on the speed item, through the X server.
    // A pop-up menu takes no click in its first 250 ms (that would be the
    // release of the click that opened it); a person is slower than that.
    pumpFor(300);
    ASSERT_TRUE(moravio::test::pointer::clickOn(*items[3]));
    EXPECT_TRUE(pumpUntil([&] { return slider().getLabelText().startsWith("Speed"); }, 3000));
    EXPECT_EQ(modal->getNumModalComponents(), 0);
}

TEST_F(SliderUses, QuickListsMarkTheCurrentValueAndMoveTheMark)
{
    using Handler = void (moravio::menus::SliderMenus::*)(AbstractMenuItem&);
    const struct
    {
        Handler opener;
        const char* names;
        // Index of the entry marked when the list opens, -1 for none: the volume of 80 is not in
        // its list, while the speed of 100% is entry 1.
        int markedAtStart;
        int chosen;
        const char* label;
    } lists[] = {
        {&moravio::menus::SliderMenus::onMenuAudioVolumeListAndSlider,
         "10%,25%,50%,75%,100%,125%,150%,175%,200%", -1, 6, "Audio Volume: 150%"},
        {&moravio::menus::SliderMenus::onMenuRateListAndSlider, "50%,100%,125%,150%,200%,300%,400%,600%,800%", 1,
         3, "Speed: 150%"},
    };
    ASSERT_TRUE(playClip("tone.mkv"));
    auto* menu = dynamic_cast<MenuComponent*>(window->getMenu());
    ASSERT_NE(menu, nullptr);
    for (const auto& list : lists)
    {
        // The bound handler is what fills the level when it is opened, so both lists go through
        // the same steps with only the handler exchanged.
        menu->addMenuItem("level", AbstractMenuItem::ActionOpensLevel,
                          boost::bind(list.opener, &menus->sliders(), boost::placeholders::_1), nullptr,
                          true);
        menu->forceMenuRefresh();
        auto& level = menu->levelList();
        EXPECT_EQ(level.getNames().joinIntoString(","), list.names);
        auto marked = [&]
        {
            int found = -1;
            // Gives the index of the single entry with an icon, -1 without one and -2 for two or
            // more, so a mark left behind on the old entry fails the comparison.
            for (int i = 0; i < level.size(); ++i)
                if (level.getItem(i).getIcon() != nullptr)
                    found = found == -1 ? i : -2;
            return found;
        };
        EXPECT_EQ(marked(), list.markedAtStart) << list.names;
        EXPECT_TRUE(panel().isVisible());

        // A copy, because running the entry may refresh the menu and rebuild the list it came
        // from.
        MenuItem entry = level.getItem(list.chosen);
        EXPECT_EQ(entry.getActionEffect(), AbstractMenuItem::ActionAndRefresh);
        entry.execute(entry);
        settle();
        EXPECT_EQ(slider().getLabelText(), list.label);
        // The list is built anew before the marks are read again: the mark has to go from none to
        // 6 for the volume, and from 1 to 3 for the speed.
        menu->forceMenuRefresh();
        EXPECT_EQ(marked(), list.chosen) << list.names;
    }
    // The first round left both the stored and the playing volume at 150, and the second must not
    // touch it; the rate is a percentage as well.
    EXPECT_EQ(window->getSettings().getDoubleValue("SETTINGS_VOLUME"), 150.);
    EXPECT_NEAR(vlc().getRate(), 150., 0.01);
}
