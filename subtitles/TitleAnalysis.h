#pragma once

#include <juce_core/juce_core.h>

// Turns the title of the media being played into the search words sent to
// the subtitle search service, and tells whether it names a TV episode.
// Pure functions; any thread.

// Every "%" becomes "%25", then every space, "_" and "." becomes "+"; nothing
// else changes (case, runs of separators and a trailing extension stay).
juce::String normalizeSubtitleQuery(const juce::String& title);

// True when the normalised query holds an episode marker "+S<season>E<episode>+"
// (any case, leftmost one); the two numbers are then stored. False leaves
// season and episode untouched, also when a number does not fit an int.
bool isTVEpisode(juce::String name, int& season, int& episode);
