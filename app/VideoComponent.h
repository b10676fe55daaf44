#pragma once

#include "app/BackgroundTaskThread.h"
#include "app/KioskModeKeeper.h"
#include "app/MenuIcons.h"
#include "app/PlaybackView.h"
#include "app/PlayerCommands.h"
#include "app/StoredPropertiesFile.h"
#include "app/WatchedRecords.h"
#include "engine/EventCallBack.h"
#include "engine/InputCallBack.h"
#include "engine/MouseInputCallBack.h"
#include "files/MediaKinds.h"
#include "menu/LnF.h"
#include "upnp/BackgoundUPNP.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <boost/function.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class VLCWrapper;
class VLCNativePopupComponent;
class VideoWindowFollower;
class OverlayShape;
class FocusReturn;
class KeyRouter;
class TitleComponent;
class InvokeLater;
class ControlComponent;
class AbstractMenuItem;
class AbstractMenu;
class MediaKeys;
class MenuContext;
class MenuLevels;
class WindowMenuContext;
class IconMenu;
class PlaybackController;
class OverlayFader;
class FrontPageController;
class NextEpisodeCard;
class KeyNote;

// The player: the one borderless, non-opaque top-level window. The engine
// draws the video into a separate native window kept directly behind this
// one with the same screen rectangle; everything this window does not paint
// is transparent, so its children float over the video.
//
// Its members forward to the collaborators it owns: playback to a
// PlaybackController, the fading of the on-screen elements to an
// OverlayFader, the front page's pointer and background work to a
// FrontPageController. The window applies what they decide.
//
// Threads: everything runs on the message thread except the engine callbacks
// (vlc* operations, engine threads) and backgroundStep ("BG tasks"), which
// only read atomics (and the front page's own guarded data) and queue the
// rest on the deferred-call queue; none of them calls the engine wrapper.
class VideoComponent : public juce::Component,
                       public juce::KeyListener,
                       private juce::ComponentListener,
                       private juce::Slider::Listener,
                       private juce::Button::Listener,
                       private EventCallBack,
                       private InputCallBack,
                       private MouseInputCallBack,
                       private PlaybackView
{
public:
    VideoComponent();
    ~VideoComponent() override;

    // juce::Component
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void userTriedToCloseWindow() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void broughtToFront() override;

    // Layout of the children from the window size and the menu item height.
    void updateSubComponentsBounds();

    // The on-screen elements' opacity (0 to 1): the control bar, the title
    // bar and the menu fade together over the video. Message thread.
    void setOverlayAlpha(float alpha);

    // Full screen is kiosk mode of this window; every change is stored.
    bool isFullScreen() const;
    void setFullScreen(bool fullScreen);
    void switchFullScreen();

    // The menu shows a long listing and is laid out three quarters wide.
    void setBrowsingFiles(bool browsingFiles);
    bool isBrowsingFiles() const { return m_browsingFiles; }

    // Settings (every key is declared in the table of app/Settings.h). The
    // init*Setting operations hand an engine option its stored value, the
    // engine's current value when none is stored. Message thread.
    StoredPropertiesFile& getSettings() { return m_settingsFile; }
    StoredPropertiesFile& getMediaTimes() { return m_mediaTimesFile; }
    StoredPropertiesFile& getWatched() { return m_watchedFile; }
    void initFromSettings();
    void initIntSetting(const char* name);
    void initIntSetting(const char* name, int defaultValue);
    void initBoolSetting(const char* name);
    void initStrSetting(const char* name);

    // Any thread: runs f on the message thread, dropped when the queue does
    // not exist (during construction and destruction).
    void invokeLater(const boost::function<void()>& f);

    // Accessors for tests and benchmarks.
    VLCWrapper* getVlc() const { return m_vlc.get(); }
    VLCNativePopupComponent* getVideoWindow() const { return m_videoWindow.get(); }
    TitleComponent* getTitleBar() const { return m_titleBar.get(); }
    juce::ResizableBorderComponent* getResizeBorder() const { return m_resizableBorder.get(); }
    BackgoundUPNP* getUPNP() const { return m_upnp.get(); }
    // The collaborators, for the tests that drive the real window.
    OverlayFader& overlay() const { return *m_overlayFader; }
    FrontPageController& frontPage() const { return *m_frontPage; }
    NextEpisodeCard& nextEpisodeCard() const { return *m_nextEpisodeCard; }
    // The note of what the last key did (shown over the picture for a while).
    const KeyNote& keyNote() const { return *m_keyNote; }

    // The menus (menus/, above this layer) see the window through this.
    MenuContext& menuContext();
    // Takes the menus that fill the root entry's level ("Menu"); app/Main.cpp
    // hands them over once the window is made. Until then the level is empty.
    void setMenus(std::unique_ptr<MenuLevels> menus);

    // Asks the application to quit.
    void onMenuExit();

    // Playback control (PlaybackController). Message thread.
    // Appends the file to the playlist, plays it and seeks to its resume
    // position once the engine can take the seek (never blocking).
    void appendAndPlay(const std::string& path);
    // As if chosen in the menu: each location (a local path or an address)
    // is added as a file chosen there is (a playlist file or a folder as its
    // entries), and the first one plays as appendAndPlay does; nothing for
    // none.
    void playAsChosen(const std::vector<std::string>& locations);
    // Resumes a paused item; an ended item plays again from its start.
    void play();
    void pause();
    void stop();
    void switchPlayPause();
    // Seeks the current item to timeMs (ms) as soon as the engine takes it;
    // a key seek after it counts from there.
    void forceSetVideoTime(int64_t timeMs);
    // The same with the resume position stored under an item's key (see
    // VLCWrapper::getCurrentPlayListItemKey), for the item with that key.
    void forceSetVideoTime(const std::string& key);
    // Stores the playing item's position in whole seconds under its key (at
    // most 30 records).
    void saveCurrentMediaTime();
    // Volume, crop and audio output from the settings; run at each item's
    // first start.
    void initFromMediaDependantSettings();
    // The engine's notifications, handled on the message thread.
    void startedSynchronous();
    void stoppedSynchronous();
    void endedSynchronous();
    void updateTimeAndSlider(int64_t timeMs);

    // On-screen elements.
    void handleIdleTimeAndControlsVisibility();
    void setMenuTreeVisibleAndUpdateMenuButtonIcon(bool visible);
    bool isMenuVisible() const;
    bool isFrontpageVisible() const;
    ControlComponent* getControlComponent() const { return m_controlComponent.get(); }

    // The key table (app/KeyTable.h) for keys the open menu leaves (the
    // KeyRouter offers them to it first). Keys the table has no row for are
    // not handled.
    bool keyPressed(const juce::KeyPress& key, juce::Component* originatingComponent) override;
    // The component's own one-argument keyPressed stays as JUCE has it.
    using juce::Component::keyPressed;

private:
    // One step of the front page's background work ("BG tasks"): the wait
    // (ms) before the next, or BackgroundTaskThread::untilWoken when there is
    // nothing to do; painting the front page wakes it.
    int backgroundStep();
    // juce::ComponentListener
    void componentMovedOrResized(juce::Component& component, bool wasMoved,
                                 bool wasResized) override;
    void componentVisibilityChanged(juce::Component& component) override;
    // EventCallBack (engine threads)
    void vlcTimeChanged(int64_t newTimeMs) override;
    void vlcPaused() override;
    void vlcStarted() override;
    void vlcStopped() override;
    void vlcEndReached() override;
    // InputCallBack (engine threads)
    void vlcPopupCallback(bool show) override;
    void vlcFullScreenControlCallback() override;
    // MouseInputCallBack (engine threads)
    void vlcMouseMove(int x, int y, int buttons) override;
    void vlcMouseClick(int x, int y, int buttons) override;
    // juce::Slider::Listener, juce::Button::Listener
    void sliderValueChanged(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;

    float itemHeight() const;
    std::vector<juce::Button*> controlButtons() const;
    void keepVideoWindowBehind();
    void paintLogo(juce::Graphics& g);
    // Activity now (OverlayFader::noteActivity).
    void noteActivity(bool canHide);
    void showHoverTime(const juce::MouseEvent& e);
    // The tooltip window comes with the pointer over a component that has a
    // tooltip and goes when it leaves that component.
    void tooltipsOnEnter(juce::Component* component);
    void tooltipsOnExit(juce::Component* component);
    // A front-page entry (UTF-8 path): a folder is listed, a file queued to
    // play. True when a folder was listed (the page needs painting).
    bool openFrontPageEntry(const std::string& path);
    // Appends a file, or the entries of a playlist file or folder; the index
    // of the first item added, -1 for none.
    int addToPlayList(const std::string& path);
    // Starts a playlist item (PlaybackController::startPlayListItem).
    void startPlayListItem(int index);
    bool isMediaShowing() const; // any thread
    bool isEngineActive() const; // playing or paused
    // PlaybackView: what playback shows in the window.
    void showVideo() override;
    void leaveEndedState() override;
    void showEndedState() override;
    void hideVideo() override;
    void showTransport(bool paused) override;
    void hideTransport() override;
    void showTitle(const std::string& title) override;
    void showPosition(int64_t timeMs, int64_t lengthMs) override;
    void timeShown() override;
    void layOut() override;
    // At the end of the playlist: the card offers the ended episode's next
    // one (app/NextEpisode), unless the setting turns it off; with none, the
    // front page highlights the ended item's tile.
    void offerNextEpisode();
    // The front page shows again (playback stopped or ended, the menu
    // closed, the window raised): it lists its folder again if files
    // changed there, and its marks follow what was watched.
    void frontPageShown();

    // See playerStateChanges(); first, so that it outlives every member
    // that may report a change as it goes.
    juce::ChangeBroadcaster m_stateChanges;
    std::unique_ptr<VLCNativePopupComponent> m_videoWindow;
    std::unique_ptr<VideoWindowFollower> m_videoWindowFollower; // keeps it behind this window
    // Empties this window's shape while it draws nothing over the film.
    std::unique_ptr<OverlayShape> m_overlayShape;
    std::unique_ptr<ControlComponent> m_controlComponent;
    std::unique_ptr<AbstractMenu> m_menu; // a MenuComponent
    juce::CriticalSection m_imageUpdate;  // held by the constructor while it builds the children
    std::unique_ptr<VLCWrapper> m_vlc;
    std::unique_ptr<BackgoundUPNP, BackgoundUPNPCloser> m_upnp; // started by the constructor
    // Menu and button icons, owned here and only referenced by their users.
    MenuIcons m_icons;
    MediaKinds m_mediaKinds;
    juce::Image m_appImage; // the logo
    LnF m_lnf;
    std::unique_ptr<TitleComponent> m_titleBar;
    std::unique_ptr<juce::ResizableBorderComponent> m_resizableBorder;
    // Shows the bar buttons' tooltips in this window after the toolkit's
    // usual delay. It polls the pointer while it exists, so it exists only
    // while the pointer is over a component with a tooltip (m_tooltipOwner).
    std::unique_ptr<juce::TooltipWindow> m_tooltipWindow;
    juce::Component::SafePointer<juce::Component> m_tooltipOwner;
    juce::ComponentBoundsConstrainer m_defaultConstrainer;
    bool m_browsingFiles = false;
    bool m_menuButtonIconSet = false; // the menu button shows the menu's state; message thread
    StoredPropertiesFile m_settingsFile;
    StoredPropertiesFile m_mediaTimesFile;
    StoredPropertiesFile m_watchedFile;
    WatchedRecords m_watched{m_watchedFile, m_mediaTimesFile};
    std::unique_ptr<InvokeLater> m_invokeLater;
    // Decides when the on-screen elements fade and hide; fed from engine
    // threads too (see OverlayFader).
    std::unique_ptr<OverlayFader> m_overlayFader;
    bool m_autoSubtitlesHeight = true;
    KioskModeKeeper m_kioskModeKeeper;
    std::atomic<bool> m_menuShown{false}; // written on the message thread, read anywhere
    BackgroundTaskThread m_backgroundTasks;
    // Its previews are made on the background task thread (it guards its own
    // data); everything else of it runs on the message thread.
    std::unique_ptr<IconMenu> m_iconMenu;
    std::unique_ptr<FrontPageController> m_frontPage; // drives m_iconMenu
    // Made once the engine wrapper exists; gone after the deferred-call
    // queue, which holds work for it.
    std::unique_ptr<PlaybackController> m_playback;
    std::unique_ptr<NextEpisodeCard> m_nextEpisodeCard; // a child, over the picture

    // --- secondary slider panel: its uses and the slider mode menu
    // (VideoComponentSliders.cpp). Message thread; each does nothing
    // without an engine wrapper. Values in the setting's unit: volume and
    // speed in percent, delays in seconds, picture adjustments as the engine's.
public:
    void showVolumeSlider(double volume);
    void showPlaybackSpeedSlider();
    void showAudioOffsetSlider();
    void showSubtitlesOffsetSlider();
    // The delays' slider actions (seconds).
    void onMenuShiftAudio(double seconds);
    void onMenuShiftSubtitles(double seconds);
    // The mode button's pop-up menu; the choice reaches
    // auxilliarySliderModeButtonCallback.
    void showSliderModeMenu();

    // --- the overlay menu (filled by the menus of menus/). Message thread.
    AbstractMenu* getMenu() const { return m_menu.get(); }
    // Plays the playlist item at index (0-based) from where that media was
    // last left; an index that is gone plays nothing and restores no
    // position.
    void playListItem(int index);

private:
    friend class WindowMenuContext;
    std::unique_ptr<WindowMenuContext> m_menuContext;
    std::unique_ptr<MenuLevels> m_menuLevels;

    // --- commands and keys (app/VideoComponentKeys.cpp). Message thread.
    // Each command does nothing without the engine wrapper, or without media
    // where it needs one.
public:
    // Runs a command as a bar button or a menu row does.
    void runCommand(PlayerCommand command);
    // Runs a key's command, then brings the on-screen elements up as pointer
    // movement does.
    void runKeyCommand(PlayerCommand command);
    // Seeks by deltaMs (ms) from where the engine is, or from where the
    // previous key seek went while the engine has not got there yet; kept
    // within the media. While paused the bar shows the new position at once
    // (a paused engine reports no time). False when nothing could seek.
    bool seekBy(int64_t deltaMs);
    // The volume (percent) moved within 0..200, shown on the slider panel
    // and kept for later media as a chosen volume is.
    void changeVolumeBy(double percent);
    // The menu has just been hidden: unless the pointer holds a child of the
    // window, the elements may fade and hide again from now, as after a key.
    // (Opening the menu stopped them; a pointer entering the window lets them
    // go again, but with keys alone nothing else would.)
    void mayHideAgainAfterMenu();
    // Moves the front page's highlight by a column or a row; the first move
    // shows it on the first tile, and a move past the page's left or right
    // edge turns the page, onto the item beside.
    void moveFrontPageHighlight(int columns, int rows);
    // Frames the highlighted tile, so that it reads from across a room.
    void paintFrontPageHighlight(juce::Graphics& g);
    // Opens the highlighted tile as a click on it does.
    void openFrontPageTile();
    // The parent folder when below the front page's root (the highlight on
    // the first tile); at the root, the highlight goes.
    void frontPageBack();
    // Plays the playlist item `step` away from the current one, if any.
    void playNeighbour(int step);
    // "Mark as watched" (true) or "Mark as new" for the item playing or
    // paused, else for the front page's highlighted file or the films of its
    // highlighted folder; the tiles show it at once.
    void markItems(bool watched);
    // The next subtitle track, "Disable" included; the next audio track.
    void selectNextSubtitles();
    void selectNextAudioTrack();
    // Tells its listeners, later on the message thread and once for many,
    // that what the desktop's media controls show may have changed: the
    // engine's state or time, the item, the volume, full screen, or a
    // command that ran (app/MprisBridge.h).
    juce::ChangeBroadcaster& playerStateChanges() { return m_stateChanges; }

    // The panel's adjust mode over the bar's own sliders (volume, subtitle
    // and audio delays, speed, in the slider mode menu's order), from the
    // one at index.
    void adjustBarSlider(int index);

private:
    // The window's action for each command.
    std::vector<PlayerCommands::Row> commandRows();
    // Where the keys belong now: the slider panel in adjust mode, else the
    // open menu; null for the window's own key table.
    juce::Component* keyOwner() const;
    // Keys taken by the panel's adjust mode keep the controls up; its end
    // gives the keys back.
    void watchPanelKeys();

    // Shows what a key did over the picture (S, A, M, the volume and seek
    // keys; a seek only when `seeked`, it moved the engine); nothing for
    // other commands.
    void showKeyNote(PlayerCommand command, bool seeked);

    std::unique_ptr<PlayerCommands> m_commands;
    std::unique_ptr<KeyNote> m_keyNote; // over the picture, hidden between notes
    std::unique_ptr<MediaKeys> m_mediaKeys;
    // Gives the keys back to the open menu or the window once a pop-up of
    // the window has closed. Message thread.
    std::unique_ptr<FocusReturn> m_focusReturn;
    // Takes the keys of the window and of the video window (KeyRouter).
    std::unique_ptr<KeyRouter> m_keyRouter;
    bool m_keySeekDone = false; // the last seek command moved the engine
};

// The slider mode menu's result (1 volume, 2 subtitle delay, 3 audio delay,
// 4 speed, 5 clock); nothing when the window is gone or the menu was dismissed
// (0). Message thread.
void auxilliarySliderModeButtonCallback(int result, VideoComponent* window);
