#pragma once

#include "MediaParse.h"
#include "PlaylistEntries.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_event_t;

// The program's own playlist, played on one media player: which entry plays,
// what comes next, and the expansion of playlist files and folders into
// their entries.
//
// An entry ends or fails on an engine thread; the handler only reads the
// start it belongs to (an atomic) and posts. On the message thread the
// posted work then picks the next entry and hands it to the player. Lists
// and folders, and every entry that came from one, are parsed (bounded,
// asynchronously, once each) before they play, the entry after the one
// playing while it plays; an entry found to be a list is replaced by its
// entries. An entry naming a list that holds it (directly or further out) is
// left out, a list nested deeper than maxDepth is not opened, and an entry
// that cannot be opened is skipped, each with a line on standard error.
//
// Ownership: the instance and the player are not owned and must outlive
// this object; it holds its media, and is the only one to set the player's
// media.
// Threads: the message thread only, never from inside an engine callback.
// Posted work runs on the message thread through the post function given,
// and does nothing once this object is gone.
class PlaylistPlayer
{
public:
    // Runs a function on the message thread later; callable on any thread.
    using Post = std::function<void(std::function<void()>)>;

    // A list at most this deep is opened (a list the user added is 1 deep).
    static constexpr int maxDepth = 8;
    // Lists expand while the playlist has fewer entries than this.
    static constexpr int maxEntries = 200000;
    // The longest a parse runs (ms).
    static constexpr int parseTimeoutMs = 3000;

    PlaylistPlayer(libvlc_instance_t* instance, libvlc_media_player_t* player);
    ~PlaylistPlayer();
    PlaylistPlayer(const PlaylistPlayer&) = delete;
    PlaylistPlayer& operator=(const PlaylistPlayer&) = delete;

    // Once, before anything plays. Without it, nothing moves on by itself
    // (an entry that ends ends the playlist) and lists go in as they are.
    void setPost(Post post);
    bool canMoveOn() const { return static_cast<bool>(m_post); }
    // Called on the message thread when the playlist has nothing more to
    // play after an entry ended or failed.
    void setListEnded(std::function<void()> ended) { m_listEnded = std::move(ended); }

    // Appends a local path or an address; returns its index. With
    // asEntries (a list or folder) it is parsed from now on and replaced by
    // its entries once the parse is done.
    int add(const std::string& location, bool asEntries);
    void remove(int index); // nothing for an index out of range
    void clear();

    // Plays from the entry at index on (skipping what cannot be played);
    // a list there expands first. Nothing for an index out of range.
    void playAt(int index);
    // The current entry again, from its start; the first when none.
    void restart();
    // The player has been stopped: nothing that was under way moves on.
    void stopped();
    // Stops every parse under way; their lists play as they are if reached.
    void cancelParses();

    int count() const { return m_entries.count(); }
    // The entry playing or about to (or, once the playlist has ended, the
    // last one that played); -1 for none.
    int currentIndex() const { return m_entries.indexOf(m_current); }
    // Null for an index out of range; valid until the playlist changes.
    libvlc_media_t* mediaAt(int index) const;
    // The name of each entry, without parsing any.
    std::vector<std::string> names() const;
    // Whether a start is waiting for a parse.
    bool waitingForParse() const { return m_waitingFor != 0; }
    // Whether the end of the entry playing has been handled and nothing
    // followed it.
    bool isOver() const { return m_over; }

private:
    static void onPlayerEvent(const libvlc_event_t* event, void* self);
    void post(std::function<void()> work);
    // Posted work.
    void entryFinished(unsigned start, bool failed);
    void parsed(std::uint64_t id);

    void startFrom(int index);
    void startEntry(int index);
    void endList();
    void parse(PlaylistEntry& entry);
    // Parses the first entry after index that is not known to be unplayable.
    void prefetchAfter(int index);
    // Replaces the list at index by its items (those that may be played);
    // without any, the list is marked unplayable.
    void expand(int index, std::vector<VlcMediaRef> items);
    void reportSkipped(libvlc_media_t* media, const char* why);

    libvlc_instance_t* m_instance;   // not owned
    libvlc_media_player_t* m_player; // not owned
    Post m_post;                     // set once, then read on engine threads too
    bool m_attached = false;         // the player's end and error events reach onPlayerEvent
    std::function<void()> m_listEnded;
    PlaylistEntries m_entries;
    std::map<std::uint64_t, std::unique_ptr<MediaParse>> m_parses; // by entry id
    std::uint64_t m_current = 0;                                   // id, 0 for none
    std::uint64_t m_lastPlayed = 0; // id of the last entry that played to its end since playAt
    std::uint64_t m_waitingFor = 0; // id of the entry that starts once parsed
    bool m_over = false;
    int m_skipsReported = 0; // since playAt: lines written for skipped entries
    // Counts the player's starts: written on the message thread, read by the
    // engine's handler, so that a posted end of an earlier start is ignored.
    std::atomic<unsigned> m_start{0};
    // Posted work holds it weakly and runs only while it lives.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
