#pragma once

#include <cstdint>
#include <string>

// What the desktop's media controls read of the player: one snapshot of the
// properties that change, in the bus's own units. Plain data.
struct MprisState
{
    enum class Status
    {
        stopped, // nothing loaded, stopped, or played to its end
        paused,
        playing,
    };

    Status status = Status::stopped;
    int64_t positionUs = 0; // µs from the item's start
    double volume = 1.;     // 1 is the item's own level (100 %), 0 silence
    double rate = 1.;       // 1 is normal speed
    // The item: an object path naming it while it is the current one, empty
    // for none (the bus then sees the "no track" path).
    std::string trackId;
    std::string title;    // UTF-8; empty: left out
    int64_t lengthUs = 0; // µs; 0 while unknown (left out)
    std::string url;      // the item's location as a URI; empty: left out
    std::string artUrl;   // a file:// URI of its picture; empty: left out
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canSeek = false;
    bool fullscreen = false;

    bool hasTrack() const { return !trackId.empty(); }
};
