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

namespace moravio::menus
{
namespace settings = moravio::settings;

namespace
{
using boost::placeholders::_1;

// The picture adjustments other than hue: 0..2, 1 is neutral.
const double adjustMaximum = 2.;
const double adjustInterval = 0.01;

const int volumeEntries[] = {10, 25, 50, 75, 100, 125, 150, 175, 200};
const int rateEntries[] = {50, 100, 125, 150, 200, 300, 400, 600, 800};
} // namespace

void SliderMenus::showPictureSlider(const char* label, double (VLCWrapper::*getter)() const,
                                    void (VLCWrapper::*setter)(double), double resetValue,
                                    double maximum, double interval)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    m_context.controlBar().secondaryPanel().show(label, boost::bind(setter, vlc, _1),
                                                 (vlc->*getter)(), resetValue, 0., maximum,
                                                 interval, 0.);
}

void SliderMenus::onMenuVideoContrast(AbstractMenuItem&)
{
    showPictureSlider("Contrast: %+.3fs", &VLCWrapper::getVideoContrast,
                      &VLCWrapper::setVideoContrast, 1., adjustMaximum, adjustInterval);
}

void SliderMenus::onMenuVideoBrightness(AbstractMenuItem&)
{
    showPictureSlider("Brightness: %+.3f", &VLCWrapper::getVideoBrightness,
                      &VLCWrapper::setVideoBrightness, 1., adjustMaximum, adjustInterval);
}

void SliderMenus::onMenuVideoHue(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    // Hue has no neutral value of its own: reset goes back to the hue the
    // panel opened with.
    const double hue = vlc ? vlc->getVideoHue() : 0.;
    showPictureSlider("Hue", &VLCWrapper::getVideoHue, &VLCWrapper::setVideoHue, hue, 256., 0.1);
}

void SliderMenus::onMenuVideoSaturation(AbstractMenuItem&)
{
    showPictureSlider("Saturation: %+.3f", &VLCWrapper::getVideoSaturation,
                      &VLCWrapper::setVideoSaturation, 1., adjustMaximum, adjustInterval);
}

void SliderMenus::onMenuVideoGamma(AbstractMenuItem&)
{
    showPictureSlider("Gamma: %+.3f", &VLCWrapper::getVideoGamma, &VLCWrapper::setVideoGamma, 1.,
                      adjustMaximum, adjustInterval);
}

void SliderMenus::onMenuShiftAudioSlider(AbstractMenuItem&)
{
    m_context.setBrowsingFiles(false);
    m_context.showAudioOffsetSlider();
}

void SliderMenus::onMenuShiftSubtitlesSlider(AbstractMenuItem&)
{
    m_context.setBrowsingFiles(false);
    m_context.showSubtitlesOffsetSlider();
}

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

void SliderMenus::onMenuRate(AbstractMenuItem&, double percent)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    vlc->setRate(percent);
    m_context.showPlaybackSpeedSlider();
}

void SliderMenus::addQuickList(const int* values, int count, double current,
                               void (SliderMenus::*handler)(AbstractMenuItem&, double))
{
    for (int i = 0; i < count; ++i)
        m_context.menu().addMenuItem(
            juce::String(values[i]) + "%", AbstractMenuItem::ActionAndRefresh,
            boost::bind(handler, this, _1, (double)values[i]),
            (int)current == values[i] ? m_context.icons().get(MenuIcon::item) : nullptr);
}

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

void SliderMenus::onMenuVoutIntOption(AbstractMenuItem&, juce::String label, std::string optionName,
                                      double value, double resetValue, double minimum,
                                      double maximum, double interval, double shiftStep)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    m_context.controlBar().secondaryPanel().show(
        label, [vlc, optionName](double v) { vlc->setVoutOptionInt(optionName.c_str(), (int)v); },
        value, resetValue, minimum, maximum, interval, shiftStep);
}

void SliderMenus::onMenuSubtitlePositionMode(AbstractMenuItem& item, bool automatic)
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
    onMenuVoutIntOption(item, "Subtitle pos.: %+.f", margin, vlc->getVoutOptionInt(margin), 0., 0.,
                        m_context.window().getHeight(), 1., 0.);
}
} // namespace moravio::menus
