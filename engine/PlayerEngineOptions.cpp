#include "PlayerEngineOptions.h"

#include "EngineStrings.h"
#include "VlcObjects.h"
#include "VlcVariables.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <locale>
#include <memory>
#include <sstream>

namespace
{
// Appends the "equalizer" filter to a ':'-separated filter list unless the
// list already names it; true when the list changed.
bool addEqualizer(std::string& filters)
{
    if (filters.find("equalizer") != std::string::npos)
        return false;
    if (!filters.empty())
        filters += ":";
    filters += "equalizer";
    return true;
}

// Removes the "equalizer" filter from a ':'-separated filter list; true when
// the list changed. (The filter ignores an empty preset: only leaving the
// list turns it off.)
bool removeEqualizer(std::string& filters)
{
    std::string kept;
    size_t start = 0;
    bool removed = false;
    while (start <= filters.size())
    {
        const size_t end = std::min(filters.find(':', start), filters.size());
        const std::string filter = filters.substr(start, end - start);
        if (filter == "equalizer")
            removed = true;
        else if (!filter.empty())
            kept += (kept.empty() ? "" : ":") + filter;
        start = end + 1;
    }
    if (removed)
        filters = kept;
    return removed;
}

// The equalizer's band gains (dB, as the filter reads them: " g1 g2 ...")
// and preamplification (dB) for a preset of its "equalizer-preset" option,
// from the engine's table of presets, which names its presets as the
// option's choices do; false when the table has no such preset.
bool presetLevels(const EngineOptions::StringChoices& choices, const std::string& preset,
                  std::string* bands, double* preamp)
{
    std::string text;
    for (const auto& choice : choices.second)
        if (choice.first == preset)
            text = choice.second;
    for (unsigned i = 0; !text.empty() && i < libvlc_audio_equalizer_get_preset_count(); ++i)
    {
        const char* name = libvlc_audio_equalizer_get_preset_name(i);
        if (name == nullptr || text != name)
            continue;
        std::unique_ptr<libvlc_equalizer_t, void (*)(libvlc_equalizer_t*)> levels(
            libvlc_audio_equalizer_new_from_preset(i), libvlc_audio_equalizer_release);
        if (!levels)
            return false;
        std::ostringstream gains;
        gains.imbue(std::locale::classic());
        gains << std::fixed << std::setprecision(7);
        for (unsigned band = 0; band < libvlc_audio_equalizer_get_band_count(); ++band)
            gains << " " << libvlc_audio_equalizer_get_amp_at_index(levels.get(), band);
        *bands = gains.str();
        *preamp = libvlc_audio_equalizer_get_preamp(levels.get());
        return true;
    }
    return false;
}

// The equalizer in or out of a filter list; true when the list changed.
bool setEqualizer(std::string& filters, bool on)
{
    return on ? addEqualizer(filters) : removeEqualizer(filters);
}
} // namespace

PlayerEngineOptions::PlayerEngineOptions(libvlc_media_player_t* player) : m_player(player) {}

void PlayerEngineOptions::setVoutInt(const char* name, int value)
{
    VlcObjectRef<vout_thread_t> vout(GetVout(m_player));
    if (vout)
        setIntegerVariable(VLC_OBJECT(vout.get()), name, value);
}

int PlayerEngineOptions::voutInt(const char* name) const
{
    VlcObjectRef<vout_thread_t> vout(GetVout(m_player));
    if (!vout)
        return 0;
    return (int)getIntegerVariable(VLC_OBJECT(vout.get()), name);
}

void PlayerEngineOptions::setCrop(const std::string& geometry)
{
    if (m_player != nullptr)
        libvlc_video_set_crop_geometry(m_player, geometry.c_str());
}

std::string PlayerEngineOptions::crop() const
{
    return m_player != nullptr ? takeEngineString(libvlc_video_get_crop_geometry(m_player))
                               : std::string();
}

std::vector<std::string> PlayerEngineOptions::cropList() const
{
    VlcObjectRef<vout_thread_t> vout(GetVout(m_player));
    if (!vout)
        return {};
    return getStringVariableChoices(VLC_OBJECT(vout.get()), "crop");
}

void PlayerEngineOptions::setAudioFilterOption(const char* option, const std::string& value)
{
    if (m_player == nullptr || option == nullptr)
        return;
    // An empty value takes the filter out, of later outputs and of this one.
    // A change of the filter list restarts the playing output's filters at
    // once, on the decoder's thread, and the filter reads its options only
    // when it opens: they are set before the filter goes in, and the option
    // is cleared only once it is out. The filter opens on its band gains
    // alone (a preset by itself makes it fail to open, or open with the
    // gains of the preset before): a preset comes with its gains.
    const bool on = !value.empty();
    EngineOptions engine = config();
    std::string bands;
    double preamp = 0.;
    if (on && std::strcmp(option, "equalizer-preset") == 0 &&
        presetLevels(engine.getStringChoices(option), value, &bands, &preamp))
    {
        engine.setString("equalizer-bands", bands);
        engine.setFloat("equalizer-preamp", preamp);
    }
    if (on)
        engine.setString(option, value);
    std::string filters = engine.getString("audio-filter");
    if (setEqualizer(filters, on))
        engine.setString("audio-filter", filters);

    // An output started before the filter list was set keeps its own list.
    VlcObjectRef<audio_output_t> aout(GetAout(m_player));
    if (aout)
    {
        std::string outputFilters = getStringVariable(VLC_OBJECT(aout.get()), "audio-filter");
        if (setEqualizer(outputFilters, on))
            setStringVariable(VLC_OBJECT(aout.get()), "audio-filter", outputFilters);
    }
    if (!on)
        engine.setString(option, value);
}

std::string PlayerEngineOptions::audioFilterOption(const char* option) const
{
    if (m_player == nullptr || option == nullptr)
        return {};
    VlcObjectRef<input_thread_t> input(libvlc_get_input_thread(m_player));
    if (!input)
        return config().getString(option);
    VlcObjectRef<audio_output_t> aout(input_GetAout(input.get()));
    input.reset();
    if (!aout)
    {
        libvlc_printerr("No active audio output");
        return config().getString(option);
    }
    return getStringVariable(VLC_OBJECT(aout.get()), option);
}
