#pragma once

#include "PlayerTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_media_t;

class PlaylistPlayer;

// What one media player plays and where it stands: start, pause, stop and
// seek, over the program's own playlist (PlaylistPlayer), which this owns
// (VLCWrapper's transport and playlist).
//
// Ownership: the instance and the player are not owned and must outlive
// this object (either may be null: then nothing plays and the playlist
// stays empty).
// Threads: as VLCWrapper's: one thread at a time, never from inside an
// engine callback (debug builds assert it in the operations that change or
// parse something).
class PlayerTransport
{
public:
    using State = PlayerTypes::State;
    // Runs a function on the message thread later; callable on any thread.
    using Post = std::function<void(std::function<void()>)>;

    // beforeStart runs before each new start of an item (not a resume), on
    // the caller's thread: the audio output chosen last is set up then.
    PlayerTransport(libvlc_instance_t* instance, libvlc_media_player_t* player,
                    std::function<void()> beforeStart);
    ~PlayerTransport();
    PlayerTransport(const PlayerTransport&) = delete;
    PlayerTransport& operator=(const PlayerTransport&) = delete;

    // The playlist moves on to its next item by itself only once it has a
    // way to run work on the message thread (the player window's queue):
    // the engine reports an item's end on its own threads. Set once, before
    // anything plays. Without it, an item that ends ends the playlist, and
    // playlist files and folders go in as they are.
    void setPost(Post post);
    // Called on the message thread (or the thread that drives the player)
    // when the playlist has nothing more to play after an item ended or was
    // skipped.
    void setListEnded(std::function<void()> ended);

    // Resumes a paused item, and restarts a stopped or ended one (the first
    // item when none has played); nothing while one plays or starts.
    void play();
    void pause(); // toggles
    void stop();
    // Stops every parse of the playlist under way.
    void cancelParses();
    State state() const;
    int64_t length() const; // ms, as the engine reports it (-1 or 0 if unknown)
    int64_t time() const;   // ms
    // Seeks to the time (ms); a time at or past the known length ends the
    // item.
    void seek(int64_t ms);
    bool isSeekable() const;

    // The playlist: the items in the order they play, every playlist file
    // or folder reached replaced by its entries, at every depth. Indices are
    // 0-based; -1 means none.
    // Appends a local file (which need not exist), or a network address
    // ("http://host/a.mkv", as media servers give), and returns its index.
    // With expandEntries (for playlist files and folders) the item is parsed
    // in the background from now on (at most PlaylistPlayer::parseTimeoutMs)
    // and its entries then take its place, the first at the index returned.
    // An item that yields no entries is skipped when reached.
    int add(const std::string& path, bool expandEntries);
    void remove(int index);
    void clear();
    // Plays the item at index (a playlist file there once its entries are
    // in, the first of them); an item that cannot be played is skipped for
    // the next. Nothing for an index out of range.
    void playAt(int index);
    // The item after or before the current one; false (nothing changed)
    // when there is none.
    bool next();
    bool previous();
    // The item playing, starting, or (once the playlist has ended) the last
    // one that played; -1 for none.
    int currentIndex() const;
    // Names of every item, without parsing any (an item not played yet is
    // named by its file name, an entry of a playlist file as the file names
    // it); the indices are those of the items.
    std::vector<std::string> names();
    // The media of a playlist item, null for none; valid until the playlist
    // changes.
    libvlc_media_t* mediaAt(int index) const;
    // The key of an item's resume position (see currentKey), "" for none.
    std::string keyAt(int index) const;

    // The media the player holds. Never parses: a playing item's title is
    // known, another's is its file name. "" when the player holds none.
    std::string currentName() const;
    // Its local path (UTF-8); "" too when it is not a local file.
    std::string currentPath() const;
    // The key under which its resume position is kept (see mediaKey,
    // VlcMedia.h).
    std::string currentKey() const;

private:
    libvlc_media_player_t* m_player; // not owned
    // Plays on m_player; null without a player.
    std::unique_ptr<PlaylistPlayer> m_playlist;
    std::function<void()> m_beforeStart;
};
