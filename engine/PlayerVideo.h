#pragma once

#include "PictureAdjustment.h"
#include "PlayerTypes.h"

#include <string>

struct libvlc_media_player_t;

// How one media player shows its picture: size, speed, aspect ratio, video
// track and the picture adjustments (VLCWrapper's video).
//
// Ownership: the player is not owned and may be null (setters then do
// nothing and getters give 0, "" or an empty list).
// Threads: as VLCWrapper's: one thread at a time, never from inside an
// engine callback.
class PlayerVideo
{
public:
    explicit PlayerVideo(libvlc_media_player_t* player);

    // Scale and rate in percent (100 = normal size, normal speed).
    void setScale(double percent);
    double scale() const; // 0 when the video is fitted to the window
    void setRate(double percent);
    double rate() const; // 100 without a player
    // A ratio such as "16:9"; null or "" restores the media's own ratio.
    void setAspect(const char* ratio);
    std::string aspect() const; // "" when the media's own ratio is used
    void setTrack(int id);
    int track() const; // -1 without media or video
    PlayerTypes::TrackList tracks() const;

    // Switches the picture adjustment filter of the current video output;
    // isAdjusting() returns the value last given, whatever the engine did.
    void setAdjusting(bool on);
    bool isAdjusting() const { return m_adjusting; }
    // One adjustment (see pictureAdjustmentSpec for its range and neutral
    // value; a whole one is truncated). Kept by the player, also while no
    // video output runs.
    void setAdjustment(PictureAdjustment adjustment, double value);
    double adjustment(PictureAdjustment adjustment) const;

private:
    libvlc_media_player_t* m_player; // not owned
    bool m_adjusting = false;
};
