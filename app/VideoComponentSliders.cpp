// The uses of the control bar's secondary slider panel: volume, speed, the
// picture adjustments, the audio and subtitle delays and the subtitle
// position; the quick lists of volumes and speeds; and the slider mode menu
// of the bar's mode button. Message thread only.
#include "VideoComponent.h"

#include "app/FocusReturn.h"
#include "app/Settings.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "menu/AbstractMenu.h"
#include "menu/DrawableMenuComponent.h"

#include <boost/bind/bind.hpp>

namespace settings = moravio::settings;

namespace
{
using boost::placeholders::_1;

const double microsecondsPerSecond = 1000000.;
// The delays: a window of -2..2 s with 10 ms steps, moved 2 s by the arrows.
const double offsetRange = 2.;
const double offsetInterval = 0.01;
const double offsetShift = 2.;
// The picture adjustments other than hue: 0..2, 1 is neutral.
const double adjustMaximum = 2.;
const double adjustInterval = 0.01;

const int volumeEntries[] = {10, 25, 50, 75, 100, 125, 150, 175, 200};
const int rateEntries[] = {50, 100, 125, 150, 200, 300, 400, 600, 800};

enum SliderMode
{
    volumeMode = 1,
    subtitlesOffsetMode = 2,
    audioOffsetMode = 3,
    speedMode = 4,
    clockMode = 5
};
} // namespace

// --- uses of the panel --------------------------------------------------------

void VideoComponent::showVolumeSlider(double volume)
{
    if (!m_vlc || !m_controlComponent)
        return;
    m_controlComponent->secondaryPanel().show("Audio Volume: %.f%%",
                                              boost::bind(&VLCWrapper::setVolume, m_vlc.get(), _1),
                                              volume, 100., 1., 200., 0.1, 0.);
}

void VideoComponent::showPlaybackSpeedSlider()
{
    if (!m_vlc || !m_controlComponent)
        return;
    m_controlComponent->secondaryPanel().show("Speed: %.f%%",
                                              boost::bind(&VLCWrapper::setRate, m_vlc.get(), _1),
                                              m_vlc->getRate(), 100., 50., 800., 0.1, 0.);
}

void VideoComponent::showAudioOffsetSlider()
{
    if (!m_vlc || !m_controlComponent)
        return;
    m_controlComponent->secondaryPanel().show(
        "Audio offset: %+.3fs", boost::bind(&VideoComponent::onMenuShiftAudio, this, _1),
        (double)m_vlc->getAudioDelay() / microsecondsPerSecond, 0., -offsetRange, offsetRange,
        offsetInterval, offsetShift);
}

void VideoComponent::showSubtitlesOffsetSlider()
{
    if (!m_vlc || !m_controlComponent)
        return;
    m_controlComponent->secondaryPanel().show(
        "Subtitles offset: %+.3fs", boost::bind(&VideoComponent::onMenuShiftSubtitles, this, _1),
        (double)m_vlc->getSubtitleDelay() / microsecondsPerSecond, 0., -offsetRange, offsetRange,
        offsetInterval, offsetShift);
}

void VideoComponent::showPictureSlider(const char* label, double (VLCWrapper::*getter)() const,
                                       void (VLCWrapper::*setter)(double), double resetValue,
                                       double maximum, double interval)
{
    setBrowsingFiles(false);
    if (!m_vlc || !m_controlComponent)
        return;
    m_controlComponent->secondaryPanel().show(label, boost::bind(setter, m_vlc.get(), _1),
                                              (m_vlc.get()->*getter)(), resetValue, 0., maximum,
                                              interval, 0.);
}

// --- menu handlers --------------------------------------------------------------

void VideoComponent::onMenuVideoContrast(AbstractMenuItem&)
{
    showPictureSlider("Contrast: %+.3fs", &VLCWrapper::getVideoContrast,
                      &VLCWrapper::setVideoContrast, 1., adjustMaximum, adjustInterval);
}

void VideoComponent::onMenuVideoBrightness(AbstractMenuItem&)
{
    showPictureSlider("Brightness: %+.3f", &VLCWrapper::getVideoBrightness,
                      &VLCWrapper::setVideoBrightness, 1., adjustMaximum, adjustInterval);
}

void VideoComponent::onMenuVideoHue(AbstractMenuItem&)
{
    // Hue has no neutral value of its own: reset goes back to the hue the
    // panel opened with.
    const double hue = m_vlc ? m_vlc->getVideoHue() : 0.;
    showPictureSlider("Hue", &VLCWrapper::getVideoHue, &VLCWrapper::setVideoHue, hue, 256., 0.1);
}

void VideoComponent::onMenuVideoSaturation(AbstractMenuItem&)
{
    showPictureSlider("Saturation: %+.3f", &VLCWrapper::getVideoSaturation,
                      &VLCWrapper::setVideoSaturation, 1., adjustMaximum, adjustInterval);
}

void VideoComponent::onMenuVideoGamma(AbstractMenuItem&)
{
    showPictureSlider("Gamma: %+.3f", &VLCWrapper::getVideoGamma, &VLCWrapper::setVideoGamma, 1.,
                      adjustMaximum, adjustInterval);
}

void VideoComponent::onMenuShiftAudioSlider(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    showAudioOffsetSlider();
}

void VideoComponent::onMenuShiftSubtitlesSlider(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    showSubtitlesOffsetSlider();
}

void VideoComponent::onMenuShiftAudio(double seconds)
{
    setBrowsingFiles(false);
    if (m_vlc)
        m_vlc->setAudioDelay((int64_t)(seconds * microsecondsPerSecond));
}

void VideoComponent::onMenuShiftSubtitles(double seconds)
{
    setBrowsingFiles(false);
    if (m_vlc)
        m_vlc->setSubtitleDelay((int64_t)(seconds * microsecondsPerSecond));
}

void VideoComponent::onMenuAudioVolume(AbstractMenuItem&, double volume)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    m_vlc->setVolume(volume);
    showVolumeSlider(m_vlc->getVolume());
    // Only a volume chosen here is kept for the next media; dragging the
    // slider changes the engine alone.
    settings::set(m_settingsFile, settings::volume, m_vlc->getVolume());
}

void VideoComponent::onMenuRate(AbstractMenuItem&, double percent)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    m_vlc->setRate(percent);
    showPlaybackSpeedSlider();
}

void VideoComponent::addQuickList(const int* values, int count, double current,
                                  void (VideoComponent::*handler)(AbstractMenuItem&, double))
{
    if (!m_menu)
        return;
    for (int i = 0; i < count; ++i)
        m_menu->addMenuItem(juce::String(values[i]) + "%", AbstractMenuItem::ActionAndRefresh,
                            boost::bind(handler, this, _1, (double)values[i]),
                            (int)current == values[i] ? m_itemImage.get() : nullptr);
}

void VideoComponent::onMenuAudioVolumeListAndSlider(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    showVolumeSlider(m_vlc->getVolume());
    addQuickList(volumeEntries, (int)std::size(volumeEntries), m_vlc->getVolume(),
                 &VideoComponent::onMenuAudioVolume);
}

void VideoComponent::onMenuRateListAndSlider(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    showPlaybackSpeedSlider();
    addQuickList(rateEntries, (int)std::size(rateEntries), m_vlc->getRate(),
                 &VideoComponent::onMenuRate);
}

void VideoComponent::onMenuVoutIntOption(AbstractMenuItem&, juce::String label,
                                         std::string optionName, double value, double resetValue,
                                         double minimum, double maximum, double interval,
                                         double shiftStep)
{
    setBrowsingFiles(false);
    if (!m_vlc || !m_controlComponent)
        return;
    VLCWrapper* vlc = m_vlc.get();
    m_controlComponent->secondaryPanel().show(
        label, [vlc, optionName](double v) { vlc->setVoutOptionInt(optionName.c_str(), (int)v); },
        value, resetValue, minimum, maximum, interval, shiftStep);
}

void VideoComponent::onMenuSubtitlePositionMode(AbstractMenuItem& item, bool automatic)
{
    setBrowsingFiles(false);
    m_autoSubtitlesHeight = automatic;
    settings::set(m_settingsFile, settings::autoSubtitlesHeight, automatic);
    if (automatic)
    {
        invokeLater(boost::bind(&VideoComponent::handleIdleTimeAndControlsVisibility, this));
        return;
    }
    if (!m_vlc)
        return;
    onMenuVoutIntOption(item, "Subtitle pos.: %+.f", "sub-margin",
                        m_vlc->getVoutOptionInt("sub-margin"), 0., 0., getHeight(), 1., 0.);
}

// --- slider mode menu -------------------------------------------------------------

void VideoComponent::showSliderModeMenu()
{
    if (!m_vlc || !m_controlComponent)
        return;
    const int size = (int)(m_controlComponent->getWidth() * 0.03);
    const juce::Drawable* images[] = {m_audioImage.get(), m_subtitlesImage.get(),
                                      m_audioShiftImage.get(), m_speedImage.get(),
                                      m_clockImage.get()};
    juce::PopupMenu menu;
    for (int i = 0; i < (int)std::size(images); ++i)
        menu.addCustomItem(volumeMode + i,
                           std::make_unique<DrawableMenuComponent>(images[i], size));
    menu.showMenuAsync(
        juce::PopupMenu::Options().withTargetComponent(&m_controlComponent->sliderModeButton()),
        [window = juce::Component::SafePointer<VideoComponent>(this)](int result)
        {
            auxilliarySliderModeButtonCallback(result, window.getComponent());
            if (window != nullptr && window->m_focusReturn)
                window->m_focusReturn->popupClosed();
        });
}

void auxilliarySliderModeButtonCallback(int result, VideoComponent* window)
{
    if (window == nullptr || result == 0 || window->getVlc() == nullptr ||
        window->getControlComponent() == nullptr)
        return;
    switch (result)
    {
    case volumeMode:
        window->showVolumeSlider(window->getVlc()->getVolume());
        break;
    case subtitlesOffsetMode:
        window->showSubtitlesOffsetSlider();
        break;
    case audioOffsetMode:
        window->showAudioOffsetSlider();
        break;
    case speedMode:
        window->showPlaybackSpeedSlider();
        break;
    case clockMode:
        window->getControlComponent()->secondaryPanel().disableAndHide();
        break;
    default:
        break;
    }
}
