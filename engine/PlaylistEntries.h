#pragma once

#include "VlcMedia.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A playlist file or folder that entries came from, and the ones around it:
// the chain an entry's own lists form, innermost first. Siblings share it.
struct EnclosingList
{
    std::string identity; // see listIdentity
    std::shared_ptr<const EnclosingList> outer;
    int depth = 1; // 1 for a list the user added
};

// Whether the list or one around it has this identity.
bool encloses(const EnclosingList* list, const std::string& identity);

// What names a media as a file or address, for finding a list that holds
// itself: the canonical path of a local file (links and "../" resolved; the
// path as written when it does not exist), else the address.
std::string listIdentity(libvlc_media_t* media);

struct PlaylistEntry
{
    enum class Kind
    {
        Media,     // plays as it is
        Unparsed,  // a list or folder, or an entry of one: parsed before it plays
        Unplayable // skipped when reached
    };
    std::uint64_t id = 0; // unique in its playlist, never 0
    VlcMediaRef media;
    Kind kind = Kind::Media;
    std::shared_ptr<const EnclosingList> within; // null for an entry the user added
};

// The entries of the program's playlist, in the order they play and are
// listed; an expanded list is replaced by its entries. Entries are found
// again by id, since indices move as lists expand.
// Threads: one thread (the message thread); no engine call but releases.
class PlaylistEntries
{
public:
    // Appends the entry with a new id; returns that id.
    std::uint64_t append(VlcMediaRef media, PlaylistEntry::Kind kind,
                         std::shared_ptr<const EnclosingList> within);
    int count() const { return (int)m_entries.size(); }
    // The entry's index, -1 when it is gone (0 is never an id).
    int indexOf(std::uint64_t id) const;
    // index must be within 0..count()-1.
    PlaylistEntry& at(int index) { return m_entries[(size_t)index]; }
    const PlaylistEntry& at(int index) const { return m_entries[(size_t)index]; }
    // Nothing for an index out of range.
    void removeAt(int index);
    void clear();
    // Puts the entries (given new ids) in place of the one at index.
    void replace(int index, std::vector<PlaylistEntry> entries);

private:
    std::vector<PlaylistEntry> m_entries;
    std::uint64_t m_lastId = 0;
    mutable size_t m_hint = 0; // where the last lookup found its entry
};
