#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

// The settings file and the media-times file in the current working folder
// (stored as StoredPropertiesFile describes).
juce::File settingsFilePath();
juce::File mediaTimesFilePath();

// The one table of the keys of "settings.xml". Every read and write of a
// setting names one of these constants; no other file spells a key. Key
// names are compared without regard to case (see StoredPropertiesFile), and
// are part of the stored file format: never rename one.
//
// All functions here are for the message thread (juce::PropertySet locks
// itself, but the player reads and writes its settings only there).
namespace moravio::settings
{
// What a stored value is read as.
enum class Type
{
    Bool,
    Int,
    Double,
    Text
};

// A setting of the player itself: its key and the value read when the key
// is absent. T is bool, int, double (units given per key) or const char*
// (text, UTF-8).
template <typename T> struct Key
{
    const char* name;
    T defaultValue;
    // For numbers, the range of the control that sets the value: a stored
    // value outside it (a hand-edited or foreign file) is clamped when read
    // and when stored, and one that is not a number reads as the default.
    // Equal bounds (the default) mean no range.
    T minValue{};
    T maxValue{};
};

// --- the player's own settings ----------------------------------------------
// Full screen (true) or an 800 x 600 window; read at start, written on every
// change of the window mode.
inline constexpr Key<bool> fullScreen{"SETTINGS_FULLSCREEN", true};
// Volume in percent (100 is normal); read at start (the volume slider) and at
// each media start, written by the volume handler.
inline constexpr Key<double> volume{"SETTINGS_VOLUME", 100., 1., 200.};
// The engine's crop geometry ("16:9", "" for none); applied at each media start.
inline constexpr Key<const char*> crop{"SETTINGS_CROP", ""};
// The engine's audio output module and device identifier ("" for the
// engine's choice); written together, applied at each media start.
inline constexpr Key<const char*> audioOutput{"SETTINGS_AUDIO_OUTPUT", ""};
inline constexpr Key<const char*> audioDevice{"SETTINGS_AUDIO_DEVICE", ""};
// The interface language's name ("" for the region's choice); read at start.
inline constexpr Key<const char*> language{"SETTINGS_LANG", ""};
// The menu's row height in percent of the normal one; read at start.
inline constexpr Key<int> fontSize{"SETTINGS_FONT_SIZE", 100, 50, 175};
// Subtitles are lifted above the control bar while it shows; read at start.
inline constexpr Key<bool> autoSubtitlesHeight{"SETTINGS_AUTO_SUBTITLES_HEIGHT", true};
// The last folder opened in the file browser (full path, "" for none; see
// app/LastFolder.h); also where downloaded subtitles go.
inline constexpr Key<const char*> lastOpenPath{"SETTINGS_LAST_OPEN_PATH", ""};
// The front page's folder (full path, "" for none); read at start.
inline constexpr Key<const char*> frontPageRoot{"SETTINGS_POSTER_BROWSER_ROOT_PATH", ""};
// The front page's poster service: scheme and host (and port), without a
// trailing slash, and its key ("" for none: then no key is sent); read at
// start.
inline constexpr Key<const char*> posterServiceEndpoint{"SETTINGS_POSTER_SERVICE_ENDPOINT",
                                                        "http://www.omdbapi.com"};
inline constexpr Key<const char*> posterServiceKey{"SETTINGS_POSTER_SERVICE_KEY", ""};

// --- the online subtitle search: settings of the installation, read at
// each request. The search service's endpoint (its domain name is the menu
// label) and API key (40 lowercase hexadecimal characters; never printed);
// the addresses downloads are built on (no trailing "/"); the "site" values
// by which the service's replies name the sites it indexes.
inline constexpr Key<const char*> subtitleSearchEndpoint{"SETTINGS_SUBTITLESEEKER_ENDPOINT",
                                                         "https://api.subtitleseeker.com"};
inline constexpr Key<const char*> subtitleSearchApiKey{"SETTINGS_SUBTITLESEEKER_API_KEY", ""};
inline constexpr Key<const char*> openSubtitlesDownloadHost{"SETTINGS_OPENSUBTITLES_DOWNLOAD_HOST",
                                                            "https://dl.opensubtitles.org"};
inline constexpr Key<const char*> podnapisiSite{"SETTINGS_PODNAPISI_SITE",
                                                "https://www.podnapisi.net"};
inline constexpr Key<const char*> subsceneSite{"SETTINGS_SUBSCENE_SITE", "https://subscene.com"};
inline constexpr Key<const char*> openSubtitlesName{"SETTINGS_SITE_NAME_OPENSUBTITLES",
                                                    "Opensubtitles.org"};
inline constexpr Key<const char*> podnapisiName{"SETTINGS_SITE_NAME_PODNAPISI", "Podnapisi.net"};
inline constexpr Key<const char*> subsceneName{"SETTINGS_SITE_NAME_SUBSCENE", "Subscene.com"};
inline constexpr Key<const char*> undertexterName{"SETTINGS_SITE_NAME_UNDERTEXTER",
                                                  "Undertexter.se"};

// The stored value, or the key's default when absent. A number key whose
// text is not a number ("", "abc", "12abc") reads as its default; a boolean
// is true only for a non-zero number.
bool get(const juce::PropertySet& settings, const Key<bool>& key);
int get(const juce::PropertySet& settings, const Key<int>& key);
double get(const juce::PropertySet& settings, const Key<double>& key);
juce::String get(const juce::PropertySet& settings, const Key<const char*>& key);

// Stores the value (marks the file for its delayed save).
void set(juce::PropertySet& settings, const Key<bool>& key, bool value);
void set(juce::PropertySet& settings, const Key<int>& key, int value);
void set(juce::PropertySet& settings, const Key<double>& key, double value);
void set(juce::PropertySet& settings, const Key<const char*>& key, const juce::String& value);

// --- engine configuration options ----------------------------------------------
// Stored under the engine's own option name. There is no fixed default: a
// missing key leaves the engine's current value, and a stored one is handed
// to the engine at start, before any media plays. The menus that change one
// set it in the engine and store the same value under the same key.
struct EngineOption
{
    const char* name;
    Type type; // Bool, Int or Text
};

inline constexpr EngineOption hardwareDecoding{"ffmpeg-hw", Type::Bool};
inline constexpr EngineOption subtitleRelativeFontSize{"freetype-rel-fontsize", Type::Int};
inline constexpr EngineOption subtitleOutlineThickness{"freetype-outline-thickness", Type::Int};
// Pixels between the subtitles and the bottom of the picture.
inline constexpr EngineOption subtitleMargin{"sub-margin", Type::Int};
inline constexpr EngineOption subtitleOpacity{"freetype-opacity", Type::Int};
inline constexpr EngineOption subtitleBackgroundOpacity{"freetype-background-opacity", Type::Int};
// Colours as 0xRRGGBB.
inline constexpr EngineOption subtitleColor{"freetype-color", Type::Int};
inline constexpr EngineOption subtitleBackgroundColor{"freetype-background-color", Type::Int};
inline constexpr EngineOption subtitleOutlineColor{"freetype-outline-color", Type::Int};
inline constexpr EngineOption subtitleShadowColor{"freetype-shadow-color", Type::Int};
inline constexpr EngineOption postProcessingQuality{"postproc-q", Type::Int};
inline constexpr EngineOption deinterlace{"deinterlace", Type::Int};
inline constexpr EngineOption deinterlaceMode{"deinterlace-mode", Type::Text};
// The equalizer's preset ("" for none). Not in startupOptions: a non-empty
// preset also turns the "equalizer" audio filter on at start.
inline constexpr EngineOption equalizerPreset{"equalizer-preset", Type::Text};

// The options handed to the engine at start, in this order.
inline constexpr EngineOption startupOptions[] = {
    hardwareDecoding,    subtitleRelativeFontSize, subtitleOutlineThickness,
    subtitleMargin,      subtitleOpacity,          subtitleBackgroundOpacity,
    subtitleColor,       subtitleBackgroundColor,  subtitleOutlineColor,
    subtitleShadowColor, postProcessingQuality,    deinterlace,
    deinterlaceMode};

// The engine-option keys that the menus store and that are not applied by
// startupOptions, so that a listing of every key is complete.
inline constexpr EngineOption otherStoredOptions[] = {equalizerPreset};

// Every key of "settings.xml": the player's own, then the engine options.
struct KeyInfo
{
    const char* name;
    Type type;
};
std::vector<KeyInfo> allKeys();
} // namespace moravio::settings
