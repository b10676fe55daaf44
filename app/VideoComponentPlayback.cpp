// Playback control of the player window: starting media at their resume
// position, reacting to the engine's state notifications, the resume records
// in "mediaTimes.xml" and the background task.
#include "VideoComponent.h"

#include "app/InvokeLater.h"
#include "app/ResumeRecords.h"
#include "app/Settings.h"
#include "app/TitleComponent.h"
#include "app/VLCNativePopupComponent.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "frontpage/IconMenu.h"
#include "menu/FolderListing.h"
#include "menu/MediaFiles.h"

#include <boost/bind/bind.hpp>

#include <cmath>
#include <filesystem>

namespace settings = moravio::settings;

namespace
{
const int maxResumeRecords = 30;
} // namespace

int VideoComponent::resumeSecondsFor(const std::string& name)
{
    return resumeRecordFor(m_mediaTimesFile, resumeKeyFor(name));
}

void VideoComponent::seekWhenPossible(const std::string& key, int64_t timeMs)
{
    m_pendingSeekKey = key;
    m_pendingSeekMs = timeMs;
    applyPendingSeek();
}

void VideoComponent::applyPendingSeek()
{
    // The engine ignores a seek until the item's input is running and says
    // it can seek; every start and time notification tries again.
    if (m_pendingSeekMs < 0 || !m_vlc || !isEngineActive() || !m_vlc->isSeekable())
        return;
    if (m_vlc->getCurrentPlayListItemKey() != m_pendingSeekKey)
        return; // a notification of the item before; the new one comes next
    m_vlc->SetTime(m_pendingSeekMs);
    m_pendingSeekMs = -1;
}

int VideoComponent::addToPlayList(const std::string& path)
{
    // A playlist file or a folder goes in as its entries. The path is the
    // file system's bytes, which need not be UTF-8, or an address (no file
    // path at all): its extension is read from the text as it is.
    std::error_code error;
    const bool holdsEntries =
        std::filesystem::is_directory(path, error) ||
        m_mediaKinds.kindOf(readableName(getPathExtensionWithoutDot(path))) == MediaKind::playlist;
    return m_vlc->addPlayListItem(path, holdsEntries);
}

void VideoComponent::playListItem(int index)
{
    if (!m_vlc)
        return;
    saveCurrentMediaTime();
    // The playlist may have changed since the caller looked: an index that
    // is gone has no key, and the engine plays nothing for it.
    const std::string key = m_vlc->getPlayListItemKey(index);
    startPlayListItem(index);
    if (!key.empty())
        forceSetVideoTime(key);
}

void VideoComponent::startPlayListItem(int index)
{
    // A new item gets a new video output: clearing the flag lets the next
    // time notification attach the pointer callbacks to it.
    detachMouseCallbacks();
    m_vlc->SetEventCallBack(this);
    m_stopRequested = false;
    m_pendingSeekMs = -1;
    m_settingsAppliedToStart = false;
    // Chosen before the item opens its output, so that the output the item
    // plays on is the one volume and equalizer changes reach.
    applyAudioOutput();
    // The crop too: a video output takes the player's crop when it starts,
    // but one that starts while the crop is being set misses it.
    m_vlc->setCrop(settings::get(m_settingsFile, settings::crop).toStdString());
    m_vlc->playPlayListItem(index);
}

void VideoComponent::appendAndPlay(const std::string& path)
{
    saveCurrentMediaTime();
    if (!m_vlc)
        return;
    const int index = addToPlayList(path);
    resized();
    startPlayListItem(index);
    const std::string key = m_vlc->getPlayListItemKey(index);
    const int seconds = resumeSecondsFor(key);
    if (seconds > 0)
        seekWhenPossible(key, (int64_t)seconds * 1000);
}

void VideoComponent::playAsChosen(const std::vector<std::string>& locations)
{
    if (locations.empty())
        return;
    appendAndPlay(locations.front());
    for (size_t i = 1; i < locations.size(); ++i)
        addToPlayList(locations[i]);
}

void VideoComponent::detachMouseCallbacks()
{
    m_vlc->setMouseInputCallBack(nullptr);
    m_mouseHookSet = false;
}

void VideoComponent::play()
{
    if (!m_vlc)
        return;
    if (m_vlc->isEnded())
    {
        replayEndedItem();
        return;
    }
    m_stopRequested = false;
    m_vlc->play();
}

void VideoComponent::replayEndedItem()
{
    // The ended item, from its start (the list player would go on to the
    // next one, or back to the first).
    const int index = m_vlc->getCurrentPlayListItemIndex();
    if (index >= 0)
        startPlayListItem(index);
}

void VideoComponent::pause()
{
    if (!m_vlc)
        return;
    saveCurrentMediaTime();
    m_vlc->Pause();
}

void VideoComponent::stop()
{
    if (!m_vlc)
        return;
    saveCurrentMediaTime();
    m_vlc->Pause();
    if (m_controlComponent)
        m_controlComponent->slider().setValue(10000, juce::sendNotificationSync);
    m_pendingSeekMs = -1;
    m_stopRequested = true;
    m_vlc->Stop();
}

void VideoComponent::switchPlayPause()
{
    if (!m_vlc)
        return;
    if (m_vlc->isPlaying())
    {
        saveCurrentMediaTime();
        m_vlc->Pause();
    }
    else if (m_vlc->isPaused() || m_vlc->isEnded())
    {
        play();
    }
}

void VideoComponent::forceSetVideoTime(int64_t timeMs)
{
    if (m_vlc)
        seekWhenPossible(m_vlc->getCurrentPlayListItemKey(), timeMs);
}

void VideoComponent::forceSetVideoTime(const std::string& name)
{
    const int seconds = resumeSecondsFor(name);
    if (seconds >= 1 && m_vlc)
        seekWhenPossible(name, (int64_t)seconds * 1000);
}

void VideoComponent::saveCurrentMediaTime()
{
    if (!m_vlc || !m_vlc->isPlaying())
        return;
    const std::string key = m_vlc->getCurrentPlayListItemKey();
    if (key.empty())
        return;
    const int seconds = (int)std::floor((double)m_vlc->GetTime() / 1000.0);
    storeResumeRecord(m_mediaTimesFile, resumeKeyFor(key), seconds, maxResumeRecords);
}

void VideoComponent::applyAudioOutput()
{
    m_vlc->setAudioOutputDevice(settings::get(m_settingsFile, settings::audioOutput).toStdString(),
                                settings::get(m_settingsFile, settings::audioDevice).toStdString());
}

void VideoComponent::initFromMediaDependantSettings()
{
    m_vlc->setVolume(settings::get(m_settingsFile, settings::volume));
    m_vlc->setCrop(settings::get(m_settingsFile, settings::crop).toStdString());
    applyAudioOutput();
}

// --- engine notifications (engine threads) ----------------------------------
// They only record atomics and queue the work: libvlc calls them with its own
// locks held, so even a query of the engine could stall or deadlock it.

void VideoComponent::vlcStarted()
{
    m_enginePaused = false;
    invokeLater(boost::bind(&VideoComponent::startedSynchronous, this));
}

void VideoComponent::vlcPaused()
{
    m_enginePaused = true;
    invokeLater(boost::bind(&VideoComponent::pausedSynchronous, this));
}

void VideoComponent::vlcEndReached()
{
    m_enginePaused = false;
    invokeLater(boost::bind(&VideoComponent::endedSynchronous, this));
}

void VideoComponent::vlcStopped()
{
    m_enginePaused = false;
    const bool requested = m_stopRequested.exchange(false);
    invokeLater(boost::bind(&VideoComponent::stopNotified, this, requested));
}

void VideoComponent::vlcTimeChanged(int64_t newTimeMs)
{
    invokeLater(boost::bind(&VideoComponent::updateTimeAndSlider, this, newTimeMs));
}

// --- message-thread counterparts --------------------------------------------

void VideoComponent::startedSynchronous()
{
    // The queue runs the newest call first, so a start notification that
    // arrived late can run after the stop that followed it; the stopped
    // engine then shows nothing, and the front page stays.
    if (!isEngineActive())
        return;
    const bool wasEnded = m_mediaEnded.exchange(false);
    if (!m_videoWindow->isVisible())
    {
        setOverlayAlpha(1.f);
        setOpaque(false);
        if (!m_videoWindow->isOnDesktop())
            m_videoWindow->putOnDesktop();
        m_videoWindow->setVisible(true);
        m_videoShown = true;
        getTopLevelComponent()->removeComponentListener(this);
        getTopLevelComponent()->addComponentListener(this);
        resized();
    }
    else if (wasEnded)
    {
        // The ended state painted its background over the video: it goes.
        repaint();
    }
    if (m_controlComponent)
    {
        if (m_vlc->isPaused())
            m_controlComponent->showPausedControls();
        else
            m_controlComponent->showPlayingControls();
    }
    if (m_titleBar)
        m_titleBar->setTitle(m_vlc->getCurrentPlayListItem());
    // Once per item: a resume from pause keeps what the user has changed.
    if (!m_settingsAppliedToStart)
    {
        m_settingsAppliedToStart = true;
        initFromMediaDependantSettings();
    }
    applyPendingSeek();
}

void VideoComponent::pausedSynchronous()
{
    // stop() pauses before it stops: the paused notification can arrive after
    // the stop has been handled, and must not bring the bar back then.
    if (m_controlComponent && m_vlc->isPaused())
        m_controlComponent->showPausedControls();
}

void VideoComponent::endedSynchronous()
{
    if (!m_vlc->isEnded() || !m_videoWindow->isVisible())
        return;
    // The ended state, all at once: the window's background (the front
    // page) over the last frame, without the bar, as over a stopped player
    // (the bar would cover the bottom row's captions). Space or the front
    // page plays again.
    m_mediaEnded = true;
    m_pendingSeekMs = -1;
    setOverlayAlpha(1.f);
    if (m_controlComponent)
        m_controlComponent->hidePlayingControls();
    if (m_titleBar)
        m_titleBar->setVisible(false);
    repaint();
}

void VideoComponent::stopNotified(bool requested)
{
    // The engine also reports "stopped" on its own as an item ends, before
    // the playlist has moved on or found nothing more. The player keeps that
    // item's window up (the next item, or the "ended" state, follows), so
    // only a stop that was asked for leads back to idle.
    if (!requested)
    {
        if (m_vlc->isEnded())
            endedSynchronous();
        return;
    }
    // When another item starts right after this stop, its start can be
    // queued behind this one and so run first; the stop work then finds the
    // engine playing again and leaves the new item's window alone.
    if (isEngineActive())
        return;
    if (m_titleBar)
        m_titleBar->setTitle({});
    if (m_controlComponent)
        m_controlComponent->hidePlayingControls();
    stoppedSynchronous();
}

bool VideoComponent::isEngineActive() const
{
    return m_vlc->isPlaying() || m_vlc->isPaused();
}

void VideoComponent::stoppedSynchronous()
{
    if (!m_videoWindow->isVisible() || isEngineActive())
        return;
    setOverlayAlpha(1.f);
    m_videoWindow->setVisible(false);
    m_videoShown = false;
    m_mediaEnded = false;
    setMenuTreeVisibleAndUpdateMenuButtonIcon(false);
    getTopLevelComponent()->removeComponentListener(this);
    // The window painted nothing over the video: the front page is drawn
    // again whole, not only where the bar and the title bar went.
    repaint();
}

void VideoComponent::updateTimeAndSlider(int64_t timeMs)
{
    if (!m_vlc)
        return;
    // Message thread: the pointer callbacks go to the output once there is one.
    if (!m_mouseHookSet)
        m_mouseHookSet = m_vlc->setMouseInputCallBack(this);
    applyPendingSeek();
    if (!m_sliderUpdating && m_controlComponent)
    {
        m_videoUpdating = true;
        m_controlComponent->showPosition(timeMs, m_vlc->GetLength());
        m_videoUpdating = false;
    }
    handleIdleTimeAndControlsVisibility();
}

// --- background task ("BG tasks" thread) ------------------------------------

bool VideoComponent::isMediaShowing() const
{
    return m_videoShown && !m_mediaEnded;
}

int VideoComponent::backgroundStep()
{
    // The front page's preview work runs here while it is on screen, a step
    // every 100 ms while a step finds something to do.
    if (isMediaShowing() || isMenuVisible() || !m_iconMenu || !m_iconMenu->updatePreviews())
        return BackgroundTaskThread::untilWoken;
    invokeLater([this] { repaint(); });
    return 100;
}
