/*
 * Passes subtitle requests for one player straight to libvlc and keeps no state besides the player
 * pointer, so each getter asks the engine afresh. Loading is the one step with work of its own:
 * the path becomes a URI, which is then added to the media as a subtitle slave.
 */
#include "PlayerSubtitles.h"

#include "EngineTracks.h"
#include "VlcCore.h"

#include <vlc_url.h>

#include <cstdlib>
#include <iostream>
#include <memory>

PlayerSubtitles::PlayerSubtitles(libvlc_media_player_t* player) : m_player(player) {}

bool PlayerSubtitles::load(const char* path)
{
    if (m_player == nullptr || path == nullptr || *path == '\0')
        return false;
    // The engine takes a URI here. Given a bare path it would probe every
    // access module with an empty location instead of opening the file.
    std::unique_ptr<char, void (*)(void*)> uri(vlc_path2uri(path, nullptr), std::free);
    if (!uri)
    {
        std::cerr << "Moravio: no URI for subtitle file " << path << "\n";
        return false;
    }
    // The last argument selects the new track; libvlc returns 0 on success.
    return libvlc_media_player_add_slave(m_player, libvlc_media_slave_type_subtitle, uri.get(),
                                         true) == 0;
}

int PlayerSubtitles::count() const
{
    return m_player != nullptr ? libvlc_video_get_spu_count(m_player) : 0;
}

int PlayerSubtitles::current() const
{
    return m_player != nullptr ? libvlc_video_get_spu(m_player) : -1;
}

void PlayerSubtitles::select(int id)
{
    if (m_player != nullptr)
        libvlc_video_set_spu(m_player, id);
}

PlayerTypes::TrackList PlayerSubtitles::tracks() const
{
    return takeTrackList(m_player != nullptr ? libvlc_video_get_spu_description(m_player)
                                             : nullptr);
}

void PlayerSubtitles::setDelay(int64_t microseconds)
{
    // Positive values show subtitles later: 500000 is half a second.
    if (m_player != nullptr)
        libvlc_video_set_spu_delay(m_player, microseconds);
}

int64_t PlayerSubtitles::delay() const
{
    return m_player != nullptr ? libvlc_video_get_spu_delay(m_player) : 0;
}
