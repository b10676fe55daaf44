// The player's commands (app/PlayerCommand.h), which the keys (the table is
// app/KeyTable.cpp), the control bar's buttons and the menu's rows run: what
// each does to the engine, the menu and the on-screen elements.
#include "VideoComponent.h"

#include "app/KeyNoteText.h"
#include "app/PlaybackController.h"
#include "app/ResumeRecords.h"
#include "app/Settings.h"
#include "app/WindowRaise.h"
#include "controls/ControlComponent.h"
#include "controls/KeyNote.h"
#include "controls/OverlayFader.h"
#include "engine/VLCWrapper.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "menu/MenuBase.h"
#include "menu/MenuComponent.h"

#include <boost/bind/bind.hpp>

#include <algorithm>

namespace
{
// Both steps are in milliseconds, as seekBy takes them. commandRows and showKeyNote share them, so
// a note states the same step that was asked of the engine.
const int64_t shortSeekMs = 10000;
const int64_t longSeekMs = 60000;
const double volumeStep = 5.; // percent
// The front page's key frame, of the smaller side of a tile.
const float tileFrameThickness = 0.04f;
} // namespace

// Pairs each command with a lambda that captures this window by raw pointer, so the rows must not
// outlive it. The row for a command runs when runCommand passes that command to m_commands.
std::vector<PlayerCommands::Row> VideoComponent::commandRows()
{
    using C = PlayerCommand;
    // A row returns nothing, so the seek rows leave their result in m_keySeekDone, where
    // runKeyCommand picks it up. The showControls row is empty on purpose: runKeyCommand brings
    // the elements up after whatever command it ran, which is all this one needs.
    return {
        {C::playPause, [this] { switchPlayPause(); }},
        {C::stop, [this] { stop(); }},
        {C::seekBack, [this] { m_keySeekDone = seekBy(-shortSeekMs); }},
        {C::seekForward, [this] { m_keySeekDone = seekBy(shortSeekMs); }},
        {C::seekBackLong, [this] { m_keySeekDone = seekBy(-longSeekMs); }},
        {C::seekForwardLong, [this] { m_keySeekDone = seekBy(longSeekMs); }},
        {C::showControls, [] {}},
        {C::volumeUp, [this] { changeVolumeBy(volumeStep); }},
        {C::volumeDown, [this] { changeVolumeBy(-volumeStep); }},
        {C::mute,
         [this]
         {
             m_vlc->Mute(!m_vlc->GetMute());
             // The slider shows 0 % while muted.
             showVolumeSlider(m_vlc->getVolume());
         }},
        // Once the key or click that asked has been handled.
        {C::fullScreen,
         [this] { invokeLater(boost::bind(&VideoComponent::switchFullScreen, this)); }},
        {C::enterFullScreen, [this] { setFullScreen(true); }},
        {C::leaveFullScreen, [this] { setFullScreen(false); }},
        {C::openMenu,
         [this]
         {
             // The menu is made visible first, then highlighted. The cast is needed because m_menu
             // is held as an AbstractMenu, while the key highlight is called on MenuComponent.
             // toggleMenu opens the menu without this highlight.
             setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
             // Opened from a key, the menu shows at once which row the keys run.
             if (auto* menu = dynamic_cast<MenuComponent*>(m_menu.get()))
                 menu->showKeyHighlight(true);
         }},
        {C::closeMenu, [this] { setMenuTreeVisibleAndUpdateMenuButtonIcon(false); }},
        {C::toggleMenu, [this] { setMenuTreeVisibleAndUpdateMenuButtonIcon(!isMenuVisible()); }},
        {C::next, [this] { playNeighbour(1); }},
        {C::previous, [this] { playNeighbour(-1); }},
        {C::nextSubtitles, [this] { selectNextSubtitles(); }},
        {C::nextAudioTrack, [this] { selectNextAudioTrack(); }},
        {C::sliderModeMenu, [this] { showSliderModeMenu(); }},
        {C::resetSlider, [this] { m_controlComponent->secondaryPanel().reset(); }},
        {C::exit, [this] { onMenuExit(); }},
        {C::tileLeft, [this] { moveFrontPageHighlight(-1, 0); }},
        {C::tileRight, [this] { moveFrontPageHighlight(1, 0); }},
        {C::tileUp, [this] { moveFrontPageHighlight(0, -1); }},
        {C::tileDown, [this] { moveFrontPageHighlight(0, 1); }},
        {C::openTile, [this] { openFrontPageTile(); }},
        {C::frontPageBack, [this] { frontPageBack(); }},
        {C::play, [this] { play(); }},
        // The engine's pause toggles: only a playing item is paused.
        {C::pause,
         [this]
         {
             if (m_vlc && m_vlc->isPlaying())
                 pause();
         }},
        {C::raise, [this] { moravio::raiseWindow(*getTopLevelComponent()); }},
        {C::markWatched, [this] { markItems(true); }},
        {C::markNew, [this] { markItems(false); }},
    };
}

// The slider panel comes before the menu, so opening or refreshing the menu during an adjustment
// does not pull the focus away from the panel: setMenuTreeVisibleAndUpdateMenuButtonIcon grabs it
// only when this returns the menu.
juce::Component* VideoComponent::keyOwner() const
{
    // isShowing is also false when a parent is hidden, so a panel still in adjust mode on a hidden
    // control bar does not keep the keys.
    if (m_controlComponent && m_controlComponent->secondaryPanel().isAdjusting() &&
        m_controlComponent->secondaryPanel().isShowing())
        return &m_controlComponent->secondaryPanel();
    return isMenuVisible() && m_menu ? m_menu->asComponent() : nullptr;
}

// Installs the panel's two callbacks. The control component is used unchecked, so it must exist
// before this is called.
void VideoComponent::watchPanelKeys()
{
    auto& panel = m_controlComponent->secondaryPanel();
    panel.onAdjustKey() = [this]
    {
        // The same two steps that end runKeyCommand, for keys the panel handles itself.
        noteActivity(!isMenuVisible());
        handleIdleTimeAndControlsVisibility();
    };
    // At once, so that the next key already goes to the menu or the window.
    panel.onAdjustEnd() = [this]
    {
        // Worked out when the adjustment ends, not when the callback is installed, so a menu
        // opened or closed in between is taken into account.
        juce::Component* owner = keyOwner();
        juce::Component* target = owner != nullptr ? owner : this;
        // Passing true counts focus held by a child as well, so a child of the target that already
        // has the keys keeps them. JUCE expects a component to be showing when it grabs the focus.
        if (target->isShowing() && !target->hasKeyboardFocus(true))
            target->grabKeyboardFocus();
    };
}

void VideoComponent::runCommand(PlayerCommand command)
{
    if (m_commands)
        m_commands->run(command);
    // Sent whether or not the command changed anything, so listeners have to read the player's
    // state and not take the message as proof of a change.
    m_stateChanges.sendChangeMessage();
}

void VideoComponent::runKeyCommand(PlayerCommand command)
{
    // Cleared first, because only the seek rows write it: otherwise a successful seek followed by
    // another command would still count as a seek.
    m_keySeekDone = false;
    runCommand(command);
    // Comes after the command because the note reads the resulting state, such as the new mute
    // flag, volume or track.
    showKeyNote(command, m_keySeekDone);
    // As a pointer movement would: the elements come up, and they may fade
    // again unless the menu is open.
    noteActivity(!isMenuVisible());
    // Must follow noteActivity, since it applies what the fader decides from the activity just
    // noted.
    handleIdleTimeAndControlsVisibility();
}

void VideoComponent::mayHideAgainAfterMenu()
{
    // Already free to hide: the idle rule itself is hiding the menu.
    if (m_overlayFader->mayHide())
        return;
    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    const auto* menu = m_menu ? m_menu->asComponent() : nullptr;
    // The menu and its children do not count as holding the pointer. This runs before the menu
    // component is actually hidden, so the pointer may still be over a row that is about to
    // vanish. Over the control bar, for example, overChild is true and the elements stay up.
    const bool overChild = under != nullptr && under != this && isParentOf(under) &&
                           under != menu && (menu == nullptr || !menu->isParentOf(under));
    if (!overChild)
        noteActivity(true);
}

bool VideoComponent::seekBy(int64_t deltaMs)
{
    return m_playback && m_playback->seekBy(deltaMs);
}

namespace
{
// Looks the track up by its id, which is not its position in the list; an id that is not listed
// gives an empty name.
std::string trackNameOf(const VLCWrapper::TrackList& tracks, int id)
{
    for (const auto& track : tracks)
        if (track.first == id)
            return track.second;
    return {};
}
} // namespace

// Picks the text by command. A seek that did not move the engine matches no branch and leaves the
// text empty, as do commands without a note. Volume keys pressed while muted show the mute note
// instead of a percentage.
void VideoComponent::showKeyNote(PlayerCommand command, bool seeked)
{
    if (!m_vlc || !m_keyNote || !m_playback)
        return;
    using C = PlayerCommand;
    juce::String text;
    // The note shows the signed step and the position the seek is heading for, taken from the
    // playback controller because the engine may not have got there yet. For seekBack the step is
    // -10000.
    if (seeked && (command == C::seekBack || command == C::seekForward))
        text = keynotes::seek(command == C::seekBack ? -shortSeekMs : shortSeekMs,
                              m_playback->relativeSeekTarget());
    else if (seeked && (command == C::seekBackLong || command == C::seekForwardLong))
        text = keynotes::seek(command == C::seekBackLong ? -longSeekMs : longSeekMs,
                              m_playback->relativeSeekTarget());
    else if (command == C::mute)
        text = keynotes::mute(m_vlc->GetMute());
    else if (command == C::volumeUp || command == C::volumeDown)
        text = m_vlc->GetMute() ? keynotes::mute(true) : keynotes::volume(m_vlc->getVolume());
    else if (command == C::nextSubtitles && !m_vlc->getSubtitles().empty())
    {
        const int id = m_vlc->getCurrentSubtitleIndex();
        text = keynotes::track("Subtitles", id, trackNameOf(m_vlc->getSubtitles(), id));
    }
    else if (command == C::nextAudioTrack && !m_vlc->getAudioTrackList().empty())
    {
        const int id = m_vlc->getAudioTrack();
        text = keynotes::track("Audio", id, trackNameOf(m_vlc->getAudioTrackList(), id));
    }
    m_keyNote->show(text, menuItemTextHeight(itemHeight()));
}

void VideoComponent::changeVolumeBy(double percent)
{
    if (!m_playback)
        return;
    // The slider shows the volume the controller returns, not the requested change, so it stays
    // right when the change was cut at a limit.
    showVolumeSlider(m_playback->changeVolumeBy(percent));
    m_stateChanges.sendChangeMessage();
}

void VideoComponent::markItems(bool watched)
{
    juce::StringArray keys;
    // An active item takes precedence over the front page and gives one key. Otherwise there is
    // one key per highlighted film, and with no films the loop below does nothing.
    if (isEngineActive())
        keys.add(resumeKeyFor(m_vlc->getCurrentPlayListItemKey()));
    else if (m_iconMenu)
        for (const auto& film : m_iconMenu->highlightedFilms())
            keys.add(WatchedRecords::keyOf(film));
    for (const auto& key : keys)
    {
        if (watched)
            m_watched.markWatched(key);
        else
            m_watched.markNew(key);
    }
    // Done even when the marked item is the one playing, so the tiles are up to date when the
    // front page shows again.
    if (m_iconMenu)
        m_iconMenu->marksChanged();
    repaint();
}

void VideoComponent::playNeighbour(int step)
{
    if (m_playback)
        m_playback->playNeighbour(step);
}

void VideoComponent::selectNextSubtitles()
{
    if (m_playback)
        m_playback->selectNextSubtitles();
}

void VideoComponent::selectNextAudioTrack()
{
    if (m_playback)
        m_playback->selectNextAudioTrack();
}

// --- the front page -------------------------------------------------------------

void VideoComponent::moveFrontPageHighlight(int columns, int rows)
{
    if (!m_frontPage)
        return;
    m_frontPage->moveHighlight(columns, rows);
    repaint();
}

void VideoComponent::paintFrontPageHighlight(juce::Graphics& g)
{
    const int tile = m_iconMenu->getHighlightedTile();
    // The highlight can be unset or lie past the end of a short listing. With 5 items on a larger
    // page, tile 4 gets a frame and tile 5 does not.
    if (tile < 0 || tile >= std::min(IconMenu::pageSize, m_iconMenu->getTotal()))
        return;
    const auto area = m_iconMenu->getButtonAt(tile, (float)getWidth(), (float)getHeight());
    // The frame is 4 % of the tile's shorter side, but at least 3 pixels: a 200 by 150 tile gets
    // 6, while a 50 by 50 tile would get 2 and is raised to 3.
    paintKeyFrame(
        g, area, juce::jmax(3.f, tileFrameThickness * std::min(area.getWidth(), area.getHeight())));
}

void VideoComponent::openFrontPageTile()
{
    if (!m_iconMenu)
        return;
    // True only when a folder was listed. The old tile index belongs to the previous listing then,
    // so the highlight restarts at the first tile; after a file it stays where it was.
    if (openFrontPageEntry(m_iconMenu->getMediaAtScreenIndex(m_iconMenu->getHighlightedTile())))
    {
        m_iconMenu->setHighlightedTile(0);
        repaint();
    }
}

void VideoComponent::frontPageBack()
{
    if (!m_iconMenu)
        return;
    // Requested up front to cover both ways out. JUCE paints later, so the frame is drawn with the
    // highlight set below.
    repaint();
    // Below the root the first tile is the entry for the parent folder, so going back means
    // opening tile 0.
    if (m_iconMenu->itemIndexOf(0) == IconMenu::UpFolderIndex &&
        openFrontPageEntry(m_iconMenu->getMediaAtScreenIndex(0)))
    {
        m_iconMenu->setHighlightedTile(0);
        return;
    }
    // Reached at the root, or when the parent was not listed. keyPressed compares against this
    // same value to tell the key table whether a tile is highlighted.
    m_iconMenu->setHighlightedTile(IconMenu::InvalidIndex);
}
