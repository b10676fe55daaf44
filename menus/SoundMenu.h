#pragma once

#include <string>
#include <utility>
#include <vector>

class AbstractMenuItem;
class MenuContext;

namespace moravio::menus
{
class SliderMenus;

// The "Sound" level: volume, audio delay, equalizer, audio track, audio
// on/off, channel mode and output device. The engine is asked for the values
// in force each time a level is built; output and device come from the
// settings, since the engine only uses them when an output next opens.
// Without an engine wrapper the levels add nothing. Message thread.
class SoundMenu
{
public:
    // (display text, identifier) of each device; per output (description,
    // module name) and its devices. The types of engine/AudioOutputs.h.
    using AudioDevices = std::vector<std::pair<std::string, std::string>>;
    using AudioOutputs = std::vector<std::pair<std::pair<std::string, std::string>, AudioDevices>>;

    SoundMenu(MenuContext& context, SliderMenus& sliders) : m_context(context), m_sliders(sliders)
    {
    }

    void onMenuSoundOptions(AbstractMenuItem& item);
    void onMenuAudioTrackList(AbstractMenuItem& item);
    void onMenuAudioTrack(AbstractMenuItem& item, int id);
    // Sound on or off: for later items and for the one playing (not stored).
    void onMenuAudioEnable(AbstractMenuItem& item, bool on);
    void onVLCAudioChannelSelect(AbstractMenuItem& item);
    // "Disable" (empty value) and the option's choices; a choice is applied
    // to the filter and kept under the option's name.
    void onVLCAoutStringSelectListMenu(AbstractMenuItem& item, std::string filter,
                                       std::string option);
    void onVLCAoutStringSelect(AbstractMenuItem& item, std::string filter, std::string option,
                               std::string value);
    // One output: its devices in this level; several: one level per output.
    void onVLCAudioOutputList(AbstractMenuItem& item);
    void addAudioOutputEntries(AbstractMenuItem& item, const AudioOutputs& outputs);
    void onVLCAudioOutputSelect(AbstractMenuItem& item, std::string output, AudioDevices devices);
    // Kept under "SETTINGS_AUDIO_OUTPUT" and "SETTINGS_AUDIO_DEVICE".
    void onVLCAudioOutputDeviceSelect(AbstractMenuItem& item, std::string output,
                                      std::string device);

private:
    MenuContext& m_context;
    SliderMenus& m_sliders;
};
} // namespace moravio::menus
