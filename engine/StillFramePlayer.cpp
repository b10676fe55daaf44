#include "StillFramePlayer.h"

#include "DisplayCallback.h"
#include "EngineStrings.h"
#include "VLCCallbacks.h"
#include "VLCInstancePtr.h"
#include "VlcCore.h"
#include "VlcMedia.h"

#include <vlc_configuration.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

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

// The engine's art cache, where it copies the pictures attached to media
// ("<cache>/art/"), resolved; "" when it cannot be told.
std::string artCacheFolder()
{
    const std::string cache = takeEngineString(config_GetUserDir(VLC_CACHE_DIR));
    if (cache.empty())
        return {};
    char resolved[PATH_MAX];
    if (realpath((cache + "/art").c_str(), resolved) == nullptr)
        return {};
    return std::string(resolved) + "/";
}

// The path, resolved, when it names a regular file inside the folder.
std::string fileInside(const std::string& path, const std::string& folder)
{
    char resolved[PATH_MAX];
    struct stat info
    {
    };
    if (folder.empty() || realpath(path.c_str(), resolved) == nullptr ||
        std::string(resolved).compare(0, folder.size(), folder) != 0 ||
        stat(resolved, &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return resolved;
}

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

bool StillFramePlayer::isStarted() const
{
    if (!m_open)
        return false;
    const libvlc_state_t state = libvlc_media_player_get_state(m_player.get());
    return state == libvlc_Paused || state == libvlc_Playing;
}

StillFramePlayer::Cover StillFramePlayer::cover() const
{
    Cover cover;
    if (!m_open)
        return cover;
    libvlc_media_t* media = libvlc_media_player_get_media(m_player.get());
    if (media == nullptr)
        return cover;
    const std::string art = takeEngineString(libvlc_media_get_meta(media, libvlc_meta_ArtworkURL));
    libvlc_media_release(media);
    if (art.rfind("attachment://", 0) == 0)
        cover.pending = true;
    else if (const std::string local = localPathOf(art); !local.empty())
        cover.path = fileInside(local, artCacheFolder());
    return cover;
}
