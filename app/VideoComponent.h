#pragma once

#include "app/BackgroundTaskThread.h"
#include "app/KioskModeKeeper.h"
#include "app/StoredPropertiesFile.h"
#include "engine/EventCallBack.h"
#include "engine/InputCallBack.h"
#include "engine/MouseInputCallBack.h"
#include "menu/FavoritesFile.h"
#include "menu/LnF.h"
#include "upnp/BackgoundUPNP.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <boost/function.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class VLCWrapper;
class VLCNativePopupComponent;
class VideoWindowFollower;
class FocusReturn;
class TitleComponent;
class InvokeLater;
class ControlComponent;
class AbstractMenuItem;
class AbstractMenu;
class MediaKeys;
enum class KeyCommand;
struct SubtitleServices;
class IconMenu;

// The player: the one borderless, non-opaque top-level window. The engine
// draws the video into a separate native window kept directly behind this
// one with the same screen rectangle; everything this window does not paint
// is transparent, so its children float over the video.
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
                       private MouseInputCallBack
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
    float getOverlayAlpha() const { return m_overlayAlpha; }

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
    void initFromSettings();
    void initIntSetting(const char* name);
    void initIntSetting(const char* name, int defaultValue);
    void initBoolSetting(const char* name);
    void initStrSetting(const char* name);

    // Any thread: runs f on the message thread, dropped when the queue does
    // not exist (during construction and destruction).
    void invokeLater(const boost::function<void()>& f);

    // Accessors for the menus and for tests.
    VLCWrapper* getVlc() const { return m_vlc.get(); }
    VLCNativePopupComponent* getVideoWindow() const { return m_videoWindow.get(); }
    TitleComponent* getTitleBar() const { return m_titleBar.get(); }
    juce::ResizableBorderComponent* getResizeBorder() const { return m_resizableBorder.get(); }
    const juce::StringArray& getFavorites() const { return m_favorites; }
    bool getAutoSubtitlesHeight() const { return m_autoSubtitlesHeight; }

    void onMenuExit();

    // Playback control. Message thread.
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
    // Seeks the current item to timeMs (ms) as soon as the engine takes it.
    void forceSetVideoTime(int64_t timeMs);
    // The same with the resume position stored under an item's key (see
    // VLCWrapper::getCurrentPlayListItemKey), for the item with that key.
    void forceSetVideoTime(const std::string& key);
    // Stores the playing item's position in whole seconds under its key (at
    // most 30 records).
    void saveCurrentMediaTime();
    // Volume, crop and audio output from the settings; run once per item.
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
    // The front page, painted while nothing plays and the menu is hidden.
    IconMenu* getFrontPage() const { return m_iconMenu.get(); }

    // The clock (ms) used for idleness; tests inject their own.
    void setClock(std::function<int64_t()> clock);

    // juce::KeyListener: the key table (app/KeyTable.h) for keys the focused
    // component (the open menu, say) leaves. Keys the table has no row for
    // are not handled.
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
    void loadImages();
    void paintLogo(juce::Graphics& g);
    int64_t now() const;
    void noteActivity(bool canHide);
    void showHoverTime(const juce::MouseEvent& e);
    // The tooltip window comes with the pointer over a component that has a
    // tooltip and goes when it leaves that component.
    void tooltipsOnEnter(juce::Component* component);
    void tooltipsOnExit(juce::Component* component);
    // A left press on the front page at (x, y) in the window: the strip
    // scrolls, a folder tile opens, a file tile plays.
    void frontPageClick(float x, float y);
    // A front-page entry (UTF-8 path): a folder is listed, a file queued to
    // play. True when a folder was listed (the page needs painting).
    bool openFrontPageEntry(const std::string& path);
    int resumeSecondsFor(const std::string& key);
    // Appends a file, or the entries of a playlist file or folder; the index
    // of the first item added, -1 for none.
    int addToPlayList(const std::string& path);
    // Starts a playlist item: a fresh stop flag, pointer callbacks for its
    // output, and the stored audio output chosen before it opens.
    void startPlayListItem(int index);
    void replayEndedItem();
    void seekWhenPossible(const std::string& key, int64_t timeMs);
    void applyPendingSeek();
    void applyAudioOutput();
    void pausedSynchronous();
    void stopNotified(bool requested);
    void detachMouseCallbacks();
    bool isMediaShowing() const; // any thread
    bool isEngineActive() const; // playing or paused

    std::unique_ptr<VLCNativePopupComponent> m_videoWindow;
    std::unique_ptr<VideoWindowFollower> m_videoWindowFollower; // keeps it behind this window
    std::unique_ptr<ControlComponent> m_controlComponent;
    std::unique_ptr<AbstractMenu> m_menu; // a MenuComponent
    juce::CriticalSection m_imageUpdate;  // held by the constructor while it builds the children
    std::unique_ptr<VLCWrapper> m_vlc;
    std::unique_ptr<BackgoundUPNP, BackgoundUPNPCloser> m_upnp; // started by the constructor
    bool m_sliderUpdating = false; // the user is seeking with the time slider
    bool m_videoUpdating = false;  // the engine is moving the time slider
    // Menu and button icons, owned here and only referenced by their users.
    std::unique_ptr<juce::Drawable> m_itemImage;               // blue_svg
    std::unique_ptr<juce::Drawable> m_folderImage;             // folder_svg
    std::unique_ptr<juce::Drawable> m_playlistImage;           // list_svg
    std::unique_ptr<juce::Drawable> m_folderShortcutImage;     // folderShortcut_svg
    std::unique_ptr<juce::Drawable> m_hideFolderShortcutImage; // hideFolderShortcut_svg
    std::unique_ptr<juce::Drawable> m_audioImage;              // audio_svg
    std::unique_ptr<juce::Drawable> m_displayImage;            // display_svg
    std::unique_ptr<juce::Drawable> m_subtitlesImage;          // sub_svg
    std::unique_ptr<juce::Drawable> m_settingsImage;           // gears_svg
    std::unique_ptr<juce::Drawable> m_exitImage;               // exit_svg
    std::unique_ptr<juce::Drawable> m_speedImage;              // speed_svg
    std::unique_ptr<juce::Drawable> m_audioShiftImage;         // audioShift_svg
    std::unique_ptr<juce::Drawable> m_clockImage;              // clock_svg
    std::unique_ptr<juce::Drawable> m_frontpageImage;          // frontpage_svg
    std::unique_ptr<juce::Drawable> m_likeAddImage;            // likeadd_svg
    std::unique_ptr<juce::Drawable> m_likeRemoveImage;         // likeremove_svg
    std::unique_ptr<juce::Drawable> m_playImage;               // play_svg
    std::unique_ptr<juce::Drawable> m_addAllImage;             // addall_svg
    juce::Image m_appImage;                                    // the logo
    LnF m_lnf;
    std::unique_ptr<TitleComponent> m_titleBar;
    std::unique_ptr<juce::ResizableBorderComponent> m_resizableBorder;
    // Shows the bar buttons' tooltips in this window after the toolkit's
    // usual delay. It polls the pointer while it exists, so it exists only
    // while the pointer is over a component with a tooltip (m_tooltipOwner).
    std::unique_ptr<juce::TooltipWindow> m_tooltipWindow;
    juce::Component::SafePointer<juce::Component> m_tooltipOwner;
    float m_overlayAlpha = 1.f; // message thread
    juce::ComponentBoundsConstrainer m_defaultConstrainer;
    bool m_browsingFiles = false;
    bool m_mouseHookSet = false; // pointer callbacks on the output; message thread
    std::atomic<int64_t> m_lastMouseMoveMovieTime{0}; // ms; engine threads and message thread
    juce::Point<int> m_lastPointerPosition{-100000, -100000}; // screen; message thread
    bool m_menuButtonIconSet = false; // the menu button shows the menu's state; message thread
    StoredPropertiesFile m_settingsFile;
    StoredPropertiesFile m_mediaTimesFile;
    juce::StringArray m_favorites;
    FavoritesFile m_favoritesFile; // "shortcuts.list"; mirrors m_favorites
    std::unique_ptr<InvokeLater> m_invokeLater;
    std::atomic<bool> m_canHideOSD{true}; // engine threads and message thread
    bool m_autoSubtitlesHeight = true;
    KioskModeKeeper m_kioskModeKeeper;
    std::function<int64_t()> m_clock;         // message thread and engine threads; set once
    std::atomic<bool> m_videoShown{false};    // written on the message thread, read anywhere
    std::atomic<bool> m_menuShown{false};     // written on the message thread, read anywhere
    std::atomic<bool> m_stopRequested{false}; // set by stop(), taken by the stopped notification
    std::atomic<bool> m_enginePaused{false};  // recorded by the engine notifications
    std::atomic<bool> m_mediaEnded{false}; // the ended state shows; written on the message thread
    std::string m_pendingSeekKey;          // message thread: the item a pending seek is for
    int64_t m_pendingSeekMs = -1;          // ms, -1 for none; message thread
    bool m_settingsAppliedToStart = false; // message thread: per-item settings applied
    BackgroundTaskThread m_backgroundTasks;
    // Its previews are made on the background task thread (it guards its own
    // data); everything else of it runs on the message thread.
    std::unique_ptr<IconMenu> m_iconMenu;

    // --- secondary slider panel: its uses, the quick lists and the slider mode
    // menu (VideoComponentSliders.cpp). Message thread; each does nothing
    // without an engine wrapper. Values in the setting's unit: volume and
    // speed in percent, delays in seconds, picture adjustments as the engine's.
public:
    void showVolumeSlider(double volume);
    void showPlaybackSpeedSlider();
    void showAudioOffsetSlider();
    void showSubtitlesOffsetSlider();
    // Menu handlers: they first leave file-browsing mode.
    void onMenuVideoContrast(AbstractMenuItem& item);
    void onMenuVideoBrightness(AbstractMenuItem& item);
    void onMenuVideoHue(AbstractMenuItem& item);
    void onMenuVideoSaturation(AbstractMenuItem& item);
    void onMenuVideoGamma(AbstractMenuItem& item);
    void onMenuShiftAudioSlider(AbstractMenuItem& item);
    void onMenuShiftSubtitlesSlider(AbstractMenuItem& item);
    void onMenuShiftAudio(double seconds);
    void onMenuShiftSubtitles(double seconds);
    // Sets the volume and keeps it under "SETTINGS_VOLUME" for later media.
    void onMenuAudioVolume(AbstractMenuItem& item, double volume);
    void onMenuRate(AbstractMenuItem& item, double percent);
    // Show the slider and fill the current menu level with fixed values.
    void onMenuAudioVolumeListAndSlider(AbstractMenuItem& item);
    void onMenuRateListAndSlider(AbstractMenuItem& item);
    // The label is the English format (the panel translates it); the value
    // is handed to the video output option truncated to an int.
    void onMenuVoutIntOption(AbstractMenuItem& item, juce::String label, std::string optionName,
                             double value, double resetValue, double minimum, double maximum,
                             double interval, double shiftStep);
    void onMenuSubtitlePositionMode(AbstractMenuItem& item, bool automatic);
    // The mode button's pop-up menu; the choice reaches
    // auxilliarySliderModeButtonCallback.
    void showSliderModeMenu();

private:
    void showPictureSlider(const char* label, double (VLCWrapper::*getter)() const,
                           void (VLCWrapper::*setter)(double), double resetValue, double maximum,
                           double interval);
    void addQuickList(const int* values, int count, double current,
                      void (VideoComponent::*handler)(AbstractMenuItem&, double));

    // --- the overlay menu: its root level (menus/RootMenu.cpp), the file
    // browser and the favourites (menus/FileBrowserMenu.cpp). Message thread.
    // Handlers take the entry being run first and only add entries to the
    // current level; the menu empties a level before it runs their action.
public:
    // The handler the first browser levels bind to every folder entry.
    using FileMethod = void (VideoComponent::*)(AbstractMenuItem&, juce::File);

    AbstractMenu* getMenu() const { return m_menu.get(); }

    void onMenuRoot(AbstractMenuItem& item);
    void onMenuExit(AbstractMenuItem& item);
    // Levels built in menus/: "Now playing" (NowPlayingMenu.cpp),
    // "Subtitles" (SubtitleMenu.cpp), "Video", "Sound" and "Player"
    // (VideoMenu.cpp, SoundMenu.cpp, PlayerMenu.cpp).
    void onShowPlaylist(AbstractMenuItem& item);
    void onMenuSubtitleMenu(AbstractMenuItem& item);
    void onMenuVideoOptions(AbstractMenuItem& item);
    void onMenuSoundOptions(AbstractMenuItem& item);
    void onPlayerOptions(AbstractMenuItem& item);

    // "Open": the last folder opened, with the chain of its parents in the
    // path of opened levels; the favourites when chosen from that path or
    // when there is no such folder.
    void onMenuListFiles(AbstractMenuItem& item, FileMethod fileMethod);
    // "All videos..." and the favourite folders (purged first).
    void onMenuListFavorites(AbstractMenuItem& item, FileMethod fileMethod);
    // The drives, then "UPNP videos...".
    void onMenuListRootFiles(AbstractMenuItem& item, FileMethod fileMethod);
    // A folder: "Play All", "Add All", its folders, its files (sorted by kind,
    // then name), the favourite toggle and "Set as frontpage". Stored as the
    // last folder when opened from a level's entries, not when shown again
    // from the path (see LastFolder). Nothing for a folder that does not
    // exist.
    void onMenuOpenFolder(AbstractMenuItem& item, juce::File folder);
    // Subtitle files are loaded into the playing media; others are played.
    void onMenuOpenFile(AbstractMenuItem& item, juce::File file);
    // Plays the file or folder (a folder or playlist file goes in as its
    // entries, see addToPlayList).
    void onMenuOpenUnconditionnal(AbstractMenuItem& item, juce::String path);
    // Appends the file or folder (as its entries) without starting it.
    void onMenuQueue(AbstractMenuItem& item, juce::String path);
    void onMenuAddFavorite(AbstractMenuItem& item, juce::String path);
    void onMenuRemoveFavorite(AbstractMenuItem& item, juce::String path);
    void onMenuSetFrontPage(AbstractMenuItem& item, juce::String path);
    // The media servers' level at `path` (folder names from the top; empty
    // for the servers): folders open their level, media items play. Empty
    // until discovery has found something. Blocks while the server is
    // browsed, a few seconds at most (menus/UPNPMenu.cpp).
    void onMenuListUPNPFiles(AbstractMenuItem& item, std::vector<std::string> path);
    BackgoundUPNP* getUPNP() const { return m_upnp.get(); }
    // Drops duplicates and blank entries, then replaces "shortcuts.list" in
    // the working folder with the favourites, one per line ("\n", UTF-8, no
    // final line break). A failed write leaves the list in memory as it is.
    void writeFavorites();
    // Drops favourites that no longer exist on a volume that is present;
    // those on a volume that is not present stay.
    void mayPurgeFavorites();

    // The icon for a file extension (with or without the dot): video,
    // playlist or subtitle, else none; folders get the folder icon.
    const juce::Drawable* getIcon(const juce::String& extension) const;
    const juce::Drawable* getIcon(const juce::File& file) const;

private:
    void buildExtensionSets();
    void hideMenuLater();

    std::set<juce::String> m_videoExtensions;
    std::set<juce::String> m_playlistExtensions;
    std::set<juce::String> m_subtitlesExtensions;
    std::vector<std::set<juce::String>> m_supportedExtensions; // sort priority of files

    // --- the "Video" and "Sound" levels (menus/VideoMenu.cpp, menus/SoundMenu.cpp),
    // the levels and editors generated from engine options
    // (menus/EngineOptionMenus.cpp) and "Now playing" (menus/NowPlayingMenu.cpp;
    // onShowPlaylist, onMenuVideoOptions and onMenuSoundOptions are declared
    // with the root menu). Message thread. Level builders leave file-browsing
    // mode (the playlist enters it) and mark the value in force, read from the
    // engine (or, for output and device, the settings) on every rebuild;
    // without an engine wrapper they add nothing. Options are stored under
    // their engine names.
public:
    // The "Player" level's choices (menus/PlayerMenu.cpp; onPlayerOptions is
    // declared with the root menu): the window mode, the menu text size in
    // percent ("SETTINGS_FONT_SIZE"), the language level and a language
    // choice ("SETTINGS_LANG", which also retranslates the control bar).
    void onMenuFullscreen(AbstractMenuItem& item, bool fullScreen);
    void onPlayerFonSize(AbstractMenuItem& item);
    void onSetPlayerFonSize(AbstractMenuItem& item, int percent);
    void onLanguageOptions(AbstractMenuItem& item);
    void onLanguageSelect(AbstractMenuItem& item, std::string name);

    // (display text, identifier) of each device; per output (description,
    // module name) and its devices. The types of engine/AudioOutputs.h.
    using AudioDevices = std::vector<std::pair<std::string, std::string>>;
    using AudioOutputs = std::vector<std::pair<std::pair<std::string, std::string>, AudioDevices>>;

    void onMenuRatio(AbstractMenuItem& item);
    void onMenuSetAspectRatio(AbstractMenuItem& item, juce::String ratio); // "" = media's own
    void onMenuCropList(AbstractMenuItem& item);
    // Automatic cropping off, then the crop, kept under "SETTINGS_CROP".
    void onMenuCrop(AbstractMenuItem& item, std::string crop);
    void onMenuVideoTrackList(AbstractMenuItem& item);
    void onMenuVideoTrack(AbstractMenuItem& item, int id);
    void onMenuVideoAdjustOptions(AbstractMenuItem& item);
    void onMenuVideoAdjust(AbstractMenuItem& item); // toggles the adjustment filter
    void onMenuAudioTrackList(AbstractMenuItem& item);
    void onMenuAudioTrack(AbstractMenuItem& item, int id);
    // Sound on or off: for later items and for the one playing (not stored).
    void onMenuAudioEnable(AbstractMenuItem& item, bool on);
    void onVLCAudioChannelSelect(AbstractMenuItem& item);
    // "Disable" (empty value) and the option's choices; a choice is applied
    // to the filter and kept under the option's name.
    void onVLCAoutStringSelectListMenu(AbstractMenuItem& item, std::string filter,
                                       std::string option);
    void onVLCAoutStringSelect(AbstractMenuItem& item, std::string filter, std::string option,
                               std::string value);
    // One output: its devices in this level; several: one level per output.
    void onVLCAudioOutputList(AbstractMenuItem& item);
    void addAudioOutputEntries(AbstractMenuItem& item, const AudioOutputs& outputs);
    void onVLCAudioOutputSelect(AbstractMenuItem& item, std::string output, AudioDevices devices);
    // Kept under "SETTINGS_AUDIO_OUTPUT" and "SETTINGS_AUDIO_DEVICE".
    void onVLCAudioOutputDeviceSelect(AbstractMenuItem& item, std::string output,
                                      std::string device);

    void onVLCOptionIntListMenu(AbstractMenuItem& item, std::string option);
    void onVLCOptionIntSelect(AbstractMenuItem& item, std::string option, int value);
    void onVLCOptionStringMenu(AbstractMenuItem& item, std::string option);
    void onVLCOptionStringSelect(AbstractMenuItem& item, std::string option, std::string value);
    // Editors in an asynchronous call-out box over the window; the value is
    // applied and stored once the box is dismissed (nothing if the window
    // goes first). format: printf-style, filled with the slider value.
    void onVLCOptionIntRangeMenu(AbstractMenuItem& item, std::string option, juce::String format,
                                 int minimum, int maximum, int defaultValue);
    void onVLCOptionColor(AbstractMenuItem& item, std::string option); // option holds 0xRRGGBB
    void onSetVLCOption(AbstractMenuItem& item, std::string option, bool value);
    // The range editor's closing step: the value truncated to an int.
    void applyRangeOptionValue(const std::string& option, double value);

    // index: 0-based position in the playlist; an index that is gone plays
    // nothing and restores no position.
    void onPlaylistItem(AbstractMenuItem& item, int index);

private:
    void addTrackEntries(const std::vector<std::pair<int, std::string>>& tracks, int current,
                         void (VideoComponent::*handler)(AbstractMenuItem&, int));
    void setOptionInt(const std::string& option, int value);
    void showOptionEditor(std::unique_ptr<juce::Component> editor, juce::Rectangle<int> area,
                          std::function<void(juce::Component&)> onClose);

    // --- keys (app/VideoComponentKeys.cpp). Message thread. Each command
    // does nothing without the engine wrapper, or without media where it
    // needs one; every one then brings the on-screen elements up as pointer
    // movement does.
public:
    void runKeyCommand(KeyCommand command);
    // Seeks by deltaMs (ms) from where the engine is, or from where the
    // previous key seek went while the engine has not got there yet; kept
    // within the media. While paused the bar shows the new position at once
    // (a paused engine reports no time).
    void seekBy(int64_t deltaMs);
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
    // The next subtitle track, "Disable" included; the next audio track.
    void selectNextSubtitles();
    void selectNextAudioTrack();

private:
    std::unique_ptr<MediaKeys> m_mediaKeys;
    // Gives the keys back to the open menu or the window once a pop-up of
    // the window has closed. Message thread.
    std::unique_ptr<FocusReturn> m_focusReturn;
    int64_t m_keySeekTargetMs = -1; // ms; where the last key seek went
    juce::uint32 m_keySeekAt = 0;   // ms counter when it was asked

    // --- the "Subtitles" level, its position level, the subtitle file browser,
    // downloads (menus/SubtitleMenu.cpp) and the online search
    // (menus/SubtitleSeekerMenu.cpp). Message thread; web requests block it
    // (10 s connection time-out for a list, 30 s for a page or a download).
public:
    // Opens an address in the user's web browser; tests record them instead.
    using BrowserOpener = std::function<void(const juce::String& address)>;

    void onMenuSubtitleSelect(AbstractMenuItem& item, int trackId); // -1 hides subtitles
    void onMenuSubtitlePosition(AbstractMenuItem& item);
    // A level of the subtitle file browser; stored as the last folder as
    // onMenuOpenFolder stores it.
    void onMenuOpenSubtitleFolder(AbstractMenuItem& item, juce::File folder);
    // Closes the menu later and loads the file into the engine; nothing for a folder.
    void onMenuOpenSubtitleFile(AbstractMenuItem& item, juce::File file);
    // Downloads the address (at most 1 MiB) into the download folder, unpacks
    // a zip archive, and loads the subtitle; silent on every failure.
    void onMenuDowloadOpenSubtitle(AbstractMenuItem& item, juce::String url);

    void onMenuSearchSubtitleSeeker(AbstractMenuItem& item); // the title being played
    void onMenuSearchSubtitleSeeker(AbstractMenuItem& item, juce::String title);
    void onMenuSearchSubtitleSeekerImdb(AbstractMenuItem& item, juce::String imdb, bool isEpisode,
                                        int season, int episode);
    void onMenuSearchSubtitleSeekerImdbLang(AbstractMenuItem& item, juce::String imdb,
                                            juce::String language, bool isEpisode, int season,
                                            int episode);
    // Resolves the service's page for one subtitle to a download on its site;
    // what cannot be resolved is opened in the web browser.
    void onMenuDowloadSubtitleSeeker(AbstractMenuItem& item, juce::String url, juce::String site);
    // One site attempt on text (zero-terminated): true when a download started.
    bool downloadedSubtitleSeekerResult(AbstractMenuItem& item, const juce::String& site,
                                        char* text, const juce::String& siteLabel,
                                        const std::string& pattern,
                                        const std::string& addressFormat);
    // Only http and https addresses reach the opener; others are dropped
    // with one line on standard error.
    void openInBrowser(const juce::String& address);
    void setBrowserOpener(BrowserOpener opener) { m_browserOpener = std::move(opener); }

    // The subtitle services as the settings name them.
    SubtitleServices subtitleServices() const;

private:
    BrowserOpener m_browserOpener;
};

// The slider mode menu's result (1 volume, 2 subtitle delay, 3 audio delay,
// 4 speed, 5 clock); nothing when the window is gone or the menu was dismissed
// (0). Message thread.
void auxilliarySliderModeButtonCallback(int result, VideoComponent* window);
