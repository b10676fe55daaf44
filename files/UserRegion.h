#pragma once

#include <juce_core/juce_core.h>

// The user's region as a two-letter country code ("FR", "BE"), which picks the
// language at start. Empty when the system names none.
//
// On Linux JUCE's SystemStats::getUserRegion gives the territory's name
// ("France"), or nothing when the locale is not installed, so the code is
// taken from the locale environment the way the C library chooses the
// message locale: the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty. Elsewhere it is SystemStats::getUserRegion. Any thread.
juce::String userRegion();

// The territory of a locale name: "fr_BE.UTF-8" and "de_AT@euro" give "BE"
// and "AT"; "C", "POSIX", "C.UTF-8", "fr" and malformed names give "".
juce::String regionOfLocale(const juce::String& locale);
