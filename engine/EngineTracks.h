#pragma once

#include "PlayerTypes.h"

struct libvlc_track_description_t;

// Copies an engine track description list, in its order, and releases it
// (null is an empty list). Any thread.
PlayerTypes::TrackList takeTrackList(libvlc_track_description_t* head);
