#include "MprisBridge.h"

#include "CommandLineMedia.h"
#include "MprisArt.h"
#include "PlaybackController.h"
#include "VideoComponent.h"
#include "engine/VLCWrapper.h"
#include "engine/VlcMedia.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"

#include <algorithm>

namespace
{
// The speed slider's range (percent), which the bus's rates follow.
const double minimumRatePercent = 50.;
const double maximumRatePercent = 800.;

int64_t microseconds(int64_t ms)
{
    return std::max<int64_t>(0, ms) * 1000;
}
} // namespace

MprisBridge::MprisBridge(VideoComponent& window, MprisService::Clock clock)
    : m_window(window), m_art(std::make_unique<MprisArt>(juce::File::getCurrentWorkingDirectory()))
{
    MprisPlayer& player = *this;
    m_service = std::make_unique<MprisService>(
        player, MprisRates{minimumRatePercent / 100., maximumRatePercent / 100.}, std::move(clock));
    m_window.playerStateChanges().addChangeListener(this);
}

MprisBridge::~MprisBridge()
{
    m_window.playerStateChanges().removeChangeListener(this);
    m_service.reset();
}

void MprisBridge::changeListenerCallback(juce::ChangeBroadcaster*)
{
    m_service->refresh();
}

bool MprisBridge::acceptUri(const std::string& uri, std::string& location, std::string& refusal)
{
    const std::string scheme = addressScheme(uri);
    const bool fileUri = juce::String(uri).startsWithIgnoreCase("file:");
    if (!fileUri && !isNetworkStreamAddress(uri))
    {
        refusal = scheme.empty() ? "not an address (a file is given as a file:// address)"
                                 : "the player does not open " + scheme + " addresses";
        return false;
    }
    // The command line's own rules: a file:// address of this computer that
    // names something, or a network stream as it is.
    const CommandLineMedia media(juce::StringArray(juce::String::fromUTF8(uri.c_str())), "/");
    if (media.locations().empty())
    {
        refusal = media.refusals().empty() ? "nothing to play" : media.refusals().front();
        return false;
    }
    location = media.locations().front();
    return true;
}

std::string MprisBridge::shownUrl(const std::string& location)
{
    if (location.empty())
        return {};
    if (addressScheme(location).empty())
        return juce::URL(juce::File(juce::String::fromUTF8(location.c_str())))
            .toString(false)
            .toStdString();
    // scheme://user:password@host/... -> scheme://host/...
    const auto authority = location.find("://") + 3;
    const auto end = location.find_first_of("/?#", authority);
    const auto at = location.rfind('@', end == std::string::npos ? std::string::npos : end);
    if (at == std::string::npos || at < authority)
        return location;
    return location.substr(0, authority) + location.substr(at + 1);
}

MprisState MprisBridge::state() const
{
    MprisState state;
    state.fullscreen = m_window.isFullScreen();
    VLCWrapper* vlc = m_window.getVlc();
    if (vlc == nullptr)
        return state;
    state.volume = vlc->getVolume() / 100.;
    state.rate = vlc->getRate() / 100.;
    const bool active = vlc->isPlaying() || vlc->isPaused();
    state.status = vlc->isPlaying()  ? MprisState::Status::playing
                   : vlc->isPaused() ? MprisState::Status::paused
                                     : MprisState::Status::stopped;
    const int index = vlc->getCurrentPlayListItemIndex();
    const int count = (int)vlc->getCurrentPlayList().size();
    state.canGoNext = index >= 0 && index + 1 < count;
    state.canGoPrevious = index > 0;
    if (!active || index < 0)
        return state;
    state.trackId = "/org/moravio/Moravio/track/" + std::to_string(index);
    state.title = vlc->getCurrentPlayListItem();
    const std::string path = vlc->getCurrentMediaPath();
    state.url = shownUrl(path);
    state.artUrl = m_art->urlFor(path, m_window.frontPage().page().getCatalog());
    state.lengthUs = microseconds(vlc->GetLength());
    state.positionUs = microseconds(vlc->GetTime());
    state.canSeek = vlc->isSeekable();
    return state;
}

void MprisBridge::playPause()
{
    m_window.runKeyCommand(PlayerCommand::playPause);
}

void MprisBridge::play()
{
    m_window.runKeyCommand(PlayerCommand::play);
}

void MprisBridge::pause()
{
    m_window.runKeyCommand(PlayerCommand::pause);
}

void MprisBridge::stop()
{
    m_window.runKeyCommand(PlayerCommand::stop);
}

void MprisBridge::next()
{
    m_window.runKeyCommand(PlayerCommand::next);
}

void MprisBridge::previous()
{
    m_window.runKeyCommand(PlayerCommand::previous);
}

void MprisBridge::seekBy(int64_t offsetUs)
{
    // As the seek keys do, by the bus's offset.
    m_window.seekBy(offsetUs / 1000);
    m_window.runKeyCommand(PlayerCommand::showControls);
}

void MprisBridge::setPosition(int64_t positionUs)
{
    m_window.forceSetVideoTime(positionUs / 1000);
    m_window.runKeyCommand(PlayerCommand::showControls);
}

bool MprisBridge::openUri(const std::string& uri, std::string& refusal)
{
    std::string location;
    if (!acceptUri(uri, location, refusal))
        return false;
    m_window.playAsChosen({location});
    return true;
}

void MprisBridge::raise()
{
    m_window.runCommand(PlayerCommand::raise);
}

void MprisBridge::quit()
{
    m_window.runCommand(PlayerCommand::exit);
}

void MprisBridge::setVolume(double volume)
{
    const VLCWrapper* vlc = m_window.getVlc();
    if (vlc == nullptr)
        return;
    // As the volume keys do, by the step from here to the level asked.
    const double target = std::min(volume * 100., PlaybackController::maximumVolumePercent);
    m_window.changeVolumeBy(target - vlc->getVolume());
}

void MprisBridge::setFullscreen(bool fullscreen)
{
    m_window.runCommand(fullscreen ? PlayerCommand::enterFullScreen
                                   : PlayerCommand::leaveFullScreen);
}

void MprisBridge::setRate(double rate)
{
    // As the speed slider does.
    if (VLCWrapper* vlc = m_window.getVlc())
        vlc->setRate(rate * 100.);
    m_window.playerStateChanges().sendChangeMessage();
}
