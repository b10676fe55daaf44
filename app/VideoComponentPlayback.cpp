// Playback of the player window: its members forward to the
// PlaybackController, and the window shows what the controller asks for
// (PlaybackView). The background task runs the front page's previews.
#include "VideoComponent.h"

#include "app/InvokeLater.h"
#include "app/NextEpisode.h"
#include "app/NextEpisodeCard.h"
#include "app/OverlayShape.h"
#include "app/PlaybackController.h"
#include "app/Settings.h"
#include "app/TitleComponent.h"
#include "app/VLCNativePopupComponent.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "files/FolderListing.h"
#include "files/MediaTitle.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"

// --- forwards --------------------------------------------------------------------

int VideoComponent::addToPlayList(const std::string& path)
{
    return m_playback->addToPlayList(path);
}

void VideoComponent::playListItem(int index)
{
    m_playback->playListItem(index);
}

void VideoComponent::startPlayListItem(int index)
{
    m_playback->startPlayListItem(index);
}

void VideoComponent::appendAndPlay(const std::string& path)
{
    m_playback->appendAndPlay(path);
}

void VideoComponent::playAsChosen(const std::vector<std::string>& locations)
{
    m_playback->playAsChosen(locations);
}

void VideoComponent::play()
{
    m_playback->play();
}

void VideoComponent::pause()
{
    m_playback->pause();
}

void VideoComponent::stop()
{
    m_playback->stop();
}

void VideoComponent::switchPlayPause()
{
    m_playback->switchPlayPause();
}

void VideoComponent::forceSetVideoTime(int64_t timeMs)
{
    m_playback->forceSetVideoTime(timeMs);
}

void VideoComponent::forceSetVideoTime(const std::string& name)
{
    m_playback->forceSetVideoTime(name);
}

void VideoComponent::saveCurrentMediaTime()
{
    m_playback->saveCurrentMediaTime();
}

void VideoComponent::initFromMediaDependantSettings()
{
    m_playback->initFromMediaDependantSettings();
}

// False while there is no PlaybackController, so this can be asked at such a time; the plain
// forwards above need one to exist.
bool VideoComponent::isEngineActive() const
{
    return m_playback && m_playback->isActive();
}

bool VideoComponent::isMediaShowing() const
{
    return m_playback && m_playback->isMediaShowing();
}

// --- engine notifications (engine threads): recorded and posted -------------------

void VideoComponent::vlcStarted()
{
    // Runs on an engine thread, so no component may be touched here. The message-thread half is
    // startedSynchronous(); the other notifications pair up in the same way.
    m_playback->engineStarted();
}

void VideoComponent::vlcPaused()
{
    m_playback->enginePaused();
}

void VideoComponent::vlcEndReached()
{
    m_playback->engineEnded();
}

void VideoComponent::vlcStopped()
{
    m_playback->engineStopped();
}

void VideoComponent::vlcTimeChanged(int64_t newTimeMs)
{
    m_playback->engineTimeChanged(newTimeMs);
}

// --- message-thread counterparts -----------------------------------------------

void VideoComponent::startedSynchronous()
{
    m_playback->started();
}

void VideoComponent::stoppedSynchronous()
{
    m_playback->stopped();
}

void VideoComponent::endedSynchronous()
{
    m_playback->ended();
}

void VideoComponent::updateTimeAndSlider(int64_t timeMs)
{
    m_playback->timeChanged(timeMs);
}

// --- what playback shows (PlaybackView) ------------------------------------------

void VideoComponent::showVideo()
{
    // A card still offered from the film before would otherwise lie over the new video.
    m_nextEpisodeCard->dismiss();
    setOverlayAlpha(1.f);
    // The video plays in a window of its own behind this one, so this window must let it show
    // through.
    setOpaque(false);
    // The native window is made on the first showing only. hideVideo() merely hides it, so later
    // films find it still on the desktop.
    if (!m_videoWindow->isOnDesktop())
        m_videoWindow->putOnDesktop();
    m_videoWindow->setVisible(true);
    // Taken off before it is added, so the listener is registered once even when showVideo() runs
    // twice with no hideVideo() between.
    getTopLevelComponent()->removeComponentListener(this);
    getTopLevelComponent()->addComponentListener(this);
    resized();
    if (m_overlayShape)
        m_overlayShape->update();
}

void VideoComponent::leaveEndedState()
{
    // The ended state painted its background over the video: it goes.
    m_nextEpisodeCard->dismiss();
    repaint();
    if (m_overlayShape)
        m_overlayShape->update();
}

// Unlike hideVideo(), this leaves the video window visible and the component listener in place;
// leaveEndedState() then only has to remove the card and repaint.
void VideoComponent::showEndedState()
{
    // JUCE delivers a change message later, from the message loop, so its listeners run after the
    // rest of this method and see the finished state.
    m_stateChanges.sendChangeMessage();
    frontPageShown();
    setOverlayAlpha(1.f);
    if (m_controlComponent)
        m_controlComponent->hidePlayingControls();
    if (m_titleBar)
        m_titleBar->setVisible(false);
    // Comes after frontPageShown(), so a film highlighted here is looked for in icons that have
    // already been relisted.
    offerNextEpisode();
    repaint();
    if (m_overlayShape)
        m_overlayShape->update();
}

void VideoComponent::frontPageShown()
{
    m_iconMenu->marksChanged();
    m_iconMenu->relistIfChanged();
    repaint();
}

void VideoComponent::offerNextEpisode()
{
    // An empty path, or one that names no existing file, ends the method here: no card is offered
    // and no icon is highlighted.
    const juce::File ended(readableName(m_vlc->getCurrentMediaPath()));
    if (!juce::File::isAbsolutePath(ended.getFullPathName()) || !ended.existsAsFile())
        return;
    // An empty File stands for "nothing to offer", whether the setting is off or no following
    // episode was found. Both cases take the branch below.
    const juce::File next =
        moravio::settings::get(m_settingsFile, moravio::settings::nextEpisodeCard)
            ? NextEpisode::after(ended, m_mediaKinds)
            : juce::File();
    if (next == juce::File())
    {
        // Back on the front page, on the film that was watched.
        m_iconMenu->highlightFile(ended);
        return;
    }
    m_nextEpisodeCard->setBounds(NextEpisodeCard::boundsIn(getWidth(), getHeight()));
    // Copied into the callback by value, because the callback runs after this method and its
    // locals are gone.
    const std::string nextPath = next.getFullPathName().toStdString();
    m_nextEpisodeCard->offer(
        MediaTitle::fromPath(next.getFullPathName(), MediaTitle::Kind::file).caption(),
        [this, nextPath] { appendAndPlay(nextPath); },
        [this]
        {
            // The media path is read again when the callback runs, so the highlight goes to the
            // engine's current medium at that moment rather than to a remembered one.
            m_iconMenu->highlightFile(juce::File(readableName(m_vlc->getCurrentMediaPath())));
            grabKeyboardFocus();
            repaint();
        });
}

// Goes back to the front page. The native video window stays on the desktop, hidden, for the next
// showVideo(), and the listener added there is taken off.
void VideoComponent::hideVideo()
{
    m_stateChanges.sendChangeMessage();
    m_nextEpisodeCard->dismiss();
    frontPageShown();
    setOverlayAlpha(1.f);
    m_videoWindow->setVisible(false);
    setMenuTreeVisibleAndUpdateMenuButtonIcon(false);
    getTopLevelComponent()->removeComponentListener(this);
    // The window painted nothing over the video: the front page is drawn
    // again whole, not only where the bar and the title bar went.
    repaint();
    if (m_overlayShape)
        m_overlayShape->update();
}

void VideoComponent::showTransport(bool paused)
{
    // Sent before the check for a control bar, so listeners hear of the change even when there is
    // no bar to switch.
    m_stateChanges.sendChangeMessage();
    if (!m_controlComponent)
        return;
    if (paused)
        m_controlComponent->showPausedControls();
    else
        m_controlComponent->showPlayingControls();
}

void VideoComponent::hideTransport()
{
    m_stateChanges.sendChangeMessage();
    if (m_controlComponent)
        m_controlComponent->hidePlayingControls();
}

void VideoComponent::showTitle(const std::string& title)
{
    if (m_titleBar)
        m_titleBar->setTitle(title);
}

void VideoComponent::showPosition(int64_t timeMs, int64_t lengthMs)
{
    if (m_controlComponent)
        m_controlComponent->showPosition(timeMs, lengthMs);
}

// Position updates also drive the idle check, which decides here whether the controls stay
// visible.
void VideoComponent::timeShown()
{
    m_stateChanges.sendChangeMessage();
    handleIdleTimeAndControlsVisibility();
}

void VideoComponent::layOut()
{
    resized();
}

// --- background task ("BG tasks" thread) ------------------------------------

int VideoComponent::backgroundStep()
{
    // The front page's preview work runs here while it is on screen, a step
    // every 100 ms while a step finds something to do.
    if (!m_frontPage ||
        !m_frontPage->backgroundStep([this] { return !isMediaShowing() && !isMenuVisible(); }))
        return BackgroundTaskThread::untilWoken;
    // Reached only when a step did something. This is the background thread, and components may be
    // repainted only on the message thread, so the repaint is posted there.
    invokeLater([this] { repaint(); });
    // The result is the wait before the next step; untilWoken above stops the steps until
    // something wakes the task.
    return FrontPageController::previewStepMs;
}
