#include "VLCUPNPMediaList.h"

#include "engine/VLCInstancePtr.h"
#include "engine/VlcMedia.h"
#include "upnp/UPNPNames.h"

#include <vlc/vlc.h>

#include <chrono>
#include <deque>
#include <iostream>

namespace
{
using Clock = std::chrono::steady_clock;

// The time left of a listing's allowance, in ms (0 once spent).
class Allowance
{
public:
    explicit Allowance(int ms) : m_end(Clock::now() + std::chrono::milliseconds(ms)) {}
    int remainingMs() const
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(m_end - Clock::now()).count();
        return left > 0 ? (int)left : 0;
    }

private:
    Clock::time_point m_end;
};

// Parses the media for at most the parse time-out and what is left of the
// allowance; not at all once the allowance is spent (a time-out of 0 would
// mean no time-out to the engine).
void boundedParse(libvlc_media_t* media, const Allowance& allowance, bool network)
{
    const int ms = std::min(VLCUPNPMediaList::parseTimeoutMs, allowance.remainingMs());
    if (ms > 0)
        parseMedia(media, ms, network);
}

std::string addressOf(libvlc_media_t* media)
{
    char* mrl = libvlc_media_get_mrl(media);
    if (mrl == nullptr)
        return {};
    std::string address(mrl);
    libvlc_free(mrl);
    return address;
}

// The items of a level, each retained, read under the list's lock; the
// items are parsed after the lock is left, so that the engine can go on
// adding servers meanwhile.
std::vector<VlcMediaRef> itemsOf(libvlc_media_list_t* list)
{
    std::vector<VlcMediaRef> items;
    libvlc_media_list_lock(list);
    const int count = libvlc_media_list_count(list);
    for (int i = 0; i < count; ++i)
        if (libvlc_media_t* item = libvlc_media_list_item_at_index(list, i))
            items.emplace_back(item);
    libvlc_media_list_unlock(list);
    return items;
}

// The listing's entry for an item, or none (empty name) for an item the
// player will not show: a folder not on a media server, or a media item on
// an address the engine must not be handed.
UPNPListEntry entryFor(libvlc_media_t* item, const std::string& title)
{
    UPNPListEntry entry;
    entry.address = addressOf(item);
    entry.isContainer = libvlc_media_get_type(item) == libvlc_media_type_directory;
    const bool allowed = entry.isContainer ? isUPNPContainerAddress(entry.address)
                                           : isPlayableUPNPAddress(entry.address);
    if (!allowed)
        return {};
    // A media item's label ends with its address's extension; a folder's
    // address carries none.
    entry.name = entry.isContainer ? upnpDisplayName(title) : upnpMediaLabel(title, entry.address);
    return entry;
}
} // namespace

void VLCUPNPMediaList::DiscovererReleaser::operator()(libvlc_media_discoverer_t* discoverer) const
{
    // Stopping a discoverer that never started crashes the engine.
    if (libvlc_media_discoverer_is_running(discoverer))
        libvlc_media_discoverer_stop(discoverer);
    libvlc_media_discoverer_release(discoverer);
}

void VLCUPNPMediaList::ListReleaser::operator()(libvlc_media_list_t* list) const
{
    libvlc_media_list_release(list);
}

VLCUPNPMediaList::VLCUPNPMediaList()
{
    init();
}

VLCUPNPMediaList::~VLCUPNPMediaList() = default;

void VLCUPNPMediaList::init()
{
    if (m_list)
        return;
    pVLCInstance_.mayInit();
    if (!pVLCInstance_)
        return;
    m_discoverer.reset(libvlc_media_discoverer_new(pVLCInstance_.get(), "upnp"));
    if (!m_discoverer)
    {
        std::cerr << "Moravio: the engine has no UPnP discovery\n";
        return;
    }
    if (libvlc_media_discoverer_start(m_discoverer.get()) != 0)
    {
        std::cerr << "Moravio: UPnP discovery could not start (no usable network interface?)\n";
        m_discoverer.reset();
        return;
    }
    m_list.reset(libvlc_media_discoverer_media_list(m_discoverer.get()));
    if (!m_list)
        m_discoverer.reset();
}

std::vector<UPNPListEntry> VLCUPNPMediaList::getUPNPList(std::vector<std::string> path)
{
    if (!m_list)
        return {};
    const Allowance allowance(listingTimeoutMs);
    std::deque<std::string> names(path.begin(), path.end());

    libvlc_media_list_retain(m_list.get());
    ListRef level(m_list.get());
    // The browsed folder whose sub-items are the current level.
    VlcMediaRef folder;
    while (level)
    {
        const std::vector<VlcMediaRef> items = itemsOf(level.get());
        if (names.empty())
        {
            std::vector<UPNPListEntry> listing;
            for (const auto& item : items)
            {
                boundedParse(item.get(), allowance, false);
                UPNPListEntry entry = entryFor(item.get(), mediaName(item.get()));
                if (!entry.name.empty())
                    listing.push_back(std::move(entry));
            }
            if (listing.size() < items.size())
                std::cerr << "Moravio: " << items.size() - listing.size()
                          << " media server items on addresses the player does not open are "
                             "not listed\n";
            return listing;
        }
        ListRef next;
        for (const auto& item : items)
        {
            boundedParse(item.get(), allowance, false);
            const UPNPListEntry entry = entryFor(item.get(), mediaName(item.get()));
            if (entry.name != names.front())
                continue;
            if (!entry.isContainer || allowance.remainingMs() == 0)
                return {};
            names.pop_front();
            // The engine fills the sub-items of a fresh media for the
            // folder's address, not of the item it discovered.
            folder.reset(libvlc_media_new_location(pVLCInstance_.get(), entry.address.c_str()));
            if (!folder)
                return {};
            boundedParse(folder.get(), allowance, true);
            next.reset(libvlc_media_subitems(folder.get()));
            break;
        }
        level = std::move(next);
    }
    return {};
}
