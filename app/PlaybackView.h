#pragma once

#include <cstdint>
#include <string>

// What the player window shows of playback, as PlaybackController asks for
// it. Every call is made on the message thread; an implementation only
// changes components.
class PlaybackView
{
public:
    virtual ~PlaybackView() = default;

    // An item starts after idle (nothing shown, or stopped): the video window
    // comes up under the player, and the player paints nothing over it.
    virtual void showVideo() = 0;
    // An item starts again over the ended state: the background that covered
    // the last frame goes.
    virtual void leaveEndedState() = 0;
    // The playlist has played to its end: the background over the last
    // frame, without the bar or the title bar.
    virtual void showEndedState() = 0;
    // Back to idle after a stop: the video window and the menu go, the front
    // page shows.
    virtual void hideVideo() = 0;

    // The bar's play/pause button as the engine is (paused or playing), the
    // bar shown.
    virtual void showTransport(bool paused) = 0;
    // The bar hidden: nothing plays or is paused.
    virtual void hideTransport() = 0;
    // The title bar's text: the item's title, "" once stopped.
    virtual void showTitle(const std::string& title) = 0;
    // The item's position in the bar; ms.
    virtual void showPosition(int64_t timeMs, int64_t lengthMs) = 0;
    // A time notification was handled: the on-screen elements' idle rule runs.
    virtual void timeShown() = 0;
    // A file is about to start: the window lays itself out again.
    virtual void layOut() = 0;
};
