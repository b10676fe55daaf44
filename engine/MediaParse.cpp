#include "MediaParse.h"

#include <vlc/vlc.h>

#include <utility>

MediaParse::MediaParse(libvlc_media_t* media, int timeoutMs, std::function<void()> onDone)
    : m_media(media), m_onDone(std::move(onDone))
{
    libvlc_event_attach(libvlc_media_event_manager(m_media), libvlc_MediaParsedChanged,
                        &MediaParse::onParsedChanged, this);
    // The engine parses a media once: a second request is refused at once,
    // and what the first found is in the media already.
    if (libvlc_media_parse_with_options(m_media, libvlc_media_parse_local, timeoutMs) != 0)
        finish(libvlc_media_get_parsed_status(m_media) == libvlc_media_parsed_status_done
                   ? Outcome::Done
                   : Outcome::Other);
}

MediaParse::~MediaParse()
{
    if (m_outcome.load() == Outcome::Running)
        libvlc_media_parse_stop(m_media);
    // Detaching takes the event manager's lock, which a notification being
    // sent holds: none runs once this returns.
    libvlc_event_detach(libvlc_media_event_manager(m_media), libvlc_MediaParsedChanged,
                        &MediaParse::onParsedChanged, this);
}

void MediaParse::onParsedChanged(const libvlc_event_t* event, void* self)
{
    switch (event->u.media_parsed_changed.new_status)
    {
    case libvlc_media_parsed_status_done:
        static_cast<MediaParse*>(self)->finish(Outcome::Done);
        break;
    case libvlc_media_parsed_status_failed:
        static_cast<MediaParse*>(self)->finish(Outcome::Failed);
        break;
    default:
        static_cast<MediaParse*>(self)->finish(Outcome::Other);
        break;
    }
}

void MediaParse::finish(Outcome outcome)
{
    if (m_reported.exchange(true))
        return;
    m_outcome.store(outcome);
    if (m_onDone)
        m_onDone();
}
