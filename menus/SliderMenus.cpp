// The menu's rows that bring up the control bar's secondary slider: the
// picture adjustments, the delays, the quick lists of volumes and speeds and
// the subtitle position.
#include "SliderMenus.h"

#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "app/Settings.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "menu/AbstractMenu.h"

#include <boost/bind/bind.hpp>

#include <functional>
#include <vector>

namespace moravio::menus
{
namespace settings = moravio::settings;

namespace
{
using boost::placeholders::_1;

// The picture adjustments other than hue: 0..2, 1 is neutral.
const double adjustMaximum = 2.;
// With the range 0..2 this gives 200 steps from end to end, 100 of them on either side of neutral.
const double adjustInterval = 0.01;

// Whole percents, passed to setVolume as they stand; the list goes past 100, up to 200.
const int volumeEntries[] = {10, 25, 50, 75, 100, 125, 150, 175, 200};
// Whole percents for setRate: 100 is normal speed, 50 half of it and 800 eight times.
const int rateEntries[] = {50, 100, 125, 150, 200, 300, 400, 600, 800};
} // namespace

// The picture adjustments, in the menu's order. Hue has no neutral value of
// its own: reset goes back to the hue the panel opened with.
const SliderMenus::PictureSlider SliderMenus::pictureSliders[] = {
    {"Contrast: %+.3fs", &VLCWrapper::getVideoContrast, &VLCWrapper::setVideoContrast, 1.,
     adjustMaximum, adjustInterval},
    {"Brightness: %+.3f", &VLCWrapper::getVideoBrightness, &VLCWrapper::setVideoBrightness, 1.,
     adjustMaximum, adjustInterval},
    {"Saturation: %+.3f", &VLCWrapper::getVideoSaturation, &VLCWrapper::setVideoSaturation, 1.,
     adjustMaximum, adjustInterval},
    {"Hue", &VLCWrapper::getVideoHue, &VLCWrapper::setVideoHue, -1., 256., 0.1},
    {"Gamma: %+.3f", &VLCWrapper::getVideoGamma, &VLCWrapper::setVideoGamma, 1., adjustMaximum,
     adjustInterval},
};

// Shows one entry of pictureSliders on the panel. The index must lie within the table, 0 to 4. The
// engine is read through the entry's getter at this moment, so the slider starts from the value in
// force, and every later movement goes to the entry's setter on the same wrapper.
void SliderMenus::showPictureSlider(int index)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    const PictureSlider& slider = pictureSliders[index];
    const double value = (vlc->*slider.getter)();
    // A negative resetValue is the marker for "use the opening value". Contrast has 1, so reset
    // gives 1 whatever the slider opened with; Hue has -1, so a panel opened at 30 resets to 30. A
    // reset value of 0 would still count as a real one.
    m_context.controlBar().secondaryPanel().show(slider.label, boost::bind(slider.setter, vlc, _1),
                                                 value,
                                                 slider.resetValue < 0. ? value : slider.resetValue,
                                                 0., slider.maximum, slider.interval, 0.);
}

// Hands the panel one callback per adjustment together with the index to begin with, so the panel
// can move between all five. The callbacks go back through showPictureSlider, which fetches the
// engine and reads the value anew each time instead of reusing what held when the group was built.
void SliderMenus::adjustPicture(int index)
{
    if (!m_context.engine())
        return;
    std::vector<std::function<void()>> group;
    // The index is captured by value: the callbacks outlive the loop, and each one needs its own
    // number.
    for (int i = 0; i < (int)std::size(pictureSliders); ++i)
        group.push_back([this, i] { showPictureSlider(i); });
    m_context.controlBar().secondaryPanel().adjust(std::move(group), index);
}

// The number passed on is the entry's position in pictureSliders. This handler and the four after
// it rely on that order, so moving an entry in the table means changing the numbers here too.
void SliderMenus::onMenuVideoContrast(AbstractMenuItem&)
{
    adjustPicture(0);
}

void SliderMenus::onMenuVideoBrightness(AbstractMenuItem&)
{
    adjustPicture(1);
}

void SliderMenus::onMenuVideoSaturation(AbstractMenuItem&)
{
    adjustPicture(2);
}

void SliderMenus::onMenuVideoHue(AbstractMenuItem&)
{
    adjustPicture(3);
}

void SliderMenus::onMenuVideoGamma(AbstractMenuItem&)
{
    adjustPicture(4);
}

// The delay sliders are reached through the context by identifier, not set up here with a getter
// and setter as the picture adjustments are.
void SliderMenus::onMenuShiftAudioSlider(AbstractMenuItem&)
{
    m_context.setBrowsingFiles(false);
    m_context.adjustBarSlider(MenuContext::audioDelaySlider);
}

void SliderMenus::onMenuShiftSubtitlesSlider(AbstractMenuItem&)
{
    m_context.setBrowsingFiles(false);
    m_context.adjustBarSlider(MenuContext::subtitlesDelaySlider);
}

// The engine is set first because both the slider and the stored setting take their value from
// getVolume afterwards. They therefore hold what the engine reports, which need not equal the
// requested number.
void SliderMenus::onMenuAudioVolume(AbstractMenuItem&, double volume)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    vlc->setVolume(volume);
    m_context.showVolumeSlider(vlc->getVolume());
    // Only a volume chosen here is kept for the next media; dragging the
    // slider changes the engine alone.
    settings::set(m_context.settings(), settings::volume, vlc->getVolume());
}

// Unlike the volume, the speed is not written to the settings here.
void SliderMenus::onMenuRate(AbstractMenuItem&, double percent)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    vlc->setRate(percent);
    m_context.showPlaybackSpeedSlider();
}

// Adds one row per value, each calling the given member function with that value as a double. The
// mark compares whole numbers after cutting off the fraction: a current value of 125.9 marks
// "125%", while 110 matches no entry and leaves the list without a mark.
void SliderMenus::addQuickList(const int* values, int count, double current,
                               void (SliderMenus::*handler)(AbstractMenuItem&, double))
{
    for (int i = 0; i < count; ++i)
        m_context.menu().addMenuItem(
            juce::String(values[i]) + "%", AbstractMenuItem::ActionAndRefresh,
            boost::bind(handler, this, _1, (double)values[i]),
            (int)current == values[i] ? m_context.icons().get(MenuIcon::item) : nullptr);
}

// The mark is worked out from the volume at the time the level is built, so it moves only when the
// level is built again. The rows use ActionAndRefresh for that reason.
void SliderMenus::onMenuAudioVolumeListAndSlider(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    m_context.showVolumeSlider(vlc->getVolume());
    addQuickList(volumeEntries, (int)std::size(volumeEntries), vlc->getVolume(),
                 &SliderMenus::onMenuAudioVolume);
}

void SliderMenus::onMenuRateListAndSlider(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    m_context.showPlaybackSpeedSlider();
    addQuickList(rateEntries, (int)std::size(rateEntries), vlc->getRate(),
                 &SliderMenus::onMenuRate);
}

// The form a menu row can call. The work is in showVoutIntSlider, which needs no menu item and so
// can also be called from the panel callback in onMenuSubtitlePositionMode.
void SliderMenus::onMenuVoutIntOption(AbstractMenuItem&, juce::String label, std::string optionName,
                                      double value, double resetValue, double minimum,
                                      double maximum, double interval, double shiftStep)
{
    showVoutIntSlider(std::move(label), std::move(optionName), value, resetValue, minimum, maximum,
                      interval, shiftStep);
}

// The starting value comes from the caller and is not read from the engine here, so it should be
// fetched shortly before the call.
void SliderMenus::showVoutIntSlider(juce::String label, std::string optionName, double value,
                                    double resetValue, double minimum, double maximum,
                                    double interval, double shiftStep)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    // The callback keeps its own copy of optionName, since it runs long after this function has
    // returned and c_str() must still point at live text. The cast drops the fraction: 12.9 is set
    // as 12.
    m_context.controlBar().secondaryPanel().show(
        label, [vlc, optionName](double v) { vlc->setVoutOptionInt(optionName.c_str(), (int)v); },
        value, resetValue, minimum, maximum, interval, shiftStep);
}

// The mode is applied to the context and stored before the engine is checked, so the choice is
// kept even when there is no engine. Only the margin slider of the custom mode needs one.
void SliderMenus::onMenuSubtitlePositionMode(AbstractMenuItem&, bool automatic)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    m_context.setAutoSubtitlesHeight(automatic);
    settings::set(m_context.settings(), settings::autoSubtitlesHeight, automatic);
    if (automatic)
    {
        m_context.updateControlsLater();
        return;
    }
    if (!vlc)
        return;
    const char* const margin = settings::subtitleMargin.name;
    // A group of one callback, started at index 0, using the same panel mode as the picture
    // adjustments. The margin and the window height are read inside the callback, so the slider
    // opens with the margin then in force and its upper end is the height of the window at that
    // time. It moves in steps of 1 and resets to 0.
    m_context.controlBar().secondaryPanel().adjust(
        {[this, vlc, margin]
         {
             showVoutIntSlider("Subtitle pos.: %+.f", margin, vlc->getVoutOptionInt(margin), 0., 0.,
                               m_context.window().getHeight(), 1., 0.);
         }},
        0);
}
} // namespace moravio::menus
