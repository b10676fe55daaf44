#include "VlcMedia.h"

#include <vlc/vlc.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>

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

    static void onParsed(const libvlc_event_t*, void* data)
    {
        auto* self = static_cast<ParseWaiter*>(data);
        std::lock_guard<std::mutex> guard(self->lock);
        self->finished = true;
        self->done.notify_all();
    }
};
} // namespace

void parseMedia(libvlc_media_t* media, int timeoutMs, bool network)
{
    if (media == nullptr || libvlc_media_get_parsed_status(media) != 0)
        return;
    ParseWaiter waiter;
    libvlc_event_manager_t* events = libvlc_media_event_manager(media);
    libvlc_event_attach(events, libvlc_MediaParsedChanged, ParseWaiter::onParsed, &waiter);
    const auto scope = network ? libvlc_media_parse_network : libvlc_media_parse_local;
    if (libvlc_media_parse_with_options(media, scope, timeoutMs) == 0)
    {
        std::unique_lock<std::mutex> guard(waiter.lock);
        // A little beyond the engine's own time-out, which reports as well.
        waiter.done.wait_for(guard, std::chrono::milliseconds(timeoutMs + 1000),
                             [&] { return waiter.finished; });
    }
    libvlc_event_detach(events, libvlc_MediaParsedChanged, ParseWaiter::onParsed, &waiter);
}

std::string mediaName(libvlc_media_t* media)
{
    if (media == nullptr)
        return "???";
    char* title = libvlc_media_get_meta(media, libvlc_meta_Title);
    if (title == nullptr)
        return "???";
    std::string name(title);
    libvlc_free(title);
    return name.empty() ? "???" : name;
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
