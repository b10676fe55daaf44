/*
 * Hooks a player's outputs and callbacks up to libvlc along two routes. Window, frames, sound and
 * player events go through libvlc's public calls, while menu, full-screen-control and mouse
 * callbacks are attached to variables of engine objects. Removing an event, input or mouse
 * callback takes the same function and data pointer that registered it, so the members remember
 * what is attached and change only after the old registration is gone.
 */
#include "PlayerCallbacks.h"

#include "EventCallBack.h"
#include "VLCCallbacks.h"
#include "VlcObjects.h"

namespace
{
// The player events forwarded to an EventCallBack, in attach order. The
// end of the playlist is told by the wrapper itself (an item's end is not
// the end of the playlist).
const libvlc_event_type_t subscribedEvents[] = {libvlc_MediaPlayerTimeChanged,
                                                libvlc_MediaPlayerPlaying, libvlc_MediaPlayerPaused,
                                                libvlc_MediaPlayerStopped};
} // namespace

PlayerCallbacks::PlayerCallbacks(libvlc_media_player_t* player) : m_player(player)
{
    // With a null player m_eventManager stays null, which later turns attachEvents() into a no-op.
    if (m_player == nullptr)
        return;
    m_eventManager = libvlc_media_player_event_manager(m_player);
    libvlc_video_set_mouse_input(m_player, 1);
    libvlc_video_set_key_input(m_player, 1);
}

PlayerCallbacks::~PlayerCallbacks() = default;

void PlayerCallbacks::OutputReleaser::operator()(vout_thread_t* output) const
{
    // Gives back one hold; the output itself lives on while others hold it.
    vlc_object_release(output);
}

void PlayerCallbacks::setOutputWindow(void* nativeWindow)
{
    if (m_player == nullptr)
        return;
#if defined(_WIN32)
    libvlc_media_player_set_hwnd(m_player, nativeWindow);
#else
    // An X11 window id is a 32-bit number carried in the pointer, so it goes through uintptr_t
    // before being narrowed.
    libvlc_media_player_set_xwindow(m_player, (uint32_t)(uintptr_t)nativeWindow);
#endif
}

void PlayerCallbacks::setDisplayCallback(DisplayCallback* cb)
{
    if (cb != nullptr && m_player != nullptr)
        libvlc_video_set_callbacks(m_player, vlcLock, vlcUnlock, vlcDisplay, cb);
}

void PlayerCallbacks::setBufferFormat(int width, int height, int pitch)
{
    // RV24 takes three bytes a pixel, so a 640-pixel line needs a pitch of at least 1920.
    if (m_player != nullptr)
        libvlc_video_set_format(m_player, "RV24", (unsigned)width, (unsigned)height,
                                (unsigned)pitch);
}

void PlayerCallbacks::setAudioCallback(AudioCallback* cb)
{
    if (cb != nullptr && m_player != nullptr)
        libvlc_audio_set_callbacks(m_player, vlcAudioPlay, vlcAudioPause, vlcAudioResume,
                                   vlcAudioFush, vlcAudioDrain, cb);
}

void PlayerCallbacks::attachEvents(EventCallBack* cb, bool attach)
{
    if (m_eventManager == nullptr)
        return;
    for (auto type : subscribedEvents)
    {
        // Detaching matches on type, function and data together: cb must be the pointer given when
        // attaching.
        if (attach)
            libvlc_event_attach(m_eventManager, type, HandleVLCEvents, cb);
        else
            libvlc_event_detach(m_eventManager, type, HandleVLCEvents, cb);
    }
}

void PlayerCallbacks::setEventCallBack(EventCallBack* cb)
{
    assertNotInEngineCallback();
    // The old pointer is detached before it is overwritten, so setting the same callback twice
    // does not deliver its events twice.
    if (m_eventCallBack != nullptr)
        attachEvents(m_eventCallBack, false);
    m_eventCallBack = cb;
    if (cb != nullptr)
        attachEvents(cb, true);
}

void PlayerCallbacks::setInputCallBack(InputCallBack* cb)
{
    assertNotInEngineCallback();
    libvlc_int_t* engine = engineObjectOf(m_player);
    // Leaves m_inputCallBack as it was, still naming whatever is registered.
    if (engine == nullptr)
        return;
    if (m_inputCallBack != nullptr)
    {
        var_DelCallback(engine, "intf-popupmenu", popupCallback, m_inputCallBack);
        var_DelCallback(engine, "intf-toggle-fscontrol", fullscreenControlCallback,
                        m_inputCallBack);
    }
    m_inputCallBack = cb;
    if (cb != nullptr)
    {
        var_AddCallback(engine, "intf-popupmenu", popupCallback, cb);
        var_AddCallback(engine, "intf-toggle-fscontrol", fullscreenControlCallback, cb);
    }
}

void PlayerCallbacks::detachMouseCallbacks()
{
    if (m_mouseOutput && m_mouseInputCallBack != nullptr)
    {
        var_DelCallback(m_mouseOutput.get(), "mouse-moved", onMouseMoveCallback,
                        m_mouseInputCallBack);
        var_DelCallback(m_mouseOutput.get(), "mouse-clicked", onMouseClickCallback,
                        m_mouseInputCallBack);
    }
    // Let go only now, because the removals above still use the output.
    m_mouseOutput.reset();
}

bool PlayerCallbacks::setMouseInputCallBack(MouseInputCallBack* cb)
{
    assertNotInEngineCallback();
    // Removal asks for no current output, as it works on the held one alone.
    VlcObjectRef<vout_thread_t> vout(cb != nullptr ? GetVout(m_player) : nullptr);
    if (cb != nullptr && !vout)
        return false;
    // The callbacks come off the output they were put on, which is held for
    // that reason: by now the engine may have moved to another one.
    const bool hadOutput = m_mouseOutput != nullptr;
    // Must run while m_mouseInputCallBack still holds the old pointer, which the removal passes
    // on.
    detachMouseCallbacks();
    m_mouseInputCallBack = cb;
    if (cb == nullptr)
        return hadOutput;
    var_AddCallback(vout.get(), "mouse-moved", onMouseMoveCallback, cb);
    var_AddCallback(vout.get(), "mouse-clicked", onMouseClickCallback, cb);
    // The hold moves from the local reference to the member, so it is given back once, in
    // detachMouseCallbacks().
    m_mouseOutput.reset(vout.release());
    return true;
}

void PlayerCallbacks::detachAll()
{
    setEventCallBack(nullptr);
    setInputCallBack(nullptr);
    setMouseInputCallBack(nullptr);
}

void PlayerCallbacks::reportListEnded()
{
    if (m_eventCallBack != nullptr)
        m_eventCallBack->vlcEndReached();
}
