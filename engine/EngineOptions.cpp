/*
 * Reads and writes engine options by name for one media player. Each public call checks the
 * option's declared type through optionClass() and goes on only when it fits, so a null player, a
 * null name or an unknown option ends there, before an engine object is touched. Reads ask the
 * player object and let the engine's inheritance find the value. Writes store the configuration
 * value first, then hand a setter to writeCopies(). The hardware key is diverted to its string
 * option before any type check.
 */
#include "EngineOptions.h"

#include "EngineStrings.h"
#include "VlcObjects.h"
#include "VlcVariables.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
const char* const hardwareKey = "ffmpeg-hw";
const char* const hardwareOption = "avcodec-hw";

bool isHardwareKey(const char* name)
{
    return name != nullptr && std::strcmp(name, hardwareKey) == 0;
}
} // namespace

EngineOptions::EngineOptions(libvlc_media_player_t* player) : m_player(player) {}

vlc_object_t* EngineOptions::player() const
{
    return reinterpret_cast<vlc_object_t*>(m_player);
}

vlc_object_t* EngineOptions::engine() const
{
    return reinterpret_cast<vlc_object_t*>(engineObjectOf(m_player));
}

// An inherited read stops at the first object that has the variable, so a copy left out here would
// hide the new value. The audio and video outputs exist only at times and are skipped when null.
// The setter runs before this returns, which lets callers capture their arguments by reference.
void EngineOptions::writeCopies(const std::function<void(vlc_object_t*)>& write) const
{
    write(engine());
    write(player());
    VlcObjectRef<audio_output_t> aout(GetAout(m_player));
    if (aout)
        write(VLC_OBJECT(aout.get()));
    VlcObjectRef<vout_thread_t> vout(GetVout(m_player));
    if (vout)
        write(VLC_OBJECT(vout.get()));
}

int EngineOptions::optionClass(const char* name) const
{
    // The type lookup needs no player, but testing it here gives callers a single answer, 0, for
    // everything they must leave alone.
    if (m_player == nullptr || name == nullptr)
        return 0;
    return config_GetType(name);
}

int EngineOptions::getInt(const char* name) const
{
    if (isHardwareKey(name))
        return getBool(name) ? 1 : 0;
    switch (optionClass(name))
    {
    case VLC_VAR_INTEGER:
        return (int)var_InheritInteger(player(), name);
    case VLC_VAR_BOOL:
        return var_InheritBool(player(), name) ? 1 : 0;
    default:
        return 0;
    }
}

void EngineOptions::setInt(const char* name, int value)
{
    if (isHardwareKey(name))
        return setBool(name, value != 0);
    const int type = optionClass(name);
    if (type != VLC_VAR_INTEGER && type != VLC_VAR_BOOL)
        return;
    // A boolean folds to 0 or 1 (5 becomes 1), an integer is clamped. The configuration and the
    // copies then get the same adjusted value.
    if (type == VLC_VAR_BOOL)
        value = value != 0 ? 1 : 0;
    else
        value = clampToDeclaredRange(name, value);
    config_PutInt(engine(), name, value);
    writeCopies([&](vlc_object_t* holder) { setIntegerVariable(holder, name, value); });
}

int EngineOptions::clampToDeclaredRange(const char* name, int value) const
{
    // A stored value far outside the range (a hand-edited or foreign file)
    // must not reach the engine: it would take it as it stands.
    const module_config_t* item = config_FindConfig(name);
    // Equal or reversed bounds count as no declared range. Otherwise, with a range of 0 to 100,
    // 250 gives min(100, 250) = 100 and -5 gives max(0, -5) = 0.
    if (item == nullptr || item->min.i >= item->max.i)
        return value;
    return (int)std::max<int64_t>(item->min.i, std::min<int64_t>(item->max.i, value));
}

bool EngineOptions::getBool(const char* name) const
{
    // The type test comes first because getString() gives an empty result for a missing option,
    // which differs from "none" and would read as on.
    if (isHardwareKey(name))
        return optionClass(hardwareOption) == VLC_VAR_STRING && getString(hardwareOption) != "none";
    return getInt(name) != 0;
}

void EngineOptions::setBool(const char* name, bool value)
{
    if (isHardwareKey(name))
        return setString(hardwareOption, value ? "any" : "none");
    setInt(name, value ? 1 : 0);
}

void EngineOptions::setFloat(const char* name, double value)
{
    if (optionClass(name) != VLC_VAR_FLOAT)
        return;
    config_PutFloat(engine(), name, (float)value);
    writeCopies([&](vlc_object_t* holder) { setFloatVariable(holder, name, value); });
}

std::string EngineOptions::getString(const char* name) const
{
    if (optionClass(name) != VLC_VAR_STRING)
        return {};
    return takeEngineString(var_InheritString(player(), name));
}

void EngineOptions::setString(const char* name, const std::string& value)
{
    if (optionClass(name) != VLC_VAR_STRING)
        return;
    config_PutPsz(engine(), name, value.c_str());
    writeCopies([&](vlc_object_t* holder) { setStringVariable(holder, name, value); });
}

EngineOptions::IntChoices EngineOptions::getIntChoices(const char* name) const
{
    IntChoices choices;
    if (optionClass(name) != VLC_VAR_INTEGER)
        return choices;
    int64_t* values = nullptr;
    char** texts = nullptr;
    // The arrays and the texts in them belong to the caller. A count of zero or less skips the
    // loop, and freeing the null pointers set above does nothing.
    const ssize_t count = config_GetIntChoices(engine(), name, &values, &texts);
    for (ssize_t i = 0; i < count; ++i)
    {
        choices.emplace_back((int)values[i], texts[i] != nullptr ? texts[i] : "");
        std::free(texts[i]);
    }
    std::free(values);
    std::free(texts);
    return choices;
}

EngineOptions::StringChoices EngineOptions::getStringChoices(const char* name) const
{
    StringChoices choices;
    if (optionClass(name) != VLC_VAR_STRING)
        return choices;
    if (const module_config_t* item = config_FindConfig(name))
        choices.first = item->psz_text != nullptr ? item->psz_text : "";
    char** values = nullptr;
    char** texts = nullptr;
    const ssize_t count = config_GetPszChoices(engine(), name, &values, &texts);
    for (ssize_t i = 0; i < count; ++i)
    {
        // An entry lacking either half is not listed, but both halves are still freed below.
        if (values[i] != nullptr && texts[i] != nullptr)
            choices.second.emplace_back(values[i], texts[i]);
        std::free(values[i]);
        std::free(texts[i]);
    }
    std::free(values);
    std::free(texts);
    return choices;
}
