/*
 * Cuts the territory out of a locale name, and picks which environment variable supplies that name
 * on Linux and BSD.
 */
#include "files/UserRegion.h"

#include <cstdlib>

juce::String regionOfLocale(const juce::String& locale)
{
    // language[_territory][.codeset][@modifier]
    const juce::String name =
        locale.upToFirstOccurrenceOf(".", false, false).upToFirstOccurrenceOf("@", false, false);
    if (!name.containsChar('_'))
        return {};
    const juce::String territory = name.fromFirstOccurrenceOf("_", false, false);
    // Three characters let numeric areas through: "es_419" gives "419", while "en_US_POSIX" leaves
    // "US_POSIX" and gives nothing.
    if (territory.length() < 2 || territory.length() > 3 ||
        !territory.containsOnly("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"))
        return {};
    return territory.toUpperCase();
}

juce::String userRegion()
{
#if JUCE_LINUX || JUCE_BSD
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides alone: LC_ALL=C gives no region even when LANG is
        // fr_FR.
        if (value != nullptr && *value != 0)
            return regionOfLocale(juce::String::fromUTF8(value));
    }
    return {};
#else
    return juce::SystemStats::getUserRegion();
#endif
}
