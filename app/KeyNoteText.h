#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>

// The texts of the notes that show what a key did (controls/KeyNote),
// translated through juce::translate.
namespace keynotes
{
// A seek by deltaMs (ms) to targetMs: "+10 s → 0:26", "-1 min → 1:02:03".
juce::String seek(int64_t deltaMs, int64_t targetMs);
// A time (ms) as "m:ss", or "h:mm:ss" from an hour on.
juce::String clock(int64_t timeMs);
// A track chosen: "Subtitles: French" from the kind ("Subtitles", "Audio")
// and the engine's name of the track ("Track 2 - [French]"); a negative id
// is no track ("Subtitles: None").
juce::String track(const char* kind, int id, const std::string& engineName);
// What the engine's track name says to a viewer: its language when it
// names one in brackets, with the track's own title if it has one
// ("Commentary - [English]" gives "Commentary (English)").
juce::String trackName(const std::string& engineName);
// "Muted" or "Sound on"; the volume in percent ("Volume: 55 %").
juce::String mute(bool muted);
juce::String volume(double percent);
} // namespace keynotes
