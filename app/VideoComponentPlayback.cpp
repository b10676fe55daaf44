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

#include <boost/bind/bind.hpp>

#include <cmath>
#include <thread>

namespace settings = moravio::settings;

namespace
{
const int maxResumeRecords = 30;
const int seekWaitTries = 25;
const int seekWaitStepMs = 30;

// The file name part of a path, after its last '/' or '\'.
std::string fileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

int VideoComponent::resumeSecondsFor(const std::string& name)
{
    return resumeRecordFor(m_mediaTimesFile, resumeKeyFor(name));
}

void VideoComponent::waitThenSeek(int64_t timeMs)
{
    // The engine ignores a seek until the input is running: wait (blocking the
    // message thread for at most 750 ms) until it reports a time.
    for (int i = 0; i < seekWaitTries && m_vlc->GetTime() < timeMs; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(seekWaitStepMs));
    m_vlc->SetTime(timeMs);
}

void VideoComponent::appendAndPlay(const std::string& path)
{
    saveCurrentMediaTime();
    if (!m_vlc)
        return;
    const std::string name = fileNameOf(path);
    const int index = m_vlc->addPlayListItem(path);
    resized();
    detachMouseCallbacks();
    m_vlc->SetEventCallBack(this);
    m_vlc->playPlayListItem(index);

    const int seconds = resumeSecondsFor(name);
    if (seconds > 0)
        waitThenSeek((int64_t)seconds * 1000);
}

void VideoComponent::detachMouseCallbacks()
{
    // A new item gets a new video output: clearing the flag lets the next
    // time notification attach the callbacks to it.
    m_vlc->setMouseInputCallBack(nullptr);
    m_mouseHookSet = false;
}

void VideoComponent::play()
{
    if (m_vlc)
        m_vlc->play();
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
    else if (m_vlc->isPaused())
    {
        play();
    }
}

void VideoComponent::forceSetVideoTime(int64_t timeMs)
{
    if (m_vlc)
        waitThenSeek(timeMs);
}

void VideoComponent::forceSetVideoTime(const std::string& name)
{
    const int seconds = resumeSecondsFor(name);
    if (seconds >= 1)
        forceSetVideoTime((int64_t)seconds * 1000);
}

void VideoComponent::saveCurrentMediaTime()
{
    if (!m_vlc || !m_vlc->isPlaying())
        return;
    const std::string name = m_vlc->getCurrentPlayListItem();
    if (name.empty())
        return;
    const int seconds = (int)std::floor((double)m_vlc->GetTime() / 1000.0);
    storeResumeRecord(m_mediaTimesFile, resumeKeyFor(name), seconds, maxResumeRecords);
}

void VideoComponent::initFromMediaDependantSettings()
{
    m_vlc->setVolume(settings::get(m_settingsFile, settings::volume));
    m_vlc->setCrop(settings::get(m_settingsFile, settings::crop).toStdString());
    m_vlc->setAudioOutputDevice(settings::get(m_settingsFile, settings::audioOutput).toStdString(),
                                settings::get(m_settingsFile, settings::audioDevice).toStdString());
}

// --- engine notifications (engine threads) ----------------------------------

void VideoComponent::setTitleLater(const std::string& title)
{
    invokeLater(
        [this, title]
        {
            // (A start reported after a stop asked for since names nothing.)
            if (m_titleBar && !m_vlc->isStopping())
                m_titleBar->setTitle(title);
        });
}

void VideoComponent::vlcStarted()
{
    setTitleLater(m_vlc->getCurrentPlayListItem());
    invokeLater(
        [this]
        {
            if (m_controlComponent && isEngineActive())
                m_controlComponent->showPlayingControls();
        });
    invokeLater(boost::bind(&VideoComponent::startedSynchronous, this));
}

void VideoComponent::vlcPaused()
{
    // stop() pauses before it stops: the paused notification can arrive after
    // the stop has been handled, and must not bring the bar back then.
    invokeLater(
        [this]
        {
            if (m_controlComponent && m_vlc->isPaused())
                m_controlComponent->showPausedControls();
        });
}

void VideoComponent::vlcStopped()
{
    // The engine also reports "stopped" right after the last item has played
    // to its end. The player keeps that item's window up in the "ended" state
    // instead (it paints its own background over it), so only a stop that
    // was asked for leads back to idle.
    if (m_vlc->isStopped() && !m_stopRequested)
        return;
    m_stopRequested = false;
    // When another item starts right after this stop, its start can be
    // queued behind this one and so run first; the stop work then finds the
    // engine playing again and leaves the new item's window alone.
    invokeLater(
        [this]
        {
            if (isEngineActive())
                return;
            if (m_titleBar)
                m_titleBar->setTitle({});
            if (m_controlComponent)
                m_controlComponent->hidePlayingControls();
        });
    invokeLater(boost::bind(&VideoComponent::stoppedSynchronous, this));
}

void VideoComponent::vlcTimeChanged(int64_t newTimeMs)
{
    if (!m_vlc)
        return;
    if (!m_mouseHookSet)
        m_mouseHookSet = m_vlc->setMouseInputCallBack(this);
    invokeLater(boost::bind(&VideoComponent::updateTimeAndSlider, this, newTimeMs));
}

// --- message-thread counterparts --------------------------------------------

void VideoComponent::startedSynchronous()
{
    // The queue runs the newest call first, so a start notification that
    // arrived late can run after the stop that followed it; the stopped
    // engine then shows nothing, and the front page stays.
    if (m_vlc->isStopping())
        return;
    if (!m_videoWindow->isVisible())
    {
        setAlpha(1.f);
        setOpaque(false);
        if (!m_videoWindow->isOnDesktop())
            m_videoWindow->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        if (m_controlComponent)
            m_controlComponent->setVisible(true);
        m_videoWindow->setVisible(true);
        m_videoShown = true;
        getTopLevelComponent()->removeComponentListener(this);
        getTopLevelComponent()->addComponentListener(this);
        resized();
    }
    initFromMediaDependantSettings();
}

bool VideoComponent::isEngineActive() const
{
    return m_vlc->isPlaying() || m_vlc->isPaused();
}

void VideoComponent::stoppedSynchronous()
{
    if (!m_videoWindow->isVisible() || isEngineActive())
        return;
    setAlpha(1.f);
    m_videoWindow->setVisible(false);
    m_videoShown = false;
    setMenuTreeVisibleAndUpdateMenuButtonIcon(false);
    getTopLevelComponent()->removeComponentListener(this);
}

void VideoComponent::updateTimeAndSlider(int64_t timeMs)
{
    if (!m_sliderUpdating && m_controlComponent && m_vlc)
    {
        m_videoUpdating = true;
        const int64_t length = m_vlc->GetLength();
        if (length > 0)
            m_controlComponent->slider().setValue((double)timeMs * 10000. / (double)length,
                                                  juce::sendNotificationSync);
        m_controlComponent->setTime(timeMs, length);
        invokeLater(
            [this]
            {
                if (m_controlComponent)
                    m_controlComponent->repaint();
            });
        m_videoUpdating = false;
    }
    handleIdleTimeAndControlsVisibility();
}

// --- background task ("BG tasks" thread) ------------------------------------

bool VideoComponent::isMediaShowing() const
{
    return m_videoShown && !m_vlc->isStopped();
}

int VideoComponent::useTimeSlice()
{
    // The front page's preview work runs here while it is on screen.
    if (!isMediaShowing() && !isMenuVisible() && m_iconMenu && m_iconMenu->updatePreviews())
        invokeLater([this] { repaint(); });
    return 100;
}
