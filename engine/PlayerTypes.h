#pragma once

#include "EngineOptions.h"

#include <string>
#include <utility>
#include <vector>

// The value types that the player's calls take and give, shared by
// VLCWrapper and the sections it is made of. Callers name them through
// VLCWrapper, which derives from this (VLCWrapper::State::Playing,
// VLCWrapper::AudioChannelStereo).
struct PlayerTypes
{
    // The engine's audio channel modes (any int converts safely).
    enum AudioChannel : int
    {
        AudioChannelNone = 0, // also reported for an engine error or an unknown mode
        AudioChannelStereo = 1,
        AudioChannelReverseStereo = 2,
        AudioChannelLeft = 3,
        AudioChannelRight = 4,
        AudioChannelDolby = 5
    };
    // (engine track id, engine name) in the engine's order; the id is what
    // the matching setter takes (-1 is the engine's "Disable" entry).
    using TrackList = std::vector<std::pair<int, std::string>>;
    // (value, display text) in the engine's order.
    using IntChoiceList = EngineOptions::IntChoices;
    // (option label, [(value, display text)]) in the engine's order.
    using StringChoiceList = EngineOptions::StringChoices;

    // The engine's state, one name each.
    enum class State
    {
        Idle,      // nothing played yet
        Opening,   // an item is starting
        Buffering, // an item is filling its buffers
        Playing,
        Paused,
        Stopped, // stopped by Stop()
        Ended    // the playlist has played to its end (an item that cannot be
                 // played is skipped, so a playlist of such items ends too)
    };
};
