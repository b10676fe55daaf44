#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <string>
#include <vector>

namespace moravio::test
{
// Runs the JUCE message loop until the predicate holds or the time-out (ms)
// passes; returns the predicate's last value. The time-out is longer in the
// sanitizer build, which runs several times slower. Message thread only.
bool pumpUntil(const std::function<bool()>& predicate, int timeoutMs);

// Runs the message loop for the given time (ms), for work that must settle.
void pumpFor(int milliseconds);

// A function that runs work on the message thread later, from any thread:
// what an engine wrapper without a window is given to move on through its
// playlist (VLCWrapper::setPost).
std::function<void(std::function<void()>)> messageThreadPost();

// Runs a command-line tool (xdotool, import...) and waits for it; false when it
// could not run or failed.
bool runTool(const juce::StringArray& arguments, int timeoutMs = 10000);

// Records where the pointer events that reached the windows on the desktop
// took place, while it lives. This tells what the program has taken in: a
// mouse source's screen position is the live one, asked of the X server, and
// the desktop's global listeners also get moves it makes up from that.
// Message thread only.
class SeenPointer : private juce::MouseListener
{
public:
    SeenPointer();
    ~SeenPointer() override;
    // Whether an event at this screen position has been taken in.
    bool sawAt(juce::Point<int> screen) const;

private:
    void mouseMove(const juce::MouseEvent& e) override { note(e); }
    void mouseEnter(const juce::MouseEvent& e) override { note(e); }
    void mouseExit(const juce::MouseEvent& e) override { note(e); }
    void mouseDrag(const juce::MouseEvent& e) override { note(e); }
    void note(const juce::MouseEvent& e);

    std::vector<juce::Component::SafePointer<juce::Component>> m_windows;
    std::vector<juce::Point<int>> m_positions;
};

// Real pointer input through the X server (xdotool). Each step waits until
// this process has taken the event in, so that a slow machine only makes a
// test slower: a fixed pause would let the next event overtake it. Message
// thread only; false when the tool failed or the event did not arrive within
// the time-out (ms).
namespace pointer
{
// Moves the pointer to a screen position without waiting for the program,
// for a place none of its windows covers yet.
bool place(juce::Point<int> screen);
// Moves the pointer to a screen position.
bool moveTo(juce::Point<int> screen, int timeoutMs = 3000);
// Moves the pointer to a screen point of the target (its centre by default)
// and waits until the target, or a child of it, is the component under the
// pointer (a component that has just been shown reaches that state only on
// the toolkit's next pass).
bool moveOver(juce::Component& target, juce::Point<int> screen, int timeoutMs = 3000);
bool moveOver(juce::Component& target, int timeoutMs = 3000);
// Presses or releases the left button where the pointer is.
bool press(int timeoutMs = 3000);
bool release(int timeoutMs = 3000);
// Presses or releases a button (1 left, 2 middle, 3 right) where the pointer is.
bool pressButton(int button, int timeoutMs = 3000);
bool releaseButton(int button, int timeoutMs = 3000);
// Presses and releases the right button where the pointer is.
bool rightClick(int timeoutMs = 3000);
// moveOver, press, release.
bool clickOn(juce::Component& target, int timeoutMs = 3000);
} // namespace pointer

// Real key input through the X server (xdotool), to the window that has the
// keyboard focus. Message thread only.
namespace keys
{
// Sends one key, named as xdotool names it ("Down", "alt+Return",
// "XF86AudioPlay"), and waits until this process has taken its key press in;
// false when the tool failed or the key did not arrive within the time-out
// (ms).
bool press(const juce::String& key, int timeoutMs = 3000);
// Brings the window to the front with the keyboard focus and waits until it
// has it.
bool focus(juce::Component& window, int timeoutMs = 3000);
} // namespace keys

// The custom items (juce::PopupMenu::CustomComponent) of the pop-up menu
// that is open, in their order; none when no pop-up menu is open. Message
// thread only.
std::vector<juce::Component*> openPopupMenuCustomItems();

// The folder where a test keeps its screenshots, made when missing: `base`,
// or, on a window-managed test desktop, the folder of the desktop's name in
// it ("openbox", "mutter"...), so that the desktops' runs side by side never
// write, or read back, each other's pictures.
juce::File screenshotFolder(const char* base);

// Absolute path of a clip generated at build time ("pattern.mkv", "tone.mkv",
// "white.mkv", "audio.mp3", "twoaudio.mkv", "tracks.mkv", "titled.mkv" with a title tag).
std::string clipPath(const std::string& name);

// The file's bytes as they stand ("" when it cannot be read).
std::string fileBytes(const juce::File& file);

// The names of what the folder holds, hidden ones too, sorted, but the ones
// given.
juce::StringArray namesIn(const juce::File& folder, const juce::StringArray& except = {});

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

// An empty file, or a folder, whose name is raw bytes (say Latin-1 from an
// old disk), removed with all it holds when the object goes. Declare it after the folder that
// holds it: JUCE's own removal of that folder would overrun the heap on it.
class RawNamedEntry
{
public:
    RawNamedEntry(const juce::File& folder, const std::string& name, bool isFolder);
    ~RawNamedEntry();
    const std::string& path() const { return m_path; }
    RawNamedEntry(const RawNamedEntry&) = delete;
    RawNamedEntry& operator=(const RawNamedEntry&) = delete;

private:
    std::string m_path;
};
} // namespace moravio::test
