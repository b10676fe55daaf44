#pragma once

#include "mpris/MprisPlayer.h"
#include "mpris/MprisService.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <string>

class MprisArt;
class VideoComponent;

// The player window on the session bus as a desktop media player: each
// method of the bus runs the command its key or bar button runs (the
// window's PlayerCommands, as a key does: the control bar comes up), and the
// bus hears of every change the window reports (VideoComponent::
// playerStateChanges()). The item's picture is the front page's
// (MprisArt, in the player's folder). Without a session bus nothing changes for the
// player but one line on standard error (MprisService).
//
// Message thread only. Made after the window has its menus, ended before
// the window.
class MprisBridge : private MprisPlayer, private juce::ChangeListener
{
public:
    explicit MprisBridge(VideoComponent& window,
                         MprisService::Clock clock = MprisService::steadyClockUs);
    ~MprisBridge() override;

    MprisBridge(const MprisBridge&) = delete;
    MprisBridge& operator=(const MprisBridge&) = delete;

    MprisService& service() { return *m_service; }

    // Whether OpenUri takes this: a file:// address of this computer or a
    // network stream the player plays, never a plain path or another
    // scheme. `location` is then what to play (as CommandLineMedia gives
    // it), else `refusal` says why in one line. Any thread.
    static bool acceptUri(const std::string& uri, std::string& location, std::string& refusal);
    // The location as the bus shows it: a local path as a file:// address,
    // an address without the user name and password it may carry.
    static std::string shownUrl(const std::string& location);

private:
    // MprisPlayer
    MprisState state() const override;
    void playPause() override;
    void play() override;
    void pause() override;
    void stop() override;
    void next() override;
    void previous() override;
    void seekBy(int64_t offsetUs) override;
    void setPosition(int64_t positionUs) override;
    bool openUri(const std::string& uri, std::string& refusal) override;
    void raise() override;
    void quit() override;
    void setVolume(double volume) override;
    void setFullscreen(bool fullscreen) override;
    void setRate(double rate) override;
    // juce::ChangeListener
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    VideoComponent& m_window;
    // The playing item's picture for the bus, made as the state is read.
    std::unique_ptr<MprisArt> m_art;
    std::unique_ptr<MprisService> m_service;
};
