#pragma once

#include <string>
#include <utility>
#include <vector>

struct libvlc_instance_t;
struct libvlc_media_player_t;

// (display text, device identifier) for each device of one output module.
using AudioDeviceList = std::vector<std::pair<std::string, std::string>>;
// For each output module: (description, module name) and its devices.
using AudioOutputList =
    std::vector<std::pair<std::pair<std::string, std::string>, AudioDeviceList>>;

// The text shown for a device: its description when it has at most 32
// characters, else its first 32 characters followed by "...". Characters
// are UTF-8 code points, so a cut never splits one.
std::string deviceDisplayText(const std::string& description);

// The engine's audio output modules in its order, each with its devices in
// the engine's order. A module that lists no devices of its own (a sound
// server, such as PulseAudio) gives those of an output it opens for the
// purpose; one that lists none either way is left out. Message thread; may
// take a moment (devices are probed, a server is connected to). An empty
// list when the instance is null.
AudioOutputList listAudioOutputs(libvlc_instance_t* instance);

// The identifiers of the devices of the audio output a player uses now, in
// the engine's order; none without a player or an output.
std::vector<std::string> liveOutputDevices(libvlc_media_player_t* player);
// The device that output plays to; "" when the engine does not say.
std::string liveOutputDevice(libvlc_media_player_t* player);
