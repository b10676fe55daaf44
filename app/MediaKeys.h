#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Media and remote-control keys for the player window on X11.
//
// JUCE 7's X11 back-end turns no media key into a key press: the XF86 audio
// keys (play, pause, stop, next, previous, volume up and down, mute), the
// Menu key, and the Back and Select keys that remotes send are all dropped,
// although JUCE has codes for some of them (its Windows and Android
// back-ends map play/pause to playKey, stop to stopKey, next track to
// fastForwardKey and previous track to rewindKey). This watcher reads those
// keys on an X connection of its own, which receives the window's key
// events alongside JUCE's, and hands each to the window's peer as the JUCE
// key press listed in its table, so that it reaches the focused component
// like any other key. Keys that JUCE does map are left to JUCE. The video
// window, when given, is read as well: it may have the focus (with no
// window manager the focus follows the pointer).
//
// Thread: message thread only; create it once the window is on the desktop,
// destroy it before the window. Does nothing on other window systems, or
// (with one line on standard error) when the X server cannot be reached.
class MediaKeys : private juce::ComponentMovementWatcher
{
public:
    // Key codes for the keys JUCE has none of its own for.
    static const int volumeUpKey;
    static const int volumeDownKey;
    static const int muteKey;
    static const int menuKey;

    explicit MediaKeys(juce::Component& window, juce::Component* videoWindow = nullptr);
    ~MediaKeys() override;

    // The JUCE key code given for an X keysym, 0 for a keysym left to JUCE.
    static int keyCodeForKeysym(unsigned long keysym);

    MediaKeys(const MediaKeys&) = delete;
    MediaKeys& operator=(const MediaKeys&) = delete;

private:
    void componentMovedOrResized(bool, bool) override {}
    void componentPeerChanged() override;
    void componentVisibilityChanged() override {}
    void watchWindow();
    void readEvents();

    juce::Component& m_window;
    juce::Component::SafePointer<juce::Component> m_videoWindow; // on the desktop already
    void* m_display = nullptr;   // our own X connection (Display*), null without one
    unsigned long m_watched = 0; // the X window whose keys are selected
};
