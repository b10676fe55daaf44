#pragma once

#include "PulseAudioSink.h"
#include "engine/AudioOutputs.h"

#include <algorithm>
#include <string>
#include <vector>

// What the engine's live audio output is, for tests that listen to it.
// Header only: the areas that play through the engine include it (the shared
// test support does not link the engine).
namespace moravio::test
{
// Whether the player's live audio output is PulseAudio on the test's server:
// only that output lists the server's sinks as its devices.
inline bool playsThroughTestServer(libvlc_media_player_t* player)
{
    const std::vector<std::string> devices = liveOutputDevices(player);
    return std::find(devices.begin(), devices.end(), PulseAudioSink::heardSink) != devices.end();
}
} // namespace moravio::test
