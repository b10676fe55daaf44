#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class VLCWrapper;
class WatchedRecords;
class EventCallBack;
class MouseInputCallBack;
class PlaybackView;

// The player's playback: transport, seeks, the start of each playlist item
// at its resume position, the resume records, the settings applied to every
// item, and the engine's state notifications turned into what the window
// shows (through a PlaybackView).
//
// Every item starts through one path, whether it was chosen (a file opened,
// a playlist entry, a replay) or the playlist moved on to it by itself: the
// first start notification of an item attaches the pointer callbacks to its
// video output anew and applies the stored volume, crop and audio output.
// A resume from pause is no new start and keeps what the user changed.
//
// Ownership: the engine, the two property sets, the view and the callback
// objects are not owned and must outlive this object.
// Threads: the message thread, but for the engine* notifications, which run
// on engine threads: they only record atomics and post the rest; and for
// isMediaShowing and isEnginePaused, which any thread may ask. Posted work
// runs through the post function given, which must drop it once this
// object is gone (the window's queue is closed before).
class PlaybackController
{
public:
    using Post = std::function<void(std::function<void()>)>;
    // Whether a location holds entries to expand (a playlist file); folders
    // always do.
    using ListTest = std::function<bool(const std::string& location)>;

    // events: the callback registered with the engine (registered again at
    // each chosen start); pointer: the one attached to each item's output.
    PlaybackController(VLCWrapper& vlc, juce::PropertySet& settings,
                       juce::PropertySet& resumeRecords, PlaybackView& view, Post post,
                       EventCallBack* events, MouseInputCallBack* pointer, ListTest isList);
    PlaybackController(const PlaybackController&) = delete;
    PlaybackController& operator=(const PlaybackController&) = delete;

    // --- starting media
    // Appends the location (a file, a playlist file or folder as its
    // entries, an address), plays it and seeks to its resume position once
    // the engine can take the seek (never blocking).
    void appendAndPlay(const std::string& location);
    // The first location as appendAndPlay, the others appended; nothing for
    // none.
    void playAsChosen(const std::vector<std::string>& locations);
    // Appends without playing; the index of the first item added, -1 for none.
    int addToPlayList(const std::string& location);
    // Starts a playlist item (nothing for an index that is gone): the stored
    // audio output and crop are chosen before it opens its output.
    void startPlayListItem(int index);
    // The same from where that media was last left, after the resume
    // position of the item playing is stored; an index that is gone plays
    // nothing and restores no position.
    void playListItem(int index);

    // The item step places after or before the current one in the playlist,
    // from where it was last left (as playListItem); nothing when there is
    // none there or nothing is current.
    void playNeighbour(int step);
    // --- transport
    // Resumes a paused item; an ended item plays again from its start.
    void play();
    // Stores the resume position, then toggles the engine's pause.
    void pause();
    // Stores the resume position and stops, after a seek to the end.
    void stop();
    // Pauses a playing item, plays a paused or ended one; nothing otherwise.
    void switchPlayPause();
    // A seek to where the user put the time slider, fraction 0..1 of the
    // length; ignored while the position is being shown (the slider's echo).
    void seekToFraction(double fraction);
    // Seeks the current item to timeMs as soon as the engine takes it; the
    // next relative seek counts from there.
    void forceSetVideoTime(int64_t timeMs);
    // The same with the resume position stored under an item's key (see
    // VLCWrapper::getCurrentPlayListItemKey), for the item with that key;
    // nothing below 1 s.
    void forceSetVideoTime(const std::string& key);

    // --- relative seeks and track cycles (the keys, the desktop's controls)
    // Seeks by deltaMs (ms) from the time played, or from the target of the
    // last relative seek while the engine has not got there yet (it reports
    // the old time until a seek is done: keys pressed in a row add up),
    // kept within the item. A paused engine reports no time: the bar is
    // shown the target. False when nothing plays or it cannot be seeked.
    bool seekBy(int64_t deltaMs);
    // Where the last relative seek went (ms); -1 before any, and after a
    // seek to a time.
    int64_t relativeSeekTarget() const { return m_relativeSeekTargetMs; }
    // The next subtitle track, wrapping, "Disable" included.
    void selectNextSubtitles();
    // The next audio track, wrapping; "Disable" is left out (the mute key
    // turns the sound off).
    void selectNextAudioTrack();

    // --- volume
    // The top of the volume (percent), as the slider panel's.
    static constexpr double maximumVolumePercent = 200.;
    // Changes the volume by percent (points), kept within 0 and the top, and
    // stores it as the volume every item starts at; the new volume (percent).
    double changeVolumeBy(double percent);

    // --- resume records and per-item settings
    // Stores the playing item's position in whole seconds under its key (at
    // most resumeRecordLimit records); nothing unless it is playing.
    void saveCurrentMediaTime();
    // Volume, crop and audio output from the settings.
    void initFromMediaDependantSettings();
    // Where how far each item was watched is noted (not owned; null for
    // nowhere): wherever the resume position is stored, when an item ends,
    // and for an item the playlist moved on from, at its last position.
    void setWatchedRecords(WatchedRecords* watched) { m_watched = watched; }

    // --- engine notifications (engine threads): record and post.
    void engineStarted();
    void enginePaused();
    void engineEnded();
    void engineStopped();
    void engineTimeChanged(int64_t timeMs);
    // Their message-thread counterparts.
    void started();
    void paused();
    void ended();
    // requested: the stop was asked for (the engine also reports one as an
    // item ends, before the playlist moves on).
    void stopNotified(bool requested);
    void stopped();
    void timeChanged(int64_t timeMs);

    // The window is closing: the position is stored, the engine's callbacks
    // removed and the player stopped; nothing reaches the view afterwards.
    void close();

    // --- state
    // Playing or paused.
    bool isActive() const;
    // An item's picture shows: the video window is up and not ended. Any thread.
    bool isMediaShowing() const { return m_videoShown && !m_mediaEnded; }
    // The engine reported a pause last. Any thread.
    bool isEnginePaused() const { return m_enginePaused; }

private:
    // Which playlist item the per-item work was done for.
    struct ItemIdentity
    {
        int index = -1;
        std::string key;
        bool operator!=(const ItemIdentity& other) const
        {
            return index != other.index || key != other.key;
        }
    };

    void post(void (PlaybackController::*work)());
    // The first start notification of an item.
    void beginItem();
    void detachPointer();
    void seekWhenPossible(const std::string& key, int64_t timeMs);
    void applyPendingSeek();
    void applyAudioOutput();
    void applyCrop();
    void replayEndedItem();
    int resumeSecondsFor(const std::string& key) const;
    // Notes the item last seen playing at its last position (as ended when
    // it played to its end) and forgets it.
    void noteWatched(bool ended);

    VLCWrapper& m_vlc;
    juce::PropertySet& m_settings;
    juce::PropertySet& m_resumeRecords;
    PlaybackView& m_view;
    Post m_post;
    EventCallBack* m_events;             // not owned
    MouseInputCallBack* m_pointer;       // not owned
    WatchedRecords* m_watched = nullptr; // not owned
    ListTest m_isList;

    // Message thread.
    bool m_pointerAttached = false; // the pointer callbacks are on the current output
    bool m_sliderUpdating = false;  // the user is seeking with the time slider
    bool m_videoUpdating = false;   // the position is being shown in the slider
    bool m_closed = false;
    bool m_chosenStart = false;          // an item was started here, its start is to come
    ItemIdentity m_begun;                // the item the per-item work was done for
    std::string m_pendingSeekKey;        // the item a pending seek is for
    int64_t m_pendingSeekMs = -1;        // ms, -1 for none
    int64_t m_relativeSeekTargetMs = -1; // ms; where the last relative seek went
    juce::uint32 m_relativeSeekAt = 0;   // ms counter when it was asked
    // The item last seen playing, where and of what length (ms), for the
    // watched records; an empty key for none.
    struct Seen
    {
        std::string key;
        int64_t timeMs = 0;
        int64_t lengthMs = 0;
    } m_seen;
    // Written on the message thread, read anywhere.
    std::atomic<bool> m_videoShown{false};
    std::atomic<bool> m_mediaEnded{false}; // the ended state shows
    // Set by stop(), taken by the stopped notification.
    std::atomic<bool> m_stopRequested{false};
    // Recorded by the engine notifications.
    std::atomic<bool> m_enginePaused{false};
};
