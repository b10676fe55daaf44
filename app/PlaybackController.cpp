#include "PlaybackController.h"

#include "app/PlaybackView.h"
#include "app/ResumeRecords.h"
#include "app/Settings.h"
#include "app/WatchedRecords.h"
#include "engine/VLCWrapper.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace settings = moravio::settings;

PlaybackController::PlaybackController(VLCWrapper& vlc, juce::PropertySet& settings,
                                       juce::PropertySet& resumeRecords, PlaybackView& view,
                                       Post post, EventCallBack* events,
                                       MouseInputCallBack* pointer, ListTest isList)
    : m_vlc(vlc), m_settings(settings), m_resumeRecords(resumeRecords), m_view(view),
      m_post(std::move(post)), m_events(events), m_pointer(pointer), m_isList(std::move(isList))
{
}

// --- starting media -----------------------------------------------------------

int PlaybackController::addToPlayList(const std::string& location)
{
    // A playlist file or a folder goes in as its entries. The location is
    // the file system's bytes, which need not be UTF-8, or an address (no
    // file path at all).
    std::error_code error;
    const bool holdsEntries =
        std::filesystem::is_directory(location, error) || (m_isList && m_isList(location));
    return m_vlc.addPlayListItem(location, holdsEntries);
}

void PlaybackController::startPlayListItem(int index)
{
    // Off the output of the item before, which this start replaces.
    detachPointer();
    m_vlc.SetEventCallBack(m_events);
    m_stopRequested = false;
    m_pendingSeekMs = -1;
    m_chosenStart = true;
    // Chosen before the item opens its output, so that the output the item
    // plays on is the one volume and equalizer changes reach.
    applyAudioOutput();
    // The crop too: a video output takes the player's crop when it starts,
    // but one that starts while the crop is being set misses it.
    applyCrop();
    m_vlc.playPlayListItem(index);
}

void PlaybackController::playListItem(int index)
{
    saveCurrentMediaTime();
    // The playlist may have changed since the caller looked: an index that
    // is gone has no key, and the engine plays nothing for it.
    const std::string key = m_vlc.getPlayListItemKey(index);
    startPlayListItem(index);
    if (!key.empty())
        forceSetVideoTime(key);
}

void PlaybackController::appendAndPlay(const std::string& location)
{
    saveCurrentMediaTime();
    const int index = addToPlayList(location);
    m_view.layOut();
    startPlayListItem(index);
    const std::string key = m_vlc.getPlayListItemKey(index);
    const int seconds = resumeSecondsFor(key);
    if (seconds > 0)
        seekWhenPossible(key, (int64_t)seconds * 1000);
}

void PlaybackController::playAsChosen(const std::vector<std::string>& locations)
{
    if (locations.empty())
        return;
    appendAndPlay(locations.front());
    for (size_t i = 1; i < locations.size(); ++i)
        addToPlayList(locations[i]);
}

void PlaybackController::beginItem()
{
    // A new item has a new video output: the pointer callbacks go to it
    // with the next time notification.
    detachPointer();
    // The playlist moved on from the item before (its end, or Next): it is
    // noted where it was last seen.
    if (m_seen.key != m_begun.key)
        noteWatched(false);
    if (!m_chosenStart)
        m_pendingSeekMs = -1; // a seek for the item before
    m_chosenStart = false;
    initFromMediaDependantSettings();
}

void PlaybackController::detachPointer()
{
    m_vlc.setMouseInputCallBack(nullptr);
    m_pointerAttached = false;
}

// --- transport ---------------------------------------------------------------

void PlaybackController::play()
{
    if (m_vlc.isEnded())
    {
        replayEndedItem();
        return;
    }
    m_stopRequested = false;
    m_vlc.play();
}

void PlaybackController::replayEndedItem()
{
    // The ended item, from its start (the playlist would go on to the next
    // one, or back to the first).
    const int index = m_vlc.getCurrentPlayListItemIndex();
    if (index >= 0)
        startPlayListItem(index);
}

void PlaybackController::pause()
{
    saveCurrentMediaTime();
    m_vlc.Pause();
}

void PlaybackController::stop()
{
    saveCurrentMediaTime();
    m_vlc.Pause();
    // The time slider at its end, as a user's seek there: the engine goes
    // to the end before it stops.
    const int64_t length = m_vlc.GetLength();
    m_view.showPosition(length, length);
    seekToFraction(1.);
    m_pendingSeekMs = -1;
    m_stopRequested = true;
    m_vlc.Stop();
}

void PlaybackController::switchPlayPause()
{
    if (m_vlc.isPlaying())
        pause();
    else if (m_vlc.isPaused() || m_vlc.isEnded())
        play();
}

void PlaybackController::seekToFraction(double fraction)
{
    if (m_videoUpdating)
        return;
    m_sliderUpdating = true;
    const int64_t length = m_vlc.GetLength();
    const auto timeMs = (int64_t)((double)length * fraction);
    m_vlc.SetTime(timeMs);
    // A paused engine reports no time: the clock follows the seek here.
    if (m_vlc.isPaused())
    {
        m_videoUpdating = true;
        m_view.showPosition(timeMs, length);
        m_videoUpdating = false;
    }
    m_sliderUpdating = false;
}

void PlaybackController::forceSetVideoTime(int64_t timeMs)
{
    m_relativeSeekTargetMs = -1;
    seekWhenPossible(m_vlc.getCurrentPlayListItemKey(), timeMs);
}

double PlaybackController::changeVolumeBy(double percent)
{
    m_vlc.setVolume(std::clamp(m_vlc.getVolume() + percent, 0., maximumVolumePercent));
    const double volume = m_vlc.getVolume();
    settings::set(m_settings, settings::volume, volume);
    return volume;
}

void PlaybackController::playNeighbour(int step)
{
    const int current = m_vlc.getCurrentPlayListItemIndex();
    const int target = current + step;
    if (current < 0 || target < 0 || target >= (int)m_vlc.getCurrentPlayList().size())
        return;
    playListItem(target);
}

bool PlaybackController::seekBy(int64_t deltaMs)
{
    // A relative seek may take this long (ms) to show in the engine's time
    // before the next one counts from where the engine is again; within
    // seekReachedMs (ms) of it the engine has got there.
    const juce::uint32 seekSettleMs = 1500;
    const int64_t seekReachedMs = 1000;
    if (!isActive() || !m_vlc.isSeekable())
        return false;
    const int64_t engineTime = m_vlc.GetTime();
    const juce::uint32 now = juce::Time::getMillisecondCounter();
    const bool pending = m_relativeSeekTargetMs >= 0 && now - m_relativeSeekAt < seekSettleMs &&
                         std::abs(engineTime - m_relativeSeekTargetMs) > seekReachedMs;
    int64_t target = (pending ? m_relativeSeekTargetMs : engineTime) + deltaMs;
    const int64_t length = m_vlc.GetLength();
    if (length > 0)
        target = std::min(target, length);
    target = std::max<int64_t>(target, 0);
    m_relativeSeekTargetMs = target;
    m_relativeSeekAt = now;
    m_vlc.SetTime(target);
    if (m_vlc.isPaused())
        m_view.showPosition(target, length);
    return true;
}

namespace
{
// The id after `current` in the list, wrapping; the first when `current`
// is not in it; -2 for an empty list.
int nextTrack(const VLCWrapper::TrackList& tracks, int current)
{
    if (tracks.empty())
        return -2;
    const auto at = std::find_if(tracks.begin(), tracks.end(),
                                 [current](const auto& track) { return track.first == current; });
    if (at == tracks.end() || std::next(at) == tracks.end())
        return tracks.front().first;
    return std::next(at)->first;
}
} // namespace

void PlaybackController::selectNextSubtitles()
{
    const int id = nextTrack(m_vlc.getSubtitles(), m_vlc.getCurrentSubtitleIndex());
    if (id != -2)
        m_vlc.setSubtitleIndex(id);
}

void PlaybackController::selectNextAudioTrack()
{
    VLCWrapper::TrackList tracks = m_vlc.getAudioTrackList();
    tracks.erase(std::remove_if(tracks.begin(), tracks.end(),
                                [](const auto& track) { return track.first < 0; }),
                 tracks.end());
    const int id = nextTrack(tracks, m_vlc.getAudioTrack());
    if (id != -2)
        m_vlc.setAudioTrack(id);
}

void PlaybackController::forceSetVideoTime(const std::string& key)
{
    const int seconds = resumeSecondsFor(key);
    if (seconds >= 1)
        seekWhenPossible(key, (int64_t)seconds * 1000);
}

void PlaybackController::seekWhenPossible(const std::string& key, int64_t timeMs)
{
    m_pendingSeekKey = key;
    m_pendingSeekMs = timeMs;
    applyPendingSeek();
}

void PlaybackController::applyPendingSeek()
{
    // The engine ignores a seek until the item's input is running and says
    // it can seek; every start and time notification tries again.
    if (m_pendingSeekMs < 0 || !isActive() || !m_vlc.isSeekable())
        return;
    if (m_vlc.getCurrentPlayListItemKey() != m_pendingSeekKey)
        return; // a notification of the item before; the new one comes next
    m_vlc.SetTime(m_pendingSeekMs);
    m_pendingSeekMs = -1;
}

// --- resume records and per-item settings -------------------------------------

int PlaybackController::resumeSecondsFor(const std::string& key) const
{
    return resumeRecordFor(m_resumeRecords, resumeKeyFor(key));
}

void PlaybackController::saveCurrentMediaTime()
{
    if (!m_vlc.isPlaying())
        return;
    const std::string key = m_vlc.getCurrentPlayListItemKey();
    if (key.empty())
        return;
    const int64_t timeMs = m_vlc.GetTime();
    const int seconds = (int)std::floor((double)timeMs / 1000.0);
    storeResumeRecord(m_resumeRecords, resumeKeyFor(key), seconds);
    m_seen = {key, timeMs, m_vlc.GetLength()};
    noteWatched(false);
}

void PlaybackController::noteWatched(bool ended)
{
    const Seen seen = std::exchange(m_seen, {});
    if (m_watched == nullptr || seen.key.empty())
        return;
    if (ended)
        m_watched->noteEnded(resumeKeyFor(seen.key));
    else
        m_watched->noteStopped(resumeKeyFor(seen.key), seen.timeMs, seen.lengthMs);
}

void PlaybackController::applyAudioOutput()
{
    m_vlc.setAudioOutputDevice(settings::get(m_settings, settings::audioOutput).toStdString(),
                               settings::get(m_settings, settings::audioDevice).toStdString());
}

void PlaybackController::applyCrop()
{
    m_vlc.setCrop(settings::get(m_settings, settings::crop).toStdString());
}

void PlaybackController::initFromMediaDependantSettings()
{
    m_vlc.setVolume(settings::get(m_settings, settings::volume));
    applyCrop();
    applyAudioOutput();
}

// --- engine notifications (engine threads) ----------------------------------
// They only record atomics and post the work: libvlc calls them with its own
// locks held, so even a query of the engine could stall or deadlock it.

void PlaybackController::post(void (PlaybackController::*work)())
{
    m_post([this, work] { (this->*work)(); });
}

void PlaybackController::engineStarted()
{
    m_enginePaused = false;
    post(&PlaybackController::started);
}

void PlaybackController::enginePaused()
{
    m_enginePaused = true;
    post(&PlaybackController::paused);
}

void PlaybackController::engineEnded()
{
    m_enginePaused = false;
    post(&PlaybackController::ended);
}

void PlaybackController::engineStopped()
{
    m_enginePaused = false;
    const bool requested = m_stopRequested.exchange(false);
    m_post([this, requested] { stopNotified(requested); });
}

void PlaybackController::engineTimeChanged(int64_t timeMs)
{
    m_post([this, timeMs] { timeChanged(timeMs); });
}

// --- message-thread counterparts --------------------------------------------

bool PlaybackController::isActive() const
{
    return m_vlc.isPlaying() || m_vlc.isPaused();
}

void PlaybackController::started()
{
    // The queue runs the newest call first, so a start notification that
    // arrived late can run after the stop that followed it; the stopped
    // engine then shows nothing, and the front page stays.
    if (m_closed || !isActive())
        return;
    const bool wasEnded = m_mediaEnded.exchange(false);
    if (!m_videoShown)
    {
        m_videoShown = true;
        m_view.showVideo();
    }
    else if (wasEnded)
    {
        m_view.leaveEndedState();
    }
    m_view.showTransport(m_vlc.isPaused());
    m_view.showTitle(m_vlc.getCurrentPlayListItem());
    const ItemIdentity current{m_vlc.getCurrentPlayListItemIndex(),
                               m_vlc.getCurrentPlayListItemKey()};
    if (m_chosenStart || current != m_begun)
    {
        m_begun = current;
        beginItem();
    }
    applyPendingSeek();
}

void PlaybackController::paused()
{
    // stop() pauses before it stops: the paused notification can arrive after
    // the stop has been handled, and must not bring the bar back then.
    if (!m_closed && m_vlc.isPaused())
        m_view.showTransport(true);
}

void PlaybackController::ended()
{
    if (m_closed || !m_vlc.isEnded() || !m_videoShown)
        return;
    // The ended state, all at once: the window's background (the front
    // page) over the last frame, without the bar, as over a stopped player
    // (the bar would cover the bottom row's captions). Space or the front
    // page plays again.
    m_mediaEnded = true;
    m_pendingSeekMs = -1;
    m_seen.key = m_vlc.getCurrentPlayListItemKey();
    noteWatched(true);
    m_view.showEndedState();
}

void PlaybackController::stopNotified(bool requested)
{
    if (m_closed)
        return;
    // The engine also reports "stopped" on its own as an item ends, before
    // the playlist has moved on or found nothing more. The player keeps that
    // item's window up (the next item, or the "ended" state, follows), so
    // only a stop that was asked for leads back to idle.
    if (!requested)
    {
        if (m_vlc.isEnded())
            ended();
        return;
    }
    // When another item starts right after this stop, its start can be
    // queued behind this one and so run first; the stop work then finds the
    // engine playing again and leaves the new item's window alone.
    if (isActive())
        return;
    m_view.showTitle({});
    m_view.hideTransport();
    stopped();
}

void PlaybackController::stopped()
{
    if (m_closed || !m_videoShown || isActive())
        return;
    m_videoShown = false;
    m_mediaEnded = false;
    // Whatever plays next, even the same item again, starts anew.
    m_begun = {};
    m_view.hideVideo();
}

void PlaybackController::timeChanged(int64_t timeMs)
{
    if (m_closed)
        return;
    // The pointer callbacks go to the output once there is one.
    if (!m_pointerAttached)
        m_pointerAttached = m_vlc.setMouseInputCallBack(m_pointer);
    applyPendingSeek();
    // Only while it plays: the seek to the end that a stop makes is no
    // watching.
    if (m_vlc.isPlaying() && !m_stopRequested)
        m_seen = {m_vlc.getCurrentPlayListItemKey(), timeMs, m_vlc.GetLength()};
    if (!m_sliderUpdating)
    {
        m_videoUpdating = true;
        m_view.showPosition(timeMs, m_vlc.GetLength());
        m_videoUpdating = false;
    }
    m_view.timeShown();
}

void PlaybackController::close()
{
    saveCurrentMediaTime();
    // Once the callbacks are gone and the player has stopped, no engine
    // thread can post or reach the callback objects.
    m_vlc.detachCallbacksAndStop();
    m_pointerAttached = false;
    m_sliderUpdating = true;
    m_videoUpdating = true;
    m_closed = true;
}
