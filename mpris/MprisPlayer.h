#pragma once

#include "mpris/MprisState.h"

#include <cstdint>
#include <string>

// The player as the bus service sees it: its state, and one action per
// method or writable property of the interface. The application implements
// it by running the same commands its keys and bar buttons run. Every call
// is made on the message thread, from the bus's handlers; an action may
// change the state only later (the service reads it again on refresh).
class MprisPlayer
{
public:
    virtual ~MprisPlayer() = default;

    // The state now (read for each property asked and at each refresh).
    virtual MprisState state() const = 0;

    virtual void playPause() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    // By offsetUs (µs, negative back) from where the item is, kept within it.
    virtual void seekBy(int64_t offsetUs) = 0;
    // To positionUs (µs) of the current item, already checked against its
    // length by the service.
    virtual void setPosition(int64_t positionUs) = 0;
    // Plays the location as a file chosen in the menu, or refuses it: false
    // with a one-line reason (which names no password) for the caller.
    virtual bool openUri(const std::string& uri, std::string& refusal) = 0;
    virtual void raise() = 0;
    // Closes the player as Exit does. Called after the bus's handler has
    // returned (the service may be gone once it has run).
    virtual void quit() = 0;
    // 1 is 100 %; the service passes a value of 0 or more.
    virtual void setVolume(double volume) = 0;
    virtual void setFullscreen(bool fullscreen) = 0;
    // Within MprisRates.
    virtual void setRate(double rate) = 0;
};

// The speeds the player plays at (those of its speed slider).
struct MprisRates
{
    double minimum = 1.;
    double maximum = 1.;
};
