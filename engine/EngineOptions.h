#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct libvlc_media_player_t;
struct vlc_object_t;

// The engine's configuration options ("deinterlace", "freetype-color", ...)
// as they apply to one media player.
//
// Reads give the value in force for that player and the outputs it creates:
// the player's own copy when it keeps one (it copies a few options, such as
// "deinterlace" and "avcodec-hw", when it is created), else the engine
// object's variable (options given when the engine was created live there),
// else the configuration value. Writes set the configuration value and every
// copy: the engine object's, the player's and those of its current audio and
// video outputs (which copy options such as "audio-filter",
// "equalizer-preset" and "deinterlace" when they start). So a value written
// reads back, applies to the outputs in use where they allow it, and reaches
// later outputs. Options last only for the process.
//
// "ffmpeg-hw" (on/off hardware decoding, kept as the settings key) is served
// by the engine's "avcodec-hw": on is "any", off is "none"; any value other
// than "none" reads as on.
//
// An unknown option, or one read or written as the wrong type, gives the
// neutral value (0, false, "", no choices) and changes nothing.
//
// Threads: message thread. Holds no engine reference; the player is not
// owned and may be null (everything then is neutral).
class EngineOptions
{
public:
    using IntChoices = std::vector<std::pair<int, std::string>>;
    // The option's descriptive label, then (value, display text) pairs.
    using StringChoices = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

    explicit EngineOptions(libvlc_media_player_t* player);

    // Integer and boolean options (a boolean reads as 0 or 1). A value
    // outside the range the option declares is clamped into it.
    int getInt(const char* name) const;
    void setInt(const char* name, int value);
    // Integer and boolean options (an integer is true when non-zero).
    bool getBool(const char* name) const;
    void setBool(const char* name, bool value);
    // Floating-point options, written only (nothing reads one back).
    void setFloat(const char* name, double value);
    // String options; an unset value reads as "".
    std::string getString(const char* name) const;
    void setString(const char* name, const std::string& value);

    // The integer choices of an integer option, in the engine's order.
    IntChoices getIntChoices(const char* name) const;
    // The string choices of a string option, in the engine's order; choices
    // missing a value or a text are left out.
    StringChoices getStringChoices(const char* name) const;

private:
    // The value clamped into the option's declared range, if it has one.
    int clampToDeclaredRange(const char* name, int value) const;
    // The option's type class (VLC_VAR_INTEGER, ...); 0 when unknown.
    int optionClass(const char* name) const;
    vlc_object_t* player() const;
    vlc_object_t* engine() const; // the player's engine object, not held
    // Calls write for each object that may keep its own copy of an option.
    void writeCopies(const std::function<void(vlc_object_t*)>& write) const;

    libvlc_media_player_t* m_player; // not owned
};
