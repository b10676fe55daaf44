// The uses of the control bar's secondary slider panel that the window
// itself makes: volume, speed and the audio and subtitle delays; and the
// slider mode menu of the bar's mode button. The menu's own uses (picture
// adjustments, quick lists, subtitle position) are menus/SliderMenus.cpp.
// Message thread only.
#include "VideoComponent.h"

#include "app/FocusReturn.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "menu/DrawableMenuComponent.h"

#include <boost/bind/bind.hpp>

namespace
{
using boost::placeholders::_1;

const double microsecondsPerSecond = 1000000.;
// The delays: a window of -2..2 s with 10 ms steps, moved 2 s by the arrows.
const double offsetRange = 2.;
const double offsetInterval = 0.01;
const double offsetShift = 2.;

// Result codes of the slider mode menu. They start at 1 because a popup menu reports 0 when it is
// dismissed, and they run without gaps in the order of the images in showSliderModeMenu().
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
    if (m_vlc->GetMute())
    {
        // Muted, the slider shows 0 %; moving it up brings the sound back
        // at that volume.
        m_controlComponent->secondaryPanel().show(
            "Audio Volume: %.f%%",
            [this](double value)
            {
                if (value <= 0.)
                    return;
                m_vlc->Mute(false);
                m_vlc->setVolume(value);
            },
            0., 100., 0., 200., 0.1, 0.);
        return;
    }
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
    // The slider calls onMenuShiftAudio() rather than the engine, since its value is in seconds
    // and has to be converted back. An engine delay of 1500000 opens the panel at 1.5.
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

void VideoComponent::adjustBarSlider(int index)
{
    if (!m_vlc || !m_controlComponent)
        return;
    m_controlComponent->secondaryPanel().adjust(
        {[this] { showVolumeSlider(m_vlc->getVolume()); }, [this] { showSubtitlesOffsetSlider(); },
         [this] { showAudioOffsetSlider(); }, [this] { showPlaybackSpeedSlider(); }},
        index);
}

// --- the delays' slider actions ------------------------------------------------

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

// --- slider mode menu -------------------------------------------------------------

void VideoComponent::showSliderModeMenu()
{
    if (!m_vlc || !m_controlComponent)
        return;
    const int size = (int)(m_controlComponent->getWidth() * 0.03);
    const juce::Drawable* images[] = {m_icons.get(MenuIcon::audio), m_icons.get(MenuIcon::subtitles),
                                      m_icons.get(MenuIcon::audioShift),
                                      m_icons.get(MenuIcon::speed), m_icons.get(MenuIcon::clock)};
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
    // The chosen slider takes the keys (adjust mode) until Return or Back.
    switch (result)
    {
    case volumeMode:
    case subtitlesOffsetMode:
    case audioOffsetMode:
    case speedMode:
        window->adjustBarSlider(result - volumeMode);
        break;
    case clockMode:
        window->getControlComponent()->secondaryPanel().disableAndHide();
        break;
    default:
        break;
    }
}
