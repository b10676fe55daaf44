#pragma once

#include "AudioOutputs.h"
#include "EngineOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct libvlc_media_player_t;
struct libvlc_media_t;
struct libvlc_event_manager_t;
struct vout_thread_t;

class EventCallBack;
class InputCallBack;
class MouseInputCallBack;
class DisplayCallback;
class AudioCallback;
class PlaylistPlayer;

// The program's one door to the media engine: one media player, the
// program's own playlist played on it (PlaylistPlayer), plus the callbacks
// by which the engine reports back. Every wrapper shares the process-wide
// engine instance.
//
// Threads: the player window's wrapper is called on the message thread only;
// the thumbnailer drives its own from its background thread. One thread at a
// time: the wrapper adds no lock. Callbacks arrive on engine threads, with
// engine locks held: they may only record atomics and post work, and must
// never call back into the wrapper, which debug builds assert in the
// operations that change or parse something.
class VLCWrapper
{
public:
    // The engine's audio channel modes (any int converts safely).
    enum AudioChannel : int
    {
        AudioChannelNone = 0, // also reported for an engine error or an unknown mode
        AudioChannelStereo = 1,
        AudioChannelReverseStereo = 2,
        AudioChannelLeft = 3,
        AudioChannelRight = 4,
        AudioChannelDolby = 5
    };
    // (engine track id, engine name) in the engine's order; the id is what
    // the matching setter takes (-1 is the engine's "Disable" entry).
    using TrackList = std::vector<std::pair<int, std::string>>;
    // (value, display text) in the engine's order.
    using IntChoiceList = EngineOptions::IntChoices;
    // (option label, [(value, display text)]) in the engine's order.
    using StringChoiceList = EngineOptions::StringChoices;

    // The engine's state, one name each.
    enum class State
    {
        Idle,      // nothing played yet
        Opening,   // an item is starting
        Buffering, // an item is filling its buffers
        Playing,
        Paused,
        Stopped, // stopped by Stop()
        Ended    // the playlist has played to its end (an item that cannot be
                 // played is skipped, so a playlist of such items ends too)
    };

    VLCWrapper();
    // Unregisters every callback and stops the player first, so that no
    // engine thread calls into a callback object once this has returned.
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
    // Attaches to the current video output, after removing the callback from
    // the output it was attached to; false (and nothing changed) when there
    // is none. A registration does not carry over to a later output. The
    // output the callbacks were put on is held until they come off it (the
    // next registration, or the wrapper's destruction). Null removes the
    // callback (true when it was attached).
    bool setMouseInputCallBack(MouseInputCallBack* cb);
    // Removes the event, input and mouse callbacks, then stops the player
    // and the playlist's parses. Display and audio callbacks end with the
    // player's outputs: after this returns, no engine thread runs code of
    // any callback object or posts work.
    void detachCallbacksAndStop();

    // The playlist moves on to its next item by itself only once it has a
    // way to run work on the message thread (the player window's queue):
    // the engine reports an item's end on its own threads. Set once, before
    // anything plays. Without it, an item that ends ends the playlist, and
    // playlist files and folders go in as they are.
    using Post = std::function<void(std::function<void()>)>;
    void setPost(Post post);

    // Transport. play() resumes a paused item and restarts a stopped or
    // ended one (the first item when none has played).
    void play();
    void Pause(); // toggles
    void Stop();
    State getState() const;
    bool isPlaying() const; // State::Playing
    bool isPaused() const;  // State::Paused
    // State::Ended: the playlist has played to its end; not after Stop(),
    // not before anything has played, and not while the next item is being
    // started.
    bool isEnded() const;
    int64_t GetLength() const; // ms, as the engine reports it (-1 or 0 if unknown)
    int64_t GetTime() const;   // ms
    // Seeks to the time (ms); a time at or past the known length ends the
    // item.
    void SetTime(int64_t ms);

    // Playlist (see PlaylistPlayer.h): the items in the order they play,
    // every playlist file or folder reached replaced by its entries, at
    // every depth. Indices are 0-based; -1 means none.
    // Appends a local file (which need not exist), or a network address
    // ("http://host/a.mkv", as media servers give), and returns its index.
    // With expandEntries (for playlist files and folders) the item is parsed
    // in the background from now on (at most PlaylistPlayer::parseTimeoutMs)
    // and its entries then take its place, the first at the index returned.
    // An item that yields no entries is skipped when reached.
    int addPlayListItem(const std::string& path, bool expandEntries = false);
    void removePlaylistItem(int index);
    void clearPlayList();
    // Plays the item at index (a playlist file there once its entries are
    // in, the first of them); an item that cannot be played is skipped for
    // the next. Nothing for an index out of range.
    void playPlayListItem(int index);
    // The item after or before the current one; false (nothing changed)
    // when there is none.
    bool next();
    bool previous();
    // Name (title) of the media the player holds, "" when it holds none.
    // Never parses: a playing item's title is known, another's is its file name.
    std::string getCurrentPlayListItem() const;
    // Local path (UTF-8) of the media the player holds; "" when it holds none
    // or the media is not a local file.
    std::string getCurrentMediaPath() const;
    // The key under which the current item's resume position is kept, ""
    // when the player holds none: see mediaKey (VlcMedia.h).
    std::string getCurrentPlayListItemKey() const;
    // The same key for the item at a playlist index, "" when there is none.
    std::string getPlayListItemKey(int index) const;
    // The item playing, starting, or (once the playlist has ended) the last
    // one that played; -1 for none.
    int getCurrentPlayListItemIndex() const;
    // The item "Now playing" marks: the same as getCurrentPlayListItemIndex.
    int getPlayingPlayListItemIndex() const;
    // Names of every item, without parsing any (an item not played yet is
    // named by its file name, an entry of a playlist file as the file names
    // it); the indices are those of the items.
    std::vector<std::string> getCurrentPlayList();
    bool isSeekable() const;

    // Audio. Volume in percent (100 = normal), handed to the engine truncated
    // to an integer. Without an audio output (after Stop(), for instance) the
    // engine cannot be asked: the volume last set is returned (100 before
    // any). The engine applies a new volume or mute state a moment later
    // (a sound server confirms it, an output that is still opening takes it
    // once open): until the engine reports the value set, the getters
    // report that value, then the engine's again (which a sound server may
    // change on its own).
    void Mute(bool on);
    bool GetMute() const;
    double getVolume() const;
    void setVolume(double percent);
    // AudioChannelNone when the engine reports an error or another mode.
    AudioChannel getAudioChannel() const;
    // Modes outside 1 to 5 do nothing.
    void setAudioChannel(AudioChannel channel);
    void setAudioDelay(int64_t microseconds);
    int64_t getAudioDelay() const; // microseconds, 0 without media
    void setAudioTrack(int id);
    int getAudioTrack() const; // -1 without media or audio
    TrackList getAudioTrackList() const;
    // Chooses the output module (an unknown or empty name changes nothing)
    // and the device of that module ("" for the module's own choice). While
    // an item plays, a device of the output it plays on is chosen on that
    // output at once, and another module or device is applied when the next
    // item starts (the engine cannot move a playing item to another module;
    // choosing one there would leave the controls acting on an idle output).
    void setAudioOutputDevice(const std::string& output, const std::string& device);
    AudioOutputList getAudioOutputList() const;

    // Video. Scale and rate in percent (100 = normal size, normal speed).
    void setScale(double percent);
    double getScale() const; // 0 when the video is fitted to the window
    void setRate(double percent);
    double getRate() const;
    // A ratio such as "16:9"; null or "" restores the media's own ratio.
    void setAspect(const char* ratio);
    std::string getAspect() const; // "" when the media's own ratio is used
    void setVideoTrack(int id);
    int getVideoTrack() const; // -1 without media or video
    TrackList getVideoTrackList() const;
    // Switches the picture adjustment filter of the current video output;
    // getVideoAdjust() returns the value last given, whatever the engine did.
    void setVideoAdjust(bool on);
    bool getVideoAdjust() const;
    // Contrast, brightness, saturation and gamma: 0 to 2, 1 is neutral.
    void setVideoContrast(double value);
    double getVideoContrast() const;
    void setVideoBrightness(double value);
    double getVideoBrightness() const;
    // Hue in whole degrees (the value is truncated), 0 is neutral.
    void setVideoHue(double value);
    double getVideoHue() const;
    void setVideoSaturation(double value);
    double getVideoSaturation() const;
    void setVideoGamma(double value);
    double getVideoGamma() const;

    // Subtitles. Loads a subtitle file (a local path in UTF-8) into the
    // current media and shows it; false when there is no media or no path.
    // The engine opens the file later; a file it cannot read adds no track.
    bool loadSubtitle(const char* path);
    int getSubtitlesCount() const;
    int getCurrentSubtitleIndex() const; // track id, -1 when none is shown
    void setSubtitleIndex(int id);       // -1 hides subtitles
    TrackList getSubtitles() const;
    void setSubtitleDelay(int64_t microseconds);
    int64_t getSubtitleDelay() const; // microseconds, 0 without media

    // Options of the current video output. Without one, setters do nothing
    // and getters return 0, "" or an empty list.
    void setVoutOptionInt(const char* name, int value);
    int getVoutOptionInt(const char* name) const;
    // The crop is kept by the player and applied to every output, also to
    // one that starts later; getCrop() returns the crop kept ("" for none).
    void setCrop(const std::string& geometry);
    std::string getCrop() const;
    // The engine offers no automatic cropping: nothing happens, and
    // isAutoCrop() is always false.
    void setAutoCrop(bool on);
    bool isAutoCrop() const;
    // The crop geometries the output offers ("" first, for no crop).
    std::vector<std::string> getCropList() const;

    // Audio filter options. Makes sure the "equalizer" filter is in the
    // "audio-filter" option (the only filter used; the filter argument is
    // not otherwise used) and sets the filter's option, as engine options
    // (see EngineOptions) and on the current audio output, so the choice is
    // heard at once. An empty value takes the filter out of both instead.
    void setAoutFilterOptionString(const char* option, const std::string& filter,
                                   const std::string& value);
    // The option on the current input's audio output, else its configuration
    // value; "" when unset.
    std::string getAoutFilterOptionString(const char* option) const;

    // Engine configuration options, engine-wide; see EngineOptions for what
    // is read and written ("ffmpeg-hw" drives hardware decoding).
    int getConfigOptionInt(const char* name) const;
    void setConfigOptionInt(const char* name, int value);
    bool getConfigOptionBool(const char* name) const;
    void setConfigOptionBool(const char* name, bool value);
    std::string getConfigOptionString(const char* name) const;
    void setConfigOptionString(const char* name, const std::string& value);
    IntChoiceList getConfigOptionInfoInt(const char* name) const;
    StringChoiceList getConfigOptionInfoString(const char* name) const;

    // The engine handles, for the engine-level helpers (not owned by callers).
    libvlc_media_player_t* player() const { return m_player.get(); }
    // The media of a playlist item, null for none; valid until the playlist
    // changes.
    libvlc_media_t* playListMedia(int index) const;

private:
    struct PlayerDeleter
    {
        void operator()(libvlc_media_player_t* p) const;
    };
    struct OutputReleaser
    {
        void operator()(vout_thread_t* output) const;
    };

    // Debug builds: the caller is not inside an engine callback.
    void assertNotInCallback() const;
    EngineOptions options() const;
    void attachEvents(EventCallBack* cb, bool attach);
    // Takes the mouse callbacks off the output that holds them.
    void detachMouseCallbacks();
    // Sets the module and device chosen, unless the module is the one set.
    void applyChosenOutput();
    // Whether the output in use lists this device.
    bool liveOutputHasDevice(const std::string& device) const;

    std::unique_ptr<libvlc_media_player_t, PlayerDeleter> m_player;
    libvlc_event_manager_t* m_eventManager = nullptr; // not owned
    // Plays on m_player; destroyed before it.
    std::unique_ptr<PlaylistPlayer> m_playlist;
    bool m_videoAdjust = false;
    std::string m_audioOutput; // the module set on the player, "" for the engine's own choice
    std::string m_chosenOutput, m_chosenDevice; // the last choice, applied at the next start
    int m_volume = 100; // percent, the last volume set; getVolume() without an audio output
    // A volume or mute state set that the engine has not reported yet.
    mutable bool m_volumePending = false;
    mutable bool m_mutePending = false;
    bool m_mute = false;                                // the last mute state set
    EventCallBack* m_eventCallBack = nullptr;           // not owned
    InputCallBack* m_inputCallBack = nullptr;           // not owned
    MouseInputCallBack* m_mouseInputCallBack = nullptr; // not owned
    // The output carrying the mouse callbacks, held; null when none does.
    std::unique_ptr<vout_thread_t, OutputReleaser> m_mouseOutput;
};
