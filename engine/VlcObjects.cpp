#include "VlcObjects.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace
{
// The beginning of libvlc 3's private media player structure
// (lib/media_player_internal.h, the same in every 3.0 release): enough to
// reach the input the player holds and the lock that guards it. The event
// manager that follows is embedded, and its address is what
// libvlc_media_player_event_manager() returns: that is how the layout is
// checked before it is trusted.
struct PlayerLayout
{
    struct vlc_common_members obj;
    int refCount;
    vlc_mutex_t objectLock;
    struct
    {
        input_thread_t* thread;
        void* resource;
        void* renderer;
        vlc_mutex_t lock;
    } input;
    libvlc_instance_t* instance;
    libvlc_media_t* media;
    void* eventManagerOwner; // first member of the embedded event manager
};

// True when the player's memory holds what the public calls say it holds.
bool layoutMatches(libvlc_media_player_t* player)
{
    auto* layout = reinterpret_cast<PlayerLayout*>(player);
    auto* eventManager = static_cast<void*>(libvlc_media_player_event_manager(player));
    return eventManager == static_cast<void*>(&layout->eventManagerOwner) &&
           layout->eventManagerOwner == static_cast<void*>(player) &&
           static_cast<void*>(layout->obj.libvlc) == static_cast<void*>(layout->obj.parent);
}

void reportUnknownLayoutOnce()
{
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        std::cerr << "Moravio: the engine's player is not laid out as expected; video output "
                     "options are not available\n";
}

// Holds and returns the first child of the player whose object type matches.
vlc_object_t* holdChildOfType(libvlc_media_player_t* player, const char* type)
{
    vlc_list_t* children = vlc_list_children(reinterpret_cast<vlc_object_t*>(player));
    if (children == nullptr)
        return nullptr;
    vlc_object_t* found = nullptr;
    for (int i = 0; i < children->i_count && found == nullptr; ++i)
    {
        auto* child = static_cast<vlc_object_t*>(children->p_values[i].p_address);
        if (child != nullptr && child->obj.object_type != nullptr &&
            std::strcmp(child->obj.object_type, type) == 0)
            found = static_cast<vlc_object_t*>(vlc_object_hold(child));
    }
    vlc_list_release(children);
    return found;
}

bool isRunning(input_thread_t* input)
{
    const int64_t state = var_GetInteger(input, "state");
    return state == PLAYING_S || state == PAUSE_S;
}
} // namespace

input_thread_t* libvlc_get_input_thread(libvlc_media_player_t* player)
{
    input_thread_t* input = nullptr;
    if (player != nullptr)
    {
        if (layoutMatches(player))
        {
            auto* layout = reinterpret_cast<PlayerLayout*>(player);
            vlc_mutex_lock(&layout->input.lock);
            input = layout->input.thread;
            if (input != nullptr)
                vlc_object_hold(input);
            vlc_mutex_unlock(&layout->input.lock);
        }
        else
        {
            reportUnknownLayoutOnce();
        }
    }
    if (input == nullptr)
        libvlc_printerr("No active input");
    return input;
}

vout_thread_t* GetVout(libvlc_media_player_t* player)
{
    VlcObjectRef<input_thread_t> input(libvlc_get_input_thread(player));
    vout_thread_t* first = nullptr;
    vout_thread_t** vouts = nullptr;
    size_t count = 0;
    if (input && isRunning(input.get()) &&
        input_Control(input.get(), INPUT_GET_VOUTS, &vouts, &count) == VLC_SUCCESS)
    {
        for (size_t i = 0; i < count; ++i)
        {
            if (i == 0)
                first = vouts[i];
            else
                vlc_object_release(vouts[i]);
        }
        std::free(vouts);
    }
    if (first == nullptr)
        libvlc_printerr("Video output not active");
    return first;
}

audio_output_t* GetAout(libvlc_media_player_t* player)
{
    if (player == nullptr)
        return nullptr;
    return reinterpret_cast<audio_output_t*>(holdChildOfType(player, "audio output"));
}

libvlc_int_t* engineObjectOf(libvlc_media_player_t* player)
{
    if (player == nullptr)
        return nullptr;
    return reinterpret_cast<vlc_object_t*>(player)->obj.libvlc;
}
