#pragma once

#include "EngineOptions.h"

#include <string>
#include <vector>

struct libvlc_media_player_t;

// The engine's options as one player uses them: those of its current video
// output, the crop, the audio filter (the equalizer), and the engine's
// configuration options (VLCWrapper's options).
//
// Ownership: the player is not owned and may be null (setters then do
// nothing and getters give 0, "" or an empty list).
// Threads: as VLCWrapper's: one thread at a time, never from inside an
// engine callback.
class PlayerEngineOptions
{
public:
    explicit PlayerEngineOptions(libvlc_media_player_t* player);

    // An integer option of the current video output. Without one, the
    // setter does nothing and the getter returns 0.
    void setVoutInt(const char* name, int value);
    int voutInt(const char* name) const;
    // The crop is kept by the player and applied to every output, also to
    // one that starts later; crop() returns the crop kept ("" for none).
    void setCrop(const std::string& geometry);
    std::string crop() const;
    // The crop geometries the current video output offers ("" first, for no
    // crop); none without an output.
    std::vector<std::string> cropList() const;

    // Makes sure the "equalizer" filter is in the "audio-filter" option (the
    // only filter used) and sets the filter's option, as engine options and
    // on the current audio output, so the choice is heard at once. An empty
    // value takes the filter out of both instead.
    void setAudioFilterOption(const char* option, const std::string& value);
    // The option on the current input's audio output, else its configuration
    // value; "" when unset.
    std::string audioFilterOption(const char* option) const;

    // The engine's configuration options, engine-wide (see EngineOptions).
    EngineOptions config() const { return EngineOptions(m_player); }

private:
    libvlc_media_player_t* m_player; // not owned
};
