/*
 * Lists libvlc's audio modules with their devices, and reads the devices of a running player.
 * Listing asks each module directly and, failing that, opens it on a temporary player. The lists
 * libvlc allocates are held by owning pointers with matching releasers, and their strings are
 * copied out before release, so results don't depend on engine memory.
 */
#include "AudioOutputs.h"

#include "EngineStrings.h"

#include <vlc/vlc.h>

#include <memory>

namespace
{
const size_t maxDisplayedCharacters = 32;

struct OutputListReleaser
{
    void operator()(libvlc_audio_output_t* list) const { libvlc_audio_output_list_release(list); }
};
struct DeviceListReleaser
{
    void operator()(libvlc_audio_output_device_t* list) const
    {
        libvlc_audio_output_device_list_release(list);
    }
};

struct PlayerReleaser
{
    void operator()(libvlc_media_player_t* player) const { libvlc_media_player_release(player); }
};

// The devices a module lists once it has opened: a sound server's sinks
// are known only to an open output. Opens one for the purpose, on a player
// of its own (nothing plays); null when the module does not open (the
// player then falls back to no output, which lists nothing).
libvlc_audio_output_device_t* openedModuleDevices(libvlc_instance_t* instance, const char* module)
{
    // The probe player is released on return; the device list outlives it and belongs to the
    // caller.
    std::unique_ptr<libvlc_media_player_t, PlayerReleaser> probe(libvlc_media_player_new(instance));
    if (!probe || libvlc_audio_output_set(probe.get(), module) != 0)
        return nullptr;
    return libvlc_audio_output_device_enum(probe.get());
}

std::string text(const char* engineText)
{
    return engineText != nullptr ? engineText : "";
}

bool startsCodePoint(unsigned char byte)
{
    // UTF-8 continuation bytes have the top bits 10; other bytes begin a character.
    return (byte & 0xC0) != 0x80;
}
} // namespace

std::string deviceDisplayText(const std::string& description)
{
    size_t characters = 0;
    for (size_t i = 0; i < description.size(); ++i)
    {
        if (!startsCodePoint((unsigned char)description[i]))
            continue;
        // Reached at the start of the 33rd character, so the cut never splits one and a text of
        // exactly 32 stays whole. With 33 ASCII letters, i is 32 and the first 32 are kept before
        // the dots.
        if (characters == maxDisplayedCharacters)
            return description.substr(0, i) + "...";
        ++characters;
    }
    return description;
}

AudioOutputList listAudioOutputs(libvlc_instance_t* instance)
{
    AudioOutputList outputs;
    if (instance == nullptr)
        return outputs;
    std::unique_ptr<libvlc_audio_output_t, OutputListReleaser> modules(
        libvlc_audio_output_list_get(instance));
    for (auto* module = modules.get(); module != nullptr; module = module->p_next)
    {
        if (module->psz_name == nullptr)
            continue;
        std::unique_ptr<libvlc_audio_output_device_t, DeviceListReleaser> devices(
            libvlc_audio_output_device_list_get(instance, module->psz_name));
        if (!devices)
            devices.reset(openedModuleDevices(instance, module->psz_name));
        // A module that gives no list either way is left out of the result.
        if (!devices)
            continue;
        AudioDeviceList list;
        // Just the description is shortened; the identifier stays exact, since it is what names
        // the device to libvlc.
        for (auto* device = devices.get(); device != nullptr; device = device->p_next)
            list.emplace_back(deviceDisplayText(text(device->psz_description)),
                              text(device->psz_device));
        outputs.emplace_back(std::make_pair(text(module->psz_description), text(module->psz_name)),
                             std::move(list));
    }
    return outputs;
}

std::vector<std::string> liveOutputDevices(libvlc_media_player_t* player)
{
    std::vector<std::string> identifiers;
    if (player == nullptr)
        return identifiers;
    std::unique_ptr<libvlc_audio_output_device_t, DeviceListReleaser> devices(
        libvlc_audio_output_device_enum(player));
    // Entries without an identifier are skipped here, whereas listAudioOutputs keeps them with an
    // empty one.
    for (auto* device = devices.get(); device != nullptr; device = device->p_next)
        if (device->psz_device != nullptr)
            identifiers.emplace_back(device->psz_device);
    return identifiers;
}

std::string liveOutputDevice(libvlc_media_player_t* player)
{
    // libvlc hands over a string that the caller must free, hence takeEngineString.
    return player != nullptr ? takeEngineString(libvlc_audio_output_device_get(player))
                             : std::string();
}
