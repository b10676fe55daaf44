/*
 * Converts between typed setting keys and the text values of a juce::PropertySet that the caller
 * passes in; nothing is cached here. A numeric read goes through numberIn, which gives a finite
 * number or none, then through inRange, which fits it to the key's bounds. Numeric writes use the
 * same inRange, so both directions follow one rule. Boolean and text values bypass both helpers.
 */
#include "Settings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

juce::File settingsFilePath()
{
    // Resolved at each call, so a change of working directory in between gives another path.
    return juce::File::getCurrentWorkingDirectory().getChildFile("settings.xml");
}

juce::File mediaTimesFilePath()
{
    return juce::File::getCurrentWorkingDirectory().getChildFile("mediaTimes.xml");
}

juce::File watchedFilePath()
{
    return mediaTimesFilePath().getSiblingFile("watched.xml");
}

namespace moravio::settings
{
namespace
{
// The stored text as a number: a whole decimal number, blanks around it
// allowed ("12", "-5", "1e9", " 33.5 "; a huge one reads as the largest
// double); none for anything else ("", "abc", "12abc", "inf", "nan"). Read
// the same in every locale.
std::optional<double> numberIn(const juce::String& text)
{
    std::string bytes = text.trim().toStdString();
    // std::from_chars takes a leading minus but no plus; without this "+5" would be refused.
    if (!bytes.empty() && bytes[0] == '+')
        bytes.erase(0, 1);
    double value = 0;
    const char* end = bytes.data() + bytes.size();
    const auto parsed = std::from_chars(bytes.data(), end, value);
    // Parsing stops at the first character that does not fit: "12abc" ends at 'a', short of end,
    // and is refused. An out-of-range number passes on to the next check.
    if (bytes.empty() || parsed.ec == std::errc::invalid_argument || parsed.ptr != end)
        return std::nullopt;
    if (parsed.ec == std::errc::result_out_of_range)
    {
        // Too large (or too small) for a double: JUCE's reading tells which.
        value = juce::String(bytes).getDoubleValue();
        // "1e999" reads as infinity and becomes the largest double; "1e-999" is not infinite and
        // stays as read.
        if (std::isinf(value))
            value = std::copysign(std::numeric_limits<double>::max(), value);
    }
    else if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

int inRange(const Key<int>& key, juce::int64 value)
{
    if (key.minValue < key.maxValue)
        return (int)juce::jlimit<juce::int64>(key.minValue, key.maxValue, value);
    // Even without a range the value must fit an int, or the cast would change it.
    return (int)juce::jlimit<juce::int64>(std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max(), value);
}

double inRange(const Key<double>& key, double value)
{
    // A NaN has no order, so clamping could not place it. numberIn returns finite numbers only, so
    // this matters for set().
    if (!std::isfinite(value))
        return key.defaultValue;
    return key.minValue < key.maxValue ? juce::jlimit(key.minValue, key.maxValue, value) : value;
}

// What a key's value is read as.
constexpr Type typeOf(const Key<bool>&)
{
    return Type::Bool;
}
constexpr Type typeOf(const Key<int>&)
{
    return Type::Int;
}
constexpr Type typeOf(const Key<double>&)
{
    return Type::Double;
}
constexpr Type typeOf(const Key<const char*>&)
{
    return Type::Text;
}
} // namespace

bool get(const juce::PropertySet& settings, const Key<bool>& key)
{
    return settings.getBoolValue(key.name, key.defaultValue);
}

int get(const juce::PropertySet& settings, const Key<int>& key)
{
    // Fractions round to the nearest integer, halves away from zero: "33.5" gives 34, which
    // fontSize (50 to 175) then raises to 50.
    const auto number = numberIn(settings.getValue(key.name));
    if (!number)
        return key.defaultValue;
    // Clamped while wide, so that a huge number is not wrapped.
    const double wide = juce::jlimit(-9.0e18, 9.0e18, std::round(*number));
    return inRange(key, (juce::int64)wide);
}

double get(const juce::PropertySet& settings, const Key<double>& key)
{
    const auto number = numberIn(settings.getValue(key.name));
    return number ? inRange(key, *number) : key.defaultValue;
}

juce::String get(const juce::PropertySet& settings, const Key<const char*>& key)
{
    return settings.getValue(key.name, juce::String::fromUTF8(key.defaultValue));
}

void set(juce::PropertySet& settings, const Key<bool>& key, bool value)
{
    settings.setValue(key.name, value);
}

void set(juce::PropertySet& settings, const Key<int>& key, int value)
{
    settings.setValue(key.name, inRange(key, (juce::int64)value));
}

void set(juce::PropertySet& settings, const Key<double>& key, double value)
{
    settings.setValue(key.name, inRange(key, value));
}

void set(juce::PropertySet& settings, const Key<const char*>& key, const juce::String& value)
{
    settings.setValue(key.name, value);
}

std::vector<KeyInfo> allKeys()
{
    std::vector<KeyInfo> keys;
// The typeOf overload is chosen by the constant's own type; the entry's remaining arguments are
// dropped.
#define MORAVIO_SETTINGS_KEY_INFO(constant, ...) keys.push_back({constant.name, typeOf(constant)});
    MORAVIO_SETTINGS_PLAYER_KEYS(MORAVIO_SETTINGS_KEY_INFO)
#undef MORAVIO_SETTINGS_KEY_INFO
    for (const EngineOption& option : startupOptions)
        keys.push_back({option.name, option.type});
    for (const EngineOption& option : otherStoredOptions)
        keys.push_back({option.name, option.type});
    return keys;
}
} // namespace moravio::settings
