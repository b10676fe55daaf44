#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <string>

namespace moravio::test
{
// Runs the JUCE message loop until the predicate holds or the time-out (ms)
// passes; returns the predicate's last value. Message thread only.
bool pumpUntil(const std::function<bool()>& predicate, int timeoutMs);

// Runs the message loop for the given time (ms), for work that must settle.
void pumpFor(int milliseconds);

// Runs a command-line tool (xdotool, import...) and waits for it; false when it
// could not run or failed.
bool runTool(const juce::StringArray& arguments, int timeoutMs = 10000);

// Absolute path of a clip generated at build time ("pattern.mkv", "tone.mkv",
// "audio.mp3", "twoaudio.mkv").
std::string clipPath(const std::string& name);

// A fresh empty folder that becomes the process's working directory while the
// object lives, so settings files written by the code under test land there.
class ScopedWorkingDirectory
{
public:
    ScopedWorkingDirectory();
    ~ScopedWorkingDirectory();
    juce::File folder() const { return m_folder; }

private:
    juce::File m_previous;
    juce::File m_folder;
};
} // namespace moravio::test
