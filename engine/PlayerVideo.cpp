/*
 * Forwards picture settings to one libvlc media player, turning percentages into the engine's
 * factors and its factors back into percentages. The engine holds the values; the one setting
 * remembered here is the switch of the adjustment filter. The player is tested before each engine
 * call, and a getter without one gives a fixed answer, so callers need no check of their own.
 */
#include "PlayerVideo.h"

#include "EngineStrings.h"
#include "EngineTracks.h"

#include <vlc/vlc.h>

PlayerVideo::PlayerVideo(libvlc_media_player_t* player) : m_player(player) {}

void PlayerVideo::setScale(double percent)
{
    // The engine takes a factor: 150 becomes 1.5, and 0 stays 0, which fits the video to the
    // window.
    if (m_player != nullptr)
        libvlc_video_set_scale(m_player, (float)(percent / 100.0));
}

double PlayerVideo::scale() const
{
    return m_player != nullptr ? libvlc_video_get_scale(m_player) * 100.0 : 0.0;
}

void PlayerVideo::setRate(double percent)
{
    if (m_player != nullptr)
        libvlc_media_player_set_rate(m_player, (float)(percent / 100.0));
}

double PlayerVideo::rate() const
{
    return m_player != nullptr ? libvlc_media_player_get_rate(m_player) * 100.0 : 100.0;
}

void PlayerVideo::setAspect(const char* ratio)
{
    if (m_player != nullptr)
        libvlc_video_set_aspect_ratio(m_player, ratio);
}

std::string PlayerVideo::aspect() const
{
    return m_player != nullptr ? takeEngineString(libvlc_video_get_aspect_ratio(m_player))
                               : std::string();
}

void PlayerVideo::setTrack(int id)
{
    if (m_player != nullptr)
        libvlc_video_set_track(m_player, id);
}

int PlayerVideo::track() const
{
    return m_player != nullptr ? libvlc_video_get_track(m_player) : -1;
}

PlayerTypes::TrackList PlayerVideo::tracks() const
{
    return takeTrackList(m_player != nullptr ? libvlc_video_get_track_description(m_player)
                                             : nullptr);
}

void PlayerVideo::setAdjusting(bool on)
{
    // Recorded before the player is checked, so isAdjusting() follows the caller even without a
    // player.
    m_adjusting = on;
    if (m_player != nullptr)
        libvlc_video_set_adjust_int(m_player, libvlc_adjust_Enable, on ? 1 : 0);
}

void PlayerVideo::setAdjustment(PictureAdjustment adjustment, double value)
{
    if (m_player == nullptr)
        return;
    // The engine keeps every adjustment as a float, and refuses one given
    // as an integer: a whole one is truncated first.
    const bool whole = pictureAdjustmentSpec(adjustment).whole;
    // The enumerator's value is passed as the engine's option number, so the two numberings must
    // agree. A whole adjustment given 45.9 is sent as 45.0, and -1.7 as -1.0.
    libvlc_video_set_adjust_float(m_player, (unsigned)adjustment,
                                  whole ? (float)(int)value : (float)value);
}

double PlayerVideo::adjustment(PictureAdjustment adjustment) const
{
    if (m_player == nullptr)
        return 0.0;
    if (pictureAdjustmentSpec(adjustment).whole)
        return libvlc_video_get_adjust_int(m_player, (unsigned)adjustment);
    return libvlc_video_get_adjust_float(m_player, (unsigned)adjustment);
}
