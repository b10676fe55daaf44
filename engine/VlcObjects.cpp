#include "VlcObjects.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Holds and returns the first child of the player whose object type matches.
vlc_object_t* holdChildOfType(libvlc_media_player_t* player, const char* type)
{
    if (player == nullptr)
        return nullptr;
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
} // namespace

input_thread_t* libvlc_get_input_thread(libvlc_media_player_t* player)
{
    auto* input = reinterpret_cast<input_thread_t*>(holdChildOfType(player, "input"));
    if (input == nullptr)
        libvlc_printerr("No active input");
    return input;
}

vout_thread_t* GetVout(libvlc_media_player_t* player)
{
    VlcObjectRef<input_thread_t> input(libvlc_get_input_thread(player));
    if (!input)
        return nullptr;
    vout_thread_t** vouts = nullptr;
    size_t count = 0;
    vout_thread_t* first = nullptr;
    if (input_Control(input.get(), INPUT_GET_VOUTS, &vouts, &count) == VLC_SUCCESS)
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
    return reinterpret_cast<audio_output_t*>(holdChildOfType(player, "audio output"));
}

libvlc_int_t* engineObjectOf(libvlc_media_player_t* player)
{
    if (player == nullptr)
        return nullptr;
    return reinterpret_cast<vlc_object_t*>(player)->obj.libvlc;
}
