#pragma once

#include <memory>

struct libvlc_media_player_t;
struct libvlc_event_manager_t;
struct vout_thread_t;

class EventCallBack;
class InputCallBack;
class MouseInputCallBack;
class DisplayCallback;
class AudioCallback;

// Where one media player shows its video and plays its sound, and the
// callbacks by which the engine reports back on it (VLCWrapper's output
// selection and callback registration).
//
// Ownership: the player is not owned (it may be null: then nothing
// happens); callback objects are not owned and must outlive their
// registration. detachAll() must have run before this object goes.
// Threads: as VLCWrapper's: one thread at a time, never from inside an
// engine callback (debug builds assert it where a callback is changed).
// The callbacks themselves run on engine threads.
class PlayerCallbacks
{
public:
    // Lets the engine's video window take the pointer and keys, which
    // raise the input callbacks.
    explicit PlayerCallbacks(libvlc_media_player_t* player);
    ~PlayerCallbacks();
    PlayerCallbacks(const PlayerCallbacks&) = delete;
    PlayerCallbacks& operator=(const PlayerCallbacks&) = delete;

    // nativeWindow: an X11 window id on Linux, an HWND on Windows.
    void setOutputWindow(void* nativeWindow);
    // Null leaves an earlier registration in force.
    void setDisplayCallback(DisplayCallback* cb);
    // Frames are delivered as 24-bit RGB (R, G, B in memory); pitch in bytes.
    void setBufferFormat(int width, int height, int pitch);
    // Null leaves an earlier registration in force.
    void setAudioCallback(AudioCallback* cb);

    // Each setter first removes the previous callback.
    void setEventCallBack(EventCallBack* cb);
    // Concerns every player of the process (the context-menu and
    // full-screen-control variables live on the engine object).
    void setInputCallBack(InputCallBack* cb);
    // Attaches to the current video output, after removing the callback from
    // the output it was attached to; false (and nothing changed) when there
    // is none. A registration does not carry over to a later output. The
    // output the callbacks were put on is held until they come off it (the
    // next registration, or detachAll()). Null removes the callback (true
    // when it was attached).
    bool setMouseInputCallBack(MouseInputCallBack* cb);
    // Removes the event, input and mouse callbacks, under the engine's own
    // locks, which wait for a callback that is running: once this returns,
    // none of them runs. Display and audio callbacks end with the player's
    // outputs (when it stops).
    void detachAll();

    // Tells the event callback, if any, that the playlist has nothing more
    // to play. The caller's thread.
    void reportListEnded();

private:
    struct OutputReleaser
    {
        void operator()(vout_thread_t* output) const;
    };

    void attachEvents(EventCallBack* cb, bool attach);
    // Takes the mouse callbacks off the output that holds them.
    void detachMouseCallbacks();

    libvlc_media_player_t* m_player;                    // not owned
    libvlc_event_manager_t* m_eventManager = nullptr;   // the player's, not owned
    EventCallBack* m_eventCallBack = nullptr;           // not owned
    InputCallBack* m_inputCallBack = nullptr;           // not owned
    MouseInputCallBack* m_mouseInputCallBack = nullptr; // not owned
    // The output carrying the mouse callbacks, held; null when none does.
    std::unique_ptr<vout_thread_t, OutputReleaser> m_mouseOutput;
};
