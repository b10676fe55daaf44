#pragma once

#include "PlayerTypes.h"

#include <cstdint>

struct libvlc_media_player_t;

// The subtitles of the media one player holds: loading a file, choosing a
// track, the delay (VLCWrapper's subtitles).
//
// Ownership: the player is not owned and may be null (setters then do
// nothing and getters give the neutral value).
// Threads: as VLCWrapper's: one thread at a time, never from inside an
// engine callback.
class PlayerSubtitles
{
public:
    explicit PlayerSubtitles(libvlc_media_player_t* player);

    // Loads a subtitle file (a local path in UTF-8) into the current media
    // and shows it; false when there is no media or no path (with a line on
    // standard error when the path makes no address). The engine opens the
    // file later; a file it cannot read adds no track.
    bool load(const char* path);
    int count() const;
    int current() const; // track id, -1 when none is shown
    void select(int id); // -1 hides subtitles
    PlayerTypes::TrackList tracks() const;
    void setDelay(int64_t microseconds);
    int64_t delay() const; // microseconds, 0 without media

private:
    libvlc_media_player_t* m_player; // not owned
};
