#pragma once

#include "VlcCore.h"

#include <memory>

// Finding the engine objects behind a media player. libvlc 3 exports no call
// for this on Linux, so the player's children are searched instead.

// The player's current input thread with one reference held, or null after
// recording "No active input" as the engine error. The caller releases it.
input_thread_t* libvlc_get_input_thread(libvlc_media_player_t* player);

// The player's first video output with one reference held, or null after
// recording "Video output not active". The caller releases it.
vout_thread_t* GetVout(libvlc_media_player_t* player);

// The player's audio output with one reference held, or null. The caller
// releases it.
audio_output_t* GetAout(libvlc_media_player_t* player);

// The libvlccore object of the instance the player belongs to (not held).
libvlc_int_t* engineObjectOf(libvlc_media_player_t* player);

// Releases a held engine object when it goes out of scope.
struct VlcObjectReleaser
{
    template <typename T> void operator()(T* object) const
    {
        if (object != nullptr)
            vlc_object_release(object);
    }
};
template <typename T> using VlcObjectRef = std::unique_ptr<T, VlcObjectReleaser>;
