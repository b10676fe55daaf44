#include "StillFramePlayer.h"

#include "DisplayCallback.h"
#include "VLCCallbacks.h"
#include "VLCInstancePtr.h"

#include <vlc/vlc.h>

#include <cstdio>

namespace
{
// The input's options for one picture: the audio and subtitles are not
// opened, the first picture is shown paused, and the decoder does as little
// as one picture needs.
const char* const stillFrameOptions[] = {
    ":no-audio",
    ":no-spu",
    ":no-sub-autodetect-file",
    ":start-paused",
    ":input-fast-seek",
    ":avcodec-fast",
    ":avcodec-hurry-up",
    ":avcodec-threads=1",
    ":avcodec-skiploopfilter=4",
};

libvlc_media_player_t* newPlayer()
{
    pVLCInstance_.mayInit();
    return pVLCInstance_ ? libvlc_media_player_new(pVLCInstance_.get()) : nullptr;
}
} // namespace

void StillFramePlayer::PlayerDeleter::operator()(libvlc_media_player_t* p) const
{
    libvlc_media_player_release(p);
}

StillFramePlayer::StillFramePlayer(DisplayCallback& display, int width, int height, int pitch)
    : m_player(newPlayer())
{
    if (m_player == nullptr)
        return;
    libvlc_video_set_callbacks(m_player.get(), vlcLock, vlcUnlock, vlcDisplay, &display);
    libvlc_video_set_format(m_player.get(), "RV24", (unsigned)width, (unsigned)height,
                            (unsigned)pitch);
}

StillFramePlayer::~StillFramePlayer()
{
    stop();
}

bool StillFramePlayer::open(const std::string& path, int64_t startMs)
{
    assertNotInEngineCallback();
    stop();
    if (m_player == nullptr)
        return false;
    libvlc_media_t* media = libvlc_media_new_path(pVLCInstance_.get(), path.c_str());
    if (media == nullptr)
        return false;
    for (const char* option : stillFrameOptions)
        libvlc_media_add_option(media, option);
    if (startMs > 0)
    {
        char start[48];
        std::snprintf(start, sizeof start, ":start-time=%.3f", (double)startMs / 1000.0);
        libvlc_media_add_option(media, start);
    }
    libvlc_media_player_set_media(m_player.get(), media);
    libvlc_media_release(media); // the player holds its own reference
    m_open = libvlc_media_player_play(m_player.get()) == 0;
    if (!m_open)
        libvlc_media_player_set_media(m_player.get(), nullptr);
    return m_open;
}

void StillFramePlayer::stop()
{
    assertNotInEngineCallback();
    if (!m_open || m_player == nullptr)
        return;
    // Synchronous in this engine version: the input thread is joined.
    libvlc_media_player_stop(m_player.get());
    m_open = false;
}

int64_t StillFramePlayer::length() const
{
    if (!m_open)
        return -1;
    const libvlc_time_t length = libvlc_media_player_get_length(m_player.get());
    return length > 0 ? (int64_t)length : -1;
}

bool StillFramePlayer::isSeekable() const
{
    return m_open && libvlc_media_player_is_seekable(m_player.get()) != 0;
}

bool StillFramePlayer::hasFailed() const
{
    if (!m_open)
        return true;
    const libvlc_state_t state = libvlc_media_player_get_state(m_player.get());
    // Stopped is also the state between play() and the input's first
    // report: not a failure.
    return state == libvlc_Error || state == libvlc_Ended;
}
