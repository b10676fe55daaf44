#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

// The settings file and the media-times file in the current working folder
// (stored as StoredPropertiesFile describes).
juce::File settingsFilePath();
juce::File mediaTimesFilePath();
// How far each item was watched (app/WatchedRecords.h), beside the former.
juce::File watchedFilePath();

// The one table of the keys of "settings.xml". Every read and write of a
// setting names one of these constants; no other file spells a key (a test
// reads the sources for one), but for the engine, below this table, which
// speaks its own options by the names they are stored under. Key names are
// compared without regard to case (see StoredPropertiesFile), and are part
// of the stored file format: never rename one.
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
// One KEY(constant, type, stored name, default[, minimum, maximum]) entry per
// key, type being bool, int, double or const char*. The constants below and
// allKeys() are both made from this list, so no key is declared without
// being listed.
#define MORAVIO_SETTINGS_PLAYER_KEYS(KEY)                                                          \
    /* Full screen (true) or an 800 x 600 window; read at start, written on                        \
       every change of the window mode. */                                                         \
    KEY(fullScreen, bool, "SETTINGS_FULLSCREEN", true)                                             \
    /* Volume in percent (100 is normal); read at start (the volume slider) and                    \
       at each media start, written by the volume handlers. */                                     \
    KEY(volume, double, "SETTINGS_VOLUME", 100., 1., 200.)                                         \
    /* The engine's crop geometry ("16:9", "" for none); applied at each media                     \
       start. */                                                                                   \
    KEY(crop, const char*, "SETTINGS_CROP", "")                                                    \
    /* The engine's audio output module and device identifier ("" for the                          \
       engine's choice); written together, applied at each media start. */                         \
    KEY(audioOutput, const char*, "SETTINGS_AUDIO_OUTPUT", "")                                     \
    KEY(audioDevice, const char*, "SETTINGS_AUDIO_DEVICE", "")                                     \
    /* The interface language's name ("" for the region's choice); read at                         \
       start. */                                                                                   \
    KEY(language, const char*, "SETTINGS_LANG", "")                                                \
    /* The menu's row height in percent of the normal one; read at start. */                       \
    KEY(fontSize, int, "SETTINGS_FONT_SIZE", 100, 50, 175)                                         \
    /* Subtitles are lifted above the control bar while it shows; read at                          \
       start. */                                                                                   \
    KEY(autoSubtitlesHeight, bool, "SETTINGS_AUTO_SUBTITLES_HEIGHT", true)                         \
    /* At the end of an item of a series, a card offers the next one; read                         \
       at each end, written by the "Player" level. */                                              \
    KEY(nextEpisodeCard, bool, "SETTINGS_NEXT_EPISODE_CARD", true)                                 \
    /* The last folder opened in the file browser (full path, "" for none; see                     \
       app/LastFolder.h); also where downloaded subtitles go. */                                   \
    KEY(lastOpenPath, const char*, "SETTINGS_LAST_OPEN_PATH", "")                                  \
    /* The front page's folder (full path, "" for none); read at start. */                         \
    KEY(frontPageRoot, const char*, "SETTINGS_POSTER_BROWSER_ROOT_PATH", "")                       \
    /* The front page's poster service: scheme and host (and port), without a                      \
       trailing slash, and its key ("" for none: then no key is sent); read at                     \
       start. */                                                                                   \
    KEY(posterServiceEndpoint, const char*, "SETTINGS_POSTER_SERVICE_ENDPOINT",                    \
        "https://www.omdbapi.com")                                                                 \
    KEY(posterServiceKey, const char*, "SETTINGS_POSTER_SERVICE_KEY", "")                          \
    /* The front page's decoded pictures: the memory (MB) they may take                            \
       together, least recently shown first out; read at start. */                                 \
    KEY(frontPagePictureMemory, int, "SETTINGS_FRONTPAGE_PICTURE_MEMORY_MB", 32, 8, 1024)          \
    /* The online subtitle search: settings of the installation, read at each                      \
       request. The search service's endpoint (its domain name is the menu                         \
       label) and API key (40 lowercase hexadecimal characters; never printed);                    \
       the addresses downloads are built on (no trailing "/"); the "site"                          \
       values by which the service's replies name the sites it indexes. */                         \
    KEY(subtitleSearchEndpoint, const char*, "SETTINGS_SUBTITLESEEKER_ENDPOINT",                   \
        "https://api.subtitleseeker.com")                                                          \
    KEY(subtitleSearchApiKey, const char*, "SETTINGS_SUBTITLESEEKER_API_KEY", "")                  \
    KEY(openSubtitlesDownloadHost, const char*, "SETTINGS_OPENSUBTITLES_DOWNLOAD_HOST",            \
        "https://dl.opensubtitles.org")                                                            \
    KEY(podnapisiSite, const char*, "SETTINGS_PODNAPISI_SITE", "https://www.podnapisi.net")        \
    KEY(subsceneSite, const char*, "SETTINGS_SUBSCENE_SITE", "https://subscene.com")               \
    KEY(openSubtitlesName, const char*, "SETTINGS_SITE_NAME_OPENSUBTITLES", "Opensubtitles.org")   \
    KEY(podnapisiName, const char*, "SETTINGS_SITE_NAME_PODNAPISI", "Podnapisi.net")               \
    KEY(subsceneName, const char*, "SETTINGS_SITE_NAME_SUBSCENE", "Subscene.com")                  \
    KEY(undertexterName, const char*, "SETTINGS_SITE_NAME_UNDERTEXTER", "Undertexter.se")          \
    /* The OpenSubtitles.com REST service, read at each request: its address                       \
       (no trailing "/"), the API key (when set, the service is the first                          \
       search row) and an optional account; key, user and password are                             \
       secrets, never printed. The subtitle languages searched after the                           \
       menu's own: two-letter codes, comma separated ("en,fr"). */                                 \
    KEY(openSubtitlesRestEndpoint, const char*, "SETTINGS_OPENSUBTITLES_REST_ENDPOINT",            \
        "https://api.opensubtitles.com/api/v1")                                                    \
    KEY(openSubtitlesRestApiKey, const char*, "SETTINGS_OPENSUBTITLES_REST_API_KEY", "")           \
    KEY(openSubtitlesRestUser, const char*, "SETTINGS_OPENSUBTITLES_REST_USER", "")                \
    KEY(openSubtitlesRestPassword, const char*, "SETTINGS_OPENSUBTITLES_REST_PASSWORD", "")        \
    KEY(subtitleLanguages, const char*, "SETTINGS_SUBTITLE_LANGUAGES", "")

#define MORAVIO_SETTINGS_DECLARE_KEY(constant, T, name, ...)                                       \
    inline constexpr Key<T> constant{name, __VA_ARGS__};
MORAVIO_SETTINGS_PLAYER_KEYS(MORAVIO_SETTINGS_DECLARE_KEY)
#undef MORAVIO_SETTINGS_DECLARE_KEY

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

// One OPTION(constant, engine option name, type) entry per option, type being
// Bool, Int or Text. The options handed to the engine at start, in this
// order (the menus' subtitle look among them: the text renderer reads those
// when a video output starts):
#define MORAVIO_SETTINGS_STARTUP_OPTIONS(OPTION)                                                   \
    OPTION(hardwareDecoding, "ffmpeg-hw", Bool)                                                    \
    OPTION(subtitleRelativeFontSize, "freetype-rel-fontsize", Int)                                 \
    OPTION(subtitleOutlineThickness, "freetype-outline-thickness", Int)                            \
    /* Pixels between the subtitles and the bottom of the picture (also the                        \
       video output's own variable, which the window sets while the bar shows). */                 \
    OPTION(subtitleMargin, "sub-margin", Int)                                                      \
    /* Opacities from 0 (transparent) to 255 (opaque). */                                          \
    OPTION(subtitleOpacity, "freetype-opacity", Int)                                               \
    OPTION(subtitleBackgroundOpacity, "freetype-background-opacity", Int)                          \
    OPTION(subtitleOutlineOpacity, "freetype-outline-opacity", Int)                                \
    OPTION(subtitleShadowOpacity, "freetype-shadow-opacity", Int)                                  \
    /* Colours as 0xRRGGBB. */                                                                     \
    OPTION(subtitleColor, "freetype-color", Int)                                                   \
    OPTION(subtitleBackgroundColor, "freetype-background-color", Int)                              \
    OPTION(subtitleOutlineColor, "freetype-outline-color", Int)                                    \
    OPTION(subtitleShadowColor, "freetype-shadow-color", Int)                                      \
    OPTION(postProcessingQuality, "postproc-q", Int)                                               \
    OPTION(deinterlace, "deinterlace", Int)                                                        \
    OPTION(deinterlaceMode, "deinterlace-mode", Text)
// The options that the menus store and that are applied at start otherwise:
#define MORAVIO_SETTINGS_OTHER_STORED_OPTIONS(OPTION)                                              \
    /* The equalizer's preset ("" for none); a non-empty preset also turns the                     \
       "equalizer" audio filter on at start. */                                                    \
    OPTION(equalizerPreset, "equalizer-preset", Text)

#define MORAVIO_SETTINGS_DECLARE_OPTION(constant, name, type)                                      \
    inline constexpr EngineOption constant{name, Type::type};
MORAVIO_SETTINGS_STARTUP_OPTIONS(MORAVIO_SETTINGS_DECLARE_OPTION)
MORAVIO_SETTINGS_OTHER_STORED_OPTIONS(MORAVIO_SETTINGS_DECLARE_OPTION)
#undef MORAVIO_SETTINGS_DECLARE_OPTION

#define MORAVIO_SETTINGS_LIST_OPTION(constant, name, type) constant,
inline constexpr EngineOption startupOptions[] = {
    MORAVIO_SETTINGS_STARTUP_OPTIONS(MORAVIO_SETTINGS_LIST_OPTION)};
inline constexpr EngineOption otherStoredOptions[] = {
    MORAVIO_SETTINGS_OTHER_STORED_OPTIONS(MORAVIO_SETTINGS_LIST_OPTION)};
#undef MORAVIO_SETTINGS_LIST_OPTION

// Every key of "settings.xml", made from the lists above: the player's own,
// then the engine options.
struct KeyInfo
{
    const char* name;
    Type type;
};
std::vector<KeyInfo> allKeys();
} // namespace moravio::settings
