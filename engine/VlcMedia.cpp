/*
 * Reads engine media objects and derives names, addresses and resume keys from them. parseMedia
 * turns the engine's asynchronous parse into a blocking call: the engine's thread signals a
 * ParseWaiter on the caller's stack, and the caller sleeps until then or until a time limit. The
 * address functions work on plain strings, and mediaKey combines them with the media's title as
 * the last resort.
 */
#include "VlcMedia.h"

#include "EngineStrings.h"
#include "VlcCore.h"

#include <vlc_url.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

void VlcMediaReleaser::operator()(libvlc_media_t* media) const
{
    libvlc_media_release(media);
}

namespace
{
// Waits for the engine's parsed notification of one media.
struct ParseWaiter
{
    std::mutex lock;
    std::condition_variable done;
    bool finished = false; // guarded by lock

    // Runs on an engine thread. It notifies with the lock still held, so the waiting thread cannot
    // go on and destroy the waiter before notify_all has returned.
    static void onParsed(const libvlc_event_t*, void* data)
    {
        auto* self = static_cast<ParseWaiter*>(data);
        std::lock_guard<std::mutex> guard(self->lock);
        self->finished = true;
        self->done.notify_all();
    }
};
} // namespace

bool parseFinished(libvlc_media_t* media)
{
    return media != nullptr && libvlc_media_get_parsed_status(media) != 0;
}

void parseMedia(libvlc_media_t* media, int timeoutMs, bool network)
{
    // A parse that failed or timed out counts as finished too, so calling again does not retry it,
    // even with network set.
    if (media == nullptr || parseFinished(media))
        return;
    ParseWaiter waiter;
    libvlc_event_manager_t* events = libvlc_media_event_manager(media);
    // Attached before the parse is requested; otherwise a quick parse could end unnoticed and the
    // wait would run to its limit.
    libvlc_event_attach(events, libvlc_MediaParsedChanged, ParseWaiter::onParsed, &waiter);
    const auto scope = network ? libvlc_media_parse_network : libvlc_media_parse_local;
    // A nonzero result means that the request was refused and no notification is due, so there is
    // nothing to wait for.
    if (libvlc_media_parse_with_options(media, scope, timeoutMs) == 0)
    {
        // The flag is tested under the lock before sleeping, so a notification that has already
        // come ends the wait at once. With the default 5000 ms the wait gives up after 6000.
        std::unique_lock<std::mutex> guard(waiter.lock);
        // A little beyond the engine's own time-out, which reports as well.
        waiter.done.wait_for(guard, std::chrono::milliseconds(timeoutMs + 1000),
                             [&] { return waiter.finished; });
    }
    // Needed on each path, timed out or refused included, because the engine holds a pointer to a
    // local variable. The waiter's lock is already released here, so a late onParsed can still
    // finish.
    libvlc_event_detach(events, libvlc_MediaParsedChanged, ParseWaiter::onParsed, &waiter);
}

std::vector<VlcMediaRef> subItemsOf(libvlc_media_t* media)
{
    std::vector<VlcMediaRef> entries;
    libvlc_media_list_t* subItems = media != nullptr ? libvlc_media_subitems(media) : nullptr;
    if (subItems == nullptr)
        return entries;
    // The count and the indexes agree only while the list is locked. Each item comes with its own
    // reference, which the VlcMediaRef takes over, so the entries outlive the list released below.
    libvlc_media_list_lock(subItems);
    const int count = libvlc_media_list_count(subItems);
    for (int i = 0; i < count; ++i)
        entries.emplace_back(libvlc_media_list_item_at_index(subItems, i));
    libvlc_media_list_unlock(subItems);
    libvlc_media_list_release(subItems);
    return entries;
}

std::string mediaName(libvlc_media_t* media)
{
    if (media == nullptr)
        return "???";
    const std::string name = takeEngineString(libvlc_media_get_meta(media, libvlc_meta_Title));
    return name.empty() ? "???" : name;
}

bool isFolderMedia(libvlc_media_t* media)
{
    return media != nullptr && libvlc_media_get_type(media) == libvlc_media_type_directory;
}

std::string addressScheme(const std::string& address)
{
    const size_t end = address.find("://");
    if (end == std::string::npos || end < 2 || !std::isalpha((unsigned char)address[0]))
        return {};
    std::string scheme = address.substr(0, end);
    for (char& c : scheme)
    {
        if (!std::isalnum((unsigned char)c) && c != '+' && c != '-' && c != '.')
            return {};
        c = (char)std::tolower((unsigned char)c);
    }
    return scheme;
}

bool isNetworkStreamAddress(const std::string& address)
{
    static const std::set<std::string> networkSchemes = {"http", "https", "rtsp", "rtp",
                                                         "udp",  "mms",   "mmsh", "ftp"};
    return networkSchemes.count(addressScheme(address)) > 0;
}

namespace
{
// What follows the last '/' of a path or address.
std::string lastSegment(const std::string& text)
{
    const auto slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}
} // namespace

std::string mediaAddress(libvlc_media_t* media)
{
    return media != nullptr ? takeEngineString(libvlc_media_get_mrl(media)) : std::string();
}

std::string localPathOf(const std::string& address)
{
    return takeEngineString(vlc_uri2path(address.c_str()));
}

std::string mediaKey(const std::string& location, const std::string& title)
{
    const std::string localPath = localPathOf(location);
    if (!localPath.empty())
        return lastSegment(localPath);
    // The path of the address, without its query or fragment.
    std::string path = location.substr(0, location.find_first_of("?#"));
    const auto scheme = path.find("://");
    if (scheme != std::string::npos)
    {
        const auto pathStart = path.find('/', scheme + 3);
        path = pathStart == std::string::npos ? std::string() : path.substr(pathStart);
    }
    std::string segment = lastSegment(path);
    if (!segment.empty())
    {
        // Decoded only after the split, so an escaped slash ("%2F") does not count as a separator.
        // If decoding yields nothing, the raw segment stays.
        std::string decoded = takeEngineString(vlc_uri_decode_duplicate(segment.c_str()));
        if (!decoded.empty())
            segment = decoded;
    }
    return segment.empty() ? title : segment;
}

std::string mediaKey(libvlc_media_t* media)
{
    if (media == nullptr)
        return {};
    return mediaKey(mediaAddress(media), mediaName(media));
}
