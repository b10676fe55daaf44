#include "VLCUPNPMediaList.h"

#include "engine/MediaDiscoverer.h"
#include "engine/VlcMedia.h"
#include "upnp/UPNPNames.h"

#include <algorithm>
#include <chrono>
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

// The listing's entry for an item, or none (empty name) for an item the
// player will not show: a folder not on a media server, or a media item on
// an address the engine must not be handed.
UPNPListEntry entryFor(libvlc_media_t* item, const std::string& title)
{
    UPNPListEntry entry;
    entry.address = mediaAddress(item);
    entry.isContainer = isFolderMedia(item);
    const bool allowed = entry.isContainer ? isUPNPContainerAddress(entry.address)
                                           : isPlayableUPNPAddress(entry.address);
    if (!allowed)
        return {};
    // A media item's label ends with its address's extension; a folder's
    // address carries none.
    entry.name = entry.isContainer ? upnpDisplayName(title) : upnpMediaLabel(title, entry.address);
    return entry;
}

// The entry of an item, which is parsed first (within the allowance).
UPNPListEntry readEntry(libvlc_media_t* item, const Allowance& allowance)
{
    boundedParse(item, allowance, false);
    return entryFor(item, mediaName(item));
}

// The first entry shown as `name` among the items, read in turn until it is
// found; none (an empty entry) when no item is shown so.
UPNPListEntry findEntry(const std::vector<VlcMediaRef>& items, const std::string& name,
                        const Allowance& allowance)
{
    for (const auto& item : items)
    {
        UPNPListEntry entry = readEntry(item.get(), allowance);
        if (entry.name == name)
            return entry;
    }
    return {};
}

// The entries of every item that is shown, in the items' order.
std::vector<UPNPListEntry> listingOf(const std::vector<VlcMediaRef>& items,
                                     const Allowance& allowance)
{
    std::vector<UPNPListEntry> listing;
    for (const auto& item : items)
    {
        UPNPListEntry entry = readEntry(item.get(), allowance);
        if (!entry.name.empty())
            listing.push_back(std::move(entry));
    }
    if (listing.size() < items.size())
        std::cerr << "Moravio: " << items.size() - listing.size()
                  << " media server items on addresses the player does not open are not "
                     "listed\n";
    return listing;
}
} // namespace

VLCUPNPMediaList::VLCUPNPMediaList()
{
    init();
}

VLCUPNPMediaList::~VLCUPNPMediaList() = default;

void VLCUPNPMediaList::init()
{
    if (m_discoverer)
        return;
    auto discoverer = std::make_unique<MediaDiscoverer>("upnp");
    switch (discoverer->status())
    {
    case MediaDiscoverer::Status::Running:
        m_discoverer = std::move(discoverer);
        break;
    case MediaDiscoverer::Status::Unknown:
        std::cerr << "Moravio: the engine has no UPnP discovery\n";
        break;
    case MediaDiscoverer::Status::Failed:
        std::cerr << "Moravio: UPnP discovery could not start (no usable network interface?)\n";
        break;
    }
}

std::vector<UPNPListEntry> VLCUPNPMediaList::getUPNPList(std::vector<std::string> path)
{
    if (!m_discoverer)
        return {};
    const Allowance allowance(listingTimeoutMs);
    // The items are parsed one by one once read: the engine can go on
    // adding servers meanwhile.
    std::vector<VlcMediaRef> items = m_discoverer->items();
    for (const std::string& name : path)
    {
        const UPNPListEntry folder = findEntry(items, name, allowance);
        if (folder.name != name || !folder.isContainer || allowance.remainingMs() == 0)
            return {};
        items = MediaDiscoverer::browse(folder.address,
                                        std::min(parseTimeoutMs, allowance.remainingMs()));
    }
    return listingOf(items, allowance);
}
