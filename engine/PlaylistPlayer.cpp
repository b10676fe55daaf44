/*
 * Moves through a playlist on one libvlc player. A start walks from an index past unplayable
 * entries to one that begins at once or after its parse, and a playing entry sets off the parse of
 * its successor. Ends and parse results arrive on engine threads and are posted to the message
 * thread, where entryFinished and parsed decide what follows and lead back into startFrom.
 * Outdated work is recognised by the start count for ends and by the entry id for parses. Without
 * setPost no end is followed and no list is parsed.
 */
#include "PlaylistPlayer.h"

#include <vlc/vlc.h>

#include <iostream>

namespace
{
// The player events that end an entry.
const libvlc_event_type_t endEvents[] = {libvlc_MediaPlayerEndReached,
                                         libvlc_MediaPlayerEncounteredError};
// Lines written for skipped entries after each playAt, before falling silent.
constexpr int maxSkipsReported = 10;
} // namespace

PlaylistPlayer::PlaylistPlayer(libvlc_instance_t* instance, libvlc_media_player_t* player)
    : m_instance(instance), m_player(player)
{
}

PlaylistPlayer::~PlaylistPlayer()
{
    cancelParses();
    if (m_attached)
        for (auto type : endEvents)
            libvlc_event_detach(libvlc_media_player_event_manager(m_player), type,
                                &PlaylistPlayer::onPlayerEvent, this);
}

void PlaylistPlayer::setPost(Post post)
{
    if (m_post || !post || m_player == nullptr)
        return;
    // Stored before the handlers are attached, since an engine thread may read it as soon as they
    // are.
    m_post = std::move(post);
    for (auto type : endEvents)
        libvlc_event_attach(libvlc_media_player_event_manager(m_player), type,
                            &PlaylistPlayer::onPlayerEvent, this);
    m_attached = true;
}

void PlaylistPlayer::onPlayerEvent(const libvlc_event_t* event, void* data)
{
    // Engine thread, with the player's event lock held: record and post.
    auto* self = static_cast<PlaylistPlayer*>(data);
    // Read here and not in the posted work, so that the end carries the count of its own start: if
    // a new start raises it from 3 to 4 before the work runs, the 3 no longer matches.
    const unsigned start = self->m_start.load();
    const bool failed = event->type == libvlc_MediaPlayerEncounteredError;
    self->post([self, start, failed] { self->entryFinished(start, failed); });
}

void PlaylistPlayer::post(std::function<void()> work)
{
    // The check and the work run together on the message thread, where this object is also
    // destroyed, so it cannot go away between the two.
    std::weak_ptr<int> alive = m_alive;
    m_post(
        [alive, work]
        {
            if (!alive.expired())
                work();
        });
}

int PlaylistPlayer::add(const std::string& location, bool asEntries)
{
    if (m_instance == nullptr)
        return -1;
    VlcMediaRef media(!addressScheme(location).empty()
                          ? libvlc_media_new_location(m_instance, location.c_str())
                          : libvlc_media_new_path(m_instance, location.c_str()));
    if (!media)
        return -1;
    // Without a post function no parse result could come back, so a list goes in as plain media.
    const bool parsed = asEntries && canMoveOn();
    const auto kind = parsed ? PlaylistEntry::Kind::Unparsed : PlaylistEntry::Kind::Media;
    const std::uint64_t id = m_entries.append(std::move(media), kind, nullptr);
    const int index = m_entries.count() - 1;
    if (parsed)
        parse(m_entries.at(index));
    (void)id;
    return index;
}

void PlaylistPlayer::remove(int index)
{
    if (index < 0 || index >= m_entries.count())
        return;
    const std::uint64_t id = m_entries.at(index).id;
    // A result already posted for this entry then finds no parse and is dropped. If the entry is
    // playing, m_current keeps its id, and entryFinished ends the playlist once that id has no
    // index.
    m_parses.erase(id);
    if (m_waitingFor == id)
        m_waitingFor = 0;
    m_entries.removeAt(index);
}

void PlaylistPlayer::clear()
{
    cancelParses();
    m_entries.clear();
    m_current = m_lastPlayed = 0;
}

void PlaylistPlayer::playAt(int index)
{
    if (index < 0 || index >= m_entries.count())
        return;
    m_waitingFor = 0;
    // Forgotten, so that endList does not fall back to an entry played before this call.
    m_lastPlayed = 0;
    m_skipsReported = 0;
    startFrom(index);
}

void PlaylistPlayer::restart()
{
    const int index = currentIndex();
    playAt(index < 0 ? 0 : index);
}

void PlaylistPlayer::stopped()
{
    m_waitingFor = 0;
    m_start.fetch_add(1); // an end posted before the stop is not followed
}

void PlaylistPlayer::cancelParses()
{
    m_parses.clear();
    m_waitingFor = 0;
}

libvlc_media_t* PlaylistPlayer::mediaAt(int index) const
{
    return index >= 0 && index < m_entries.count() ? m_entries.at(index).media.get() : nullptr;
}

std::vector<std::string> PlaylistPlayer::names() const
{
    std::vector<std::string> names;
    names.reserve((size_t)m_entries.count());
    for (int i = 0; i < m_entries.count(); ++i)
        names.push_back(mediaName(m_entries.at(i).media.get()));
    return names;
}

void PlaylistPlayer::startFrom(int index)
{
    m_over = false;
    for (int i = index; i >= 0 && i < m_entries.count(); ++i)
    {
        PlaylistEntry& entry = m_entries.at(i);
        if (entry.kind == PlaylistEntry::Kind::Unplayable)
            continue;
        // Set before the parse, so currentIndex() names this entry while its start waits.
        m_current = entry.id;
        if (entry.kind == PlaylistEntry::Kind::Unparsed)
        {
            m_waitingFor = entry.id;
            // Does nothing when a prefetch is already parsing the entry; that parse then starts it
            // through m_waitingFor.
            parse(entry);
            return;
        }
        startEntry(i);
        return;
    }
    endList();
}

void PlaylistPlayer::startEntry(int index)
{
    // Setting the media ends the input before (and waits for its thread):
    // no end of it is reported past this point, and the count tells the
    // ends posted before from the ends of this start.
    libvlc_media_player_set_media(m_player, m_entries.at(index).media.get());
    m_start.fetch_add(1);
    libvlc_media_player_play(m_player);
    prefetchAfter(index);
}

void PlaylistPlayer::endList()
{
    m_waitingFor = 0;
    m_over = true;
    // A last entry that failed to parse or play has already become m_current; going back to the
    // one that played lets restart() repeat it.
    if (m_entries.indexOf(m_lastPlayed) >= 0)
        m_current = m_lastPlayed;
    if (m_listEnded)
        m_listEnded();
}

void PlaylistPlayer::entryFinished(unsigned start, bool failed)
{
    if (start != m_start.load())
        return; // the end of a start that another start or a stop has replaced
    const int index = currentIndex();
    if (index < 0)
    {
        endList(); // the entry was removed while it played
        return;
    }
    PlaylistEntry& entry = m_entries.at(index);
    if (failed)
    {
        reportSkipped(entry.media.get(), "cannot be played");
        entry.kind = PlaylistEntry::Kind::Unplayable;
        startFrom(index + 1);
        return;
    }
    m_lastPlayed = entry.id;
    // A list that went in as it is: the engine has read its entries while
    // playing it, and they take its place.
    std::vector<VlcMediaRef> items = subItemsOf(entry.media.get());
    if (items.empty())
    {
        startFrom(index + 1);
        return;
    }
    // The first item then stands at index and is started there. If no item was usable, the list is
    // marked unplayable and startFrom passes over it.
    expand(index, std::move(items));
    startFrom(index);
}

void PlaylistPlayer::parse(PlaylistEntry& entry)
{
    if (m_parses.count(entry.id) > 0 || !canMoveOn())
        return;
    // The callback keeps the id, because the entry's index and address can change before the
    // result arrives.
    const std::uint64_t id = entry.id;
    // Preparser thread: post only.
    m_parses[id] = std::make_unique<MediaParse>(entry.media.get(), parseTimeoutMs,
                                                [this, id] { post([this, id] { parsed(id); }); });
}

void PlaylistPlayer::parsed(std::uint64_t id)
{
    const auto found = m_parses.find(id);
    if (found == m_parses.end())
        return; // cancelled, or the entry is gone
    const MediaParse::Outcome outcome = found->second->outcome();
    // Erased only after the outcome is read, as this destroys the parse.
    m_parses.erase(found);
    const int index = m_entries.indexOf(id);
    if (index < 0)
        return;
    PlaylistEntry& entry = m_entries.at(index);
    std::vector<VlcMediaRef> items = subItemsOf(entry.media.get());
    if (!items.empty())
    {
        expand(index, std::move(items));
    }
    else if (outcome == MediaParse::Outcome::Failed)
    {
        reportSkipped(entry.media.get(), "cannot be opened");
        entry.kind = PlaylistEntry::Kind::Unplayable;
    }
    else
    {
        entry.kind = PlaylistEntry::Kind::Media;
    }
    if (m_waitingFor == id)
    {
        m_waitingFor = 0;
        // One call fits each result: an expanded list has its first item at index, which waits for
        // its own parse in turn; an unplayable entry is passed over; plain media starts.
        startFrom(index);
    }
    else if (currentIndex() >= 0)
    {
        // Looks ahead again: an expanded list now offers its first item for parsing, and a failed
        // entry gives way to the one after it.
        prefetchAfter(currentIndex());
    }
}

void PlaylistPlayer::prefetchAfter(int index)
{
    for (int i = index + 1; i < m_entries.count(); ++i)
    {
        PlaylistEntry& entry = m_entries.at(i);
        if (entry.kind == PlaylistEntry::Kind::Unplayable)
            continue;
        if (entry.kind == PlaylistEntry::Kind::Unparsed)
            parse(entry);
        return;
    }
}

void PlaylistPlayer::expand(int index, std::vector<VlcMediaRef> items)
{
    PlaylistEntry& list = m_entries.at(index);
    auto enclosing = std::make_shared<EnclosingList>();
    enclosing->identity = listIdentity(list.media.get());
    enclosing->outer = list.within;
    enclosing->depth = list.within ? list.within->depth + 1 : 1;
    // A list the user added has depth 1 and each list inside it adds 1, so with maxDepth at 8 the
    // ninth level is refused.
    if (enclosing->depth > maxDepth)
    {
        std::cerr << "Moravio: playlist " << enclosing->identity
                  << " not opened: lists nest more than " << maxDepth << " deep there\n";
        list.kind = PlaylistEntry::Kind::Unplayable;
        return;
    }
    std::vector<PlaylistEntry> entries;
    for (VlcMediaRef& item : items)
    {
        const std::string identity = listIdentity(item.get());
        if (encloses(enclosing.get(), identity))
        {
            std::cerr << "Moravio: playlist " << enclosing->identity << " names " << identity
                      << ", which holds it: entry skipped\n";
            continue;
        }
        // The list itself still counts here, though it is about to be replaced: alone in the
        // playlist it yields at most 199999 entries, since 1 + 199999 reaches the limit.
        if (m_entries.count() + (int)entries.size() >= maxEntries)
        {
            std::cerr << "Moravio: playlist " << enclosing->identity
                      << " cut short: the playlist holds " << maxEntries << " entries\n";
            break;
        }
        PlaylistEntry entry;
        entry.media = std::move(item);
        entry.kind = PlaylistEntry::Kind::Unparsed;
        entry.within = enclosing;
        entries.push_back(std::move(entry));
    }
    if (entries.empty())
    {
        list.kind = PlaylistEntry::Kind::Unplayable;
        return;
    }
    m_entries.replace(index, std::move(entries));
}

void PlaylistPlayer::reportSkipped(libvlc_media_t* media, const char* why)
{
    if (m_skipsReported > maxSkipsReported)
        return;
    // With the limit at 10, calls 1 to 10 each name an entry, call 11 writes the closing line, and
    // later calls return above until playAt resets the count.
    if (++m_skipsReported > maxSkipsReported)
        std::cerr << "Moravio: more playlist entries cannot be played; they are skipped silently\n";
    else
        std::cerr << "Moravio: playlist entry " << listIdentity(media) << " " << why
                  << ": skipped\n";
}
