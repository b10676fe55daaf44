/*
 * Builds short display texts from plain values and keeps no state. The seek text ends with its
 * target time formatted by the clock function, and the track text runs the engine's name through
 * the bracket parser unless the id is negative. Fixed words go through juce::translate; the units
 * "s" and "min" and the engine's names do not.
 */
#include "KeyNoteText.h"

#include <cstdlib>

namespace keynotes
{
juce::String clock(int64_t timeMs)
{
    // A negative time counts as 0 and part seconds are dropped: 3723900 ms is 3723 s, shown as
    // "1:02:03".
    const int64_t total = std::max<int64_t>(timeMs, 0) / 1000;
    const int64_t hours = total / 3600;
    const int minutes = (int)(total / 60 % 60);
    const int seconds = (int)(total % 60);
    if (hours > 0)
        return juce::String(hours) + ":" + juce::String(minutes).paddedLeft('0', 2) + ":" +
               juce::String(seconds).paddedLeft('0', 2);
    return juce::String(minutes) + ":" + juce::String(seconds).paddedLeft('0', 2);
}

juce::String seek(int64_t deltaMs, int64_t targetMs)
{
    // Only whole minutes change the unit: 120 s reads "2 min", 90 s stays "90 s".
    const int64_t seconds = std::llabs(deltaMs) / 1000;
    const juce::String amount = seconds >= 60 && seconds % 60 == 0
                                    ? juce::String(seconds / 60) + " min"
                                    : juce::String(seconds) + " s";
    return juce::String(deltaMs < 0 ? "-" : "+") + amount + " " +
           juce::String(juce::CharPointer_UTF8("\xe2\x86\x92")) + " " + clock(targetMs);
}

juce::String trackName(const std::string& engineName)
{
    const juce::String name = juce::String::fromUTF8(engineName.c_str()).trim();
    const int open = name.lastIndexOfChar('[');
    const int close = name.lastIndexOfChar(']');
    // Without a bracket pair, or with "[]", the name is kept whole.
    if (open < 0 || close < open + 2)
        return name;
    const juce::String language = name.substring(open + 1, close).trim();
    juce::String title = name.substring(0, open).trim();
    // For "- [French]" the title is empty once the dash goes, leaving just the language.
    if (title.endsWithChar('-'))
        title = title.dropLastCharacters(1).trim();
    // The engine's own "Track N" says nothing more than the language.
    if (title.isEmpty() || title.matchesWildcard("Track *", true))
        return language;
    return title + " (" + language + ")";
}

juce::String track(const char* kind, int id, const std::string& engineName)
{
    const juce::String name = id < 0 ? juce::translate("None") : trackName(engineName);
    return juce::translate(kind) + ": " + name;
}

juce::String mute(bool muted)
{
    return juce::translate(muted ? "Muted" : "Sound on");
}

juce::String volume(double percent)
{
    return juce::translate("Volume") + ": " + juce::String(juce::roundToInt(percent)) + " %";
}
} // namespace keynotes
