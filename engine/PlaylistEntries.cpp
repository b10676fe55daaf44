/*
 * Holds the playlist as a vector of entries with lasting ids, and gives lists an identity so that
 * one holding itself can be found. Ids come from one rising counter, so work that remembers an id
 * either finds its entry or learns that it is gone.
 */
#include "PlaylistEntries.h"

#include <filesystem>
#include <iterator>

bool encloses(const EnclosingList* list, const std::string& identity)
{
    for (; list != nullptr; list = list->outer.get())
        if (list->identity == identity)
            return true;
    return false;
}

std::string listIdentity(libvlc_media_t* media)
{
    const std::string address = mediaAddress(media);
    const std::string path = localPathOf(address);
    if (path.empty())
        return address;
    // With an error_code, a path that does not exist is reported here instead of thrown.
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? path : canonical.string();
}

std::uint64_t PlaylistEntries::append(VlcMediaRef media, PlaylistEntry::Kind kind,
                                      std::shared_ptr<const EnclosingList> within)
{
    PlaylistEntry entry;
    entry.id = ++m_lastId;
    entry.media = std::move(media);
    entry.kind = kind;
    entry.within = std::move(within);
    m_entries.push_back(std::move(entry));
    return m_lastId;
}

int PlaylistEntries::indexOf(std::uint64_t id) const
{
    if (id == 0)
        return -1;
    // Lookups are nearly always of the entry playing or the one after it.
    for (size_t i = m_hint; i < m_entries.size() && i < m_hint + 2; ++i)
        if (m_entries[i].id == id)
            return (int)(m_hint = i);
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].id == id)
            return (int)(m_hint = i);
    return -1;
}

void PlaylistEntries::removeAt(int index)
{
    if (index >= 0 && index < count())
        m_entries.erase(m_entries.begin() + index);
}

void PlaylistEntries::clear()
{
    // The id counter runs on, so an id from before the clear matches no later entry.
    m_entries.clear();
}

void PlaylistEntries::replace(int index, std::vector<PlaylistEntry> entries)
{
    for (PlaylistEntry& entry : entries)
        entry.id = ++m_lastId;
    // Replacing L in A, L, B by x and y gives A, x, y, B: L's id is gone and B moves from index 2
    // to 3.
    m_entries.erase(m_entries.begin() + index);
    m_entries.insert(m_entries.begin() + index, std::make_move_iterator(entries.begin()),
                     std::make_move_iterator(entries.end()));
}
