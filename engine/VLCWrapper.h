#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct libvlc_media_player_t;
struct libvlc_media_list_t;
struct libvlc_media_list_player_t;
struct libvlc_event_manager_t;

class EventCallBack;
class InputCallBack;
class MouseInputCallBack;
class DisplayCallback;
class AudioCallback;

// The program's one door to the media engine: one media player driven by a
// media list player over the wrapper's own playlist, plus the callbacks by
// which the engine reports back. Every wrapper shares the process-wide
// engine instance.
//
// Threads: every operation is called on the message thread (the thumbnailer
// calls its own wrapper from the message thread too). The wrapper adds no
// lock; callbacks arrive on engine threads and must not touch components.
// No wrapper call may be made from inside an engine callback.
class VLCWrapper
{
public:
    VLCWrapper();
    ~VLCWrapper();
    VLCWrapper(const VLCWrapper&) = delete;
    VLCWrapper& operator=(const VLCWrapper&) = delete;

    // Output selection.
    // nativeWindow: an X11 window id on Linux, an HWND on Windows.
    void SetOutputWindow(void* nativeWindow);
    // Null leaves an earlier registration in force.
    void SetDisplayCallback(DisplayCallback* cb);
    // Frames are delivered as 24-bit RGB (R, G, B in memory); pitch in bytes.
    void SetBufferFormat(int width, int height, int pitch);
    // Null leaves an earlier registration in force.
    void SetAudioCallback(AudioCallback* cb);
    // The engine's version text.
    std::string getInfo() const;

    // Callback registration; each setter first removes the previous one.
    // Callback objects are not owned and must outlive their registration.
    void SetEventCallBack(EventCallBack* cb);
    // Concerns every player of the process (the context-menu and
    // full-screen-control variables live on the engine object).
    void SetInputCallBack(InputCallBack* cb);
    // Attaches to the current video output; false (and nothing changed) when
    // there is none. A registration does not carry over to a later output.
    bool setMouseInputCallBack(MouseInputCallBack* cb);

    // Transport, on the list player.
    void play();
    void Pause(); // toggles
    void Stop();
    bool isPlaying() const;
    bool isPaused() const;
    bool isStopping() const;
    // True once the media has played to its end (the "ended" state), not
    // after Stop() and not before anything has played.
    bool isStopped() const;
    int64_t GetLength() const; // ms, as the engine reports it (-1 or 0 if unknown)
    int64_t GetTime() const;   // ms
    void SetTime(int64_t ms);

    // Playlist. Indices are 0-based; -1 means none.
    // Appends a local file (which need not exist) and returns its index.
    int addPlayListItem(const std::string& path);
    void removePlaylistItem(int index);
    void clearPlayList();
    void playPlayListItem(int index);
    // Name of the media the player holds, "" when it holds none.
    std::string getCurrentPlayListItem() const;
    int getCurrentPlayListItemIndex() const;
    // Names of every item. Items the engine expanded into sub-items (playlist
    // files) are replaced by those sub-items in the playlist itself, so the
    // indices of the names match playable items.
    std::vector<std::string> getCurrentPlayList();
    bool isSeekable() const;

    // The engine handles, for the engine-level helpers (not owned by callers).
    libvlc_media_player_t* player() const { return m_player.get(); }

private:
    struct PlayerDeleter
    {
        void operator()(libvlc_media_player_t* p) const;
    };
    struct ListDeleter
    {
        void operator()(libvlc_media_list_t* p) const;
    };
    struct ListPlayerDeleter
    {
        void operator()(libvlc_media_list_player_t* p) const;
    };

    int listPlayerState() const;
    void attachEvents(EventCallBack* cb, bool attach);

    std::unique_ptr<libvlc_media_player_t, PlayerDeleter> m_player;
    libvlc_event_manager_t* m_eventManager = nullptr; // not owned
    std::unique_ptr<libvlc_media_list_t, ListDeleter> m_list;
    std::unique_ptr<libvlc_media_list_player_t, ListPlayerDeleter> m_listPlayer;
    bool m_videoAdjust = false;
    EventCallBack* m_eventCallBack = nullptr;           // not owned
    InputCallBack* m_inputCallBack = nullptr;           // not owned
    MouseInputCallBack* m_mouseInputCallBack = nullptr; // not owned
};
