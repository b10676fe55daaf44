#pragma once

#include "PulseAudioSink.h"

#include <vlc/vlc.h>

#include <memory>
#include <string>

// What the engine's live audio output is, for tests that listen to it.
// Header only: the areas that play through the engine include it (the shared
// test support does not link the engine).
namespace moravio::test
{
// Whether the player's live audio output is PulseAudio on the test's server:
// only that output lists the server's sinks as its devices.
inline bool playsThroughTestServer(libvlc_media_player_t* player)
{
    if (player == nullptr)
        return false;
    std::unique_ptr<libvlc_audio_output_device_t, void (*)(libvlc_audio_output_device_t*)> devices(
        libvlc_audio_output_device_enum(player), libvlc_audio_output_device_list_release);
    for (auto* device = devices.get(); device != nullptr; device = device->p_next)
        if (device->psz_device != nullptr &&
            std::string(device->psz_device) == PulseAudioSink::heardSink)
            return true;
    return false;
}

// The device the player's live output plays to ("" when none).
inline std::string liveAudioDevice(libvlc_media_player_t* player)
{
    if (player == nullptr)
        return {};
    char* device = libvlc_audio_output_device_get(player);
    const std::string name = device != nullptr ? device : "";
    libvlc_free(device);
    return name;
}
} // namespace moravio::test
