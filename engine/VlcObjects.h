#pragma once

#include "VlcCore.h"

#include <memory>

// Finding the engine objects behind a media player. libvlc 3 exports no call
// for this on Linux. The input thread is read the way the engine's own
// player calls read it: the one the player holds, taken under the player's
// input lock. Searching the player's children instead can meet an input the
// engine is still building or already dropping (a playlist that lists itself
// does that many times a second), whose resources are not there.
//
// Threads: any thread that may call the engine; the calls take the player's
// input lock for a moment and never call back into the program.

// The input thread the player holds, with one reference held, or null after
// recording "No active input" as the engine error. The caller releases it.
// Null too when the player's layout is not the one this code knows (one
// diagnostic line on standard error, once).
input_thread_t* libvlc_get_input_thread(libvlc_media_player_t* player);

// The first video output of the input the player holds, with one reference
// held, or null after recording "Video output not active". Only an input
// that is playing or paused is asked: one that is opening or ending may not
// have its outputs yet or any more. The caller releases it.
vout_thread_t* GetVout(libvlc_media_player_t* player);

// The player's audio output with one reference held, or null. It belongs to
// the player from its creation on. The caller releases it.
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
