#pragma once

// What a key, a button of the control bar or a row of the menu asks of the
// player. Each runs the same action whichever way it was asked
// (app/PlayerCommands.h; the window's table is in app/VideoComponentKeys.cpp).
enum class PlayerCommand
{
    playPause, // pauses a playing item, resumes a paused one, replays an ended one
    stop,
    seekBack,        // 10 s back
    seekForward,     // 10 s on
    seekBackLong,    // 1 min back
    seekForwardLong, // 1 min on
    showControls,    // only brings the control bar up
    volumeUp,        // +5 %
    volumeDown,      // -5 %
    mute,            // toggles
    fullScreen,      // toggles
    enterFullScreen,
    leaveFullScreen,
    openMenu,
    closeMenu,
    toggleMenu,
    next,     // playlist item
    previous, // playlist item
    nextSubtitles,
    nextAudioTrack,
    sliderModeMenu, // the secondary slider's mode pop-up menu
    resetSlider,    // the secondary slider back to its reset value
    exit,           // asks the application to quit
    // The front page's tiles.
    tileLeft,
    tileRight,
    tileUp,
    tileDown,
    openTile,      // the highlighted one
    frontPageBack, // the parent folder; at the root, no highlight
    // Asked for by the desktop's media controls (app/MprisBridge.h).
    play,  // resumes a paused item, replays an ended one; nothing while playing
    pause, // nothing unless playing
    raise, // the player's window to the front, with the keyboard focus
    // The item playing, else the front page's highlighted one.
    markWatched,
    markNew,
};

// The enumeration's last command (a command added after it moves this).
constexpr PlayerCommand lastPlayerCommand = PlayerCommand::markNew;
