/*
 * Converts the engine's linked track list into id and name pairs that outlive it.
 */
#include "EngineTracks.h"

#include <vlc/vlc.h>

#include <memory>

namespace
{
struct TrackListReleaser
{
    void operator()(libvlc_track_description_t* list) const
    {
        libvlc_track_description_list_release(list);
    }
};
} // namespace

PlayerTypes::TrackList takeTrackList(libvlc_track_description_t* head)
{
    // Owned before the copying starts, so the list is released even if an allocation throws.
    std::unique_ptr<libvlc_track_description_t, TrackListReleaser> list(head);
    PlayerTypes::TrackList tracks;
    for (auto* track = list.get(); track != nullptr; track = track->p_next)
        tracks.emplace_back(track->i_id, track->psz_name != nullptr ? track->psz_name : "");
    return tracks;
}
