#pragma once

#include "app/PlayerCommand.h"
#include "app/StoredPropertiesFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <boost/function.hpp>

#include <memory>
#include <string>

class AbstractMenu;
class AbstractMenuItem;
class BackgoundUPNP;
class ControlComponent;
class IconMenu;
class MediaKinds;
class MenuIcons;
class VLCWrapper;

// What the player's menus (menus/, the layer above the application) see of
// the player window: the menu they fill, the parts of the player their rows
// act on, and the window's own actions. The window's implementation is
// app/WindowMenuContext. Message thread; every reference lives as long as
// the window.
class MenuContext
{
public:
    virtual ~MenuContext() = default;

    // The menu whose current level the builders add their rows to.
    virtual AbstractMenu& menu() = 0;
    // The engine wrapper; builders add nothing and actions do nothing
    // without one.
    virtual VLCWrapper* engine() = 0;
    // "settings.xml": every key is declared in app/Settings.h.
    virtual StoredPropertiesFile& settings() = 0;
    virtual const MenuIcons& icons() const = 0;
    virtual const MediaKinds& mediaKinds() const = 0;
    // Media server discovery; null when it could not be made.
    virtual BackgoundUPNP* upnp() = 0;
    virtual ControlComponent& controlBar() = 0;
    virtual IconMenu& frontPage() = 0;
    // The player window: its size, and the parent of the option editors.
    virtual juce::Component& window() = 0;

    // A command as a key or a bar button runs it (app/PlayerCommands.h).
    virtual void runCommand(PlayerCommand command) = 0;
    // The menu's long-listing layout (three quarters of the window wide).
    virtual void setBrowsingFiles(bool browsingFiles) = 0;
    virtual bool isFullScreen() const = 0;
    // Hides the menu once the running row's action has returned.
    virtual void hideMenuLater() = 0;
    // Runs f on the message thread later (dropped once the window goes).
    virtual void invokeLater(const boost::function<void()>& f) = 0;
    // Lays the window's children out again, later (after a text size change).
    virtual void relayoutLater() = 0;
    // A pop-up of the window has closed: the keys go back to the menu.
    virtual void popupClosed() = 0;

    // Playback. A path is a local path (UTF-8) or an address.
    virtual void appendAndPlay(const std::string& path) = 0;
    // Appends a file, or the entries of a playlist file or folder, without
    // starting it.
    virtual void queue(const std::string& path) = 0;
    // Plays the playlist item at index (0-based) from where it was last
    // left; an index that is gone plays nothing.
    virtual void playListItem(int index) = 0;
    // Hides the menu later and loads the subtitle file into the playing media.
    virtual void loadSubtitle(const juce::File& file) = 0;

    // The control bar's secondary slider as the window shows it for these.
    virtual void showVolumeSlider(double volume) = 0;
    virtual void showPlaybackSpeedSlider() = 0;
    virtual void showAudioOffsetSlider() = 0;
    virtual void showSubtitlesOffsetSlider() = 0;
    // The panel's adjust mode over these four (volume, subtitle delay,
    // audio delay, speed, in this order), from the one at index.
    enum BarSlider
    {
        volumeSlider,
        subtitlesDelaySlider,
        audioDelaySlider,
        speedSlider
    };
    virtual void adjustBarSlider(int index) = 0;
    // The subtitles' automatic position above the control bar.
    virtual bool autoSubtitlesHeight() const = 0;
    virtual void setAutoSubtitlesHeight(bool automatic) = 0;
    // The on-screen elements shown or hidden for the current state, later.
    virtual void updateControlsLater() = 0;
};
