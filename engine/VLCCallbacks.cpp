/*
 * Connects the engine's C callbacks to the program's C++ callback interfaces. Each entry point
 * first puts an InsideCallback guard on its stack, then casts its user data and passes the
 * engine's arguments on to the matching method. The guard keeps a per-thread depth, which
 * insideEngineCallback reads and assertNotInEngineCallback checks, so that an engine call made
 * from within a callback is caught before it can wait on a lock the engine already holds. The
 * mouse entry points also read the button mask from the object that reported the event.
 */
#include "VLCCallbacks.h"

#include "AudioCallback.h"
#include "DisplayCallback.h"
#include "EventCallBack.h"
#include "InputCallBack.h"
#include "MouseInputCallBack.h"

#include <cassert>

namespace
{
// A count rather than a flag: if one callback leads to another on the same thread, the depth goes
// 1, 2, 1, and leaving the inner one does not clear the mark. Being per thread, it needs no
// atomics.
thread_local int callbackDepth = 0;

// Marks the calling thread as inside an engine callback while it lives.
struct InsideCallback
{
    InsideCallback() { ++callbackDepth; }
    ~InsideCallback() { --callbackDepth; }
    InsideCallback(const InsideCallback&) = delete;
    InsideCallback& operator=(const InsideCallback&) = delete;
};
} // namespace

bool insideEngineCallback()
{
    return callbackDepth > 0;
}

void assertNotInEngineCallback()
{
    // The text is always true and only adds words to the assertion's message. With NDEBUG defined
    // the whole check disappears.
    assert(!insideEngineCallback() && "no engine call from inside an engine callback");
}

void HandleVLCEvents(const libvlc_event_t* event, void* data)
{
    const InsideCallback inside;
    // The cast undoes a conversion to void*, so the pointer registered must have been an
    // EventCallBack* at that moment. A pointer to a derived class with several bases could hold
    // another address.
    auto* callback = static_cast<EventCallBack*>(data);
    if (callback == nullptr || event == nullptr)
        return;
    // The union member u is read only under the event type that fills it; event types without a
    // case are ignored.
    switch (event->type)
    {
    case libvlc_MediaPlayerPlaying:
        callback->vlcStarted();
        break;
    case libvlc_MediaPlayerPaused:
        callback->vlcPaused();
        break;
    case libvlc_MediaPlayerStopped:
        callback->vlcStopped();
        break;
    case libvlc_MediaPlayerTimeChanged:
        callback->vlcTimeChanged(event->u.media_player_time_changed.new_time);
        break;
    default:
        break;
    }
}

void* vlcLock(void* data, void** planes)
{
    const InsideCallback inside;
    auto* callback = static_cast<DisplayCallback*>(data);
    // The engine hands the returned pointer back as picture in vlcUnlock and vlcDisplay.
    return callback == nullptr ? nullptr : callback->vlcLock(planes);
}

void vlcUnlock(void* data, void* picture, void* const* planes)
{
    const InsideCallback inside;
    if (auto* callback = static_cast<DisplayCallback*>(data))
        callback->vlcUnlock(picture, planes);
}

void vlcDisplay(void* data, void* picture)
{
    const InsideCallback inside;
    if (auto* callback = static_cast<DisplayCallback*>(data))
        callback->vlcDisplay(picture);
}

void vlcAudioPlay(void* data, const void* samples, unsigned count, int64_t pts)
{
    const InsideCallback inside;
    if (auto* callback = static_cast<AudioCallback*>(data))
        callback->vlcAudioPlay(samples, count, pts);
}

void vlcAudioPause(void* data, int64_t pts)
{
    const InsideCallback inside;
    if (auto* callback = static_cast<AudioCallback*>(data))
        callback->vlcAudioPause(pts);
}

void vlcAudioResume(void* data, int64_t pts)
{
    const InsideCallback inside;
    if (auto* callback = static_cast<AudioCallback*>(data))
        callback->vlcAudioResume(pts);
}

void vlcAudioFush(void* data, int64_t pts)
{
    const InsideCallback inside;
    if (auto* callback = static_cast<AudioCallback*>(data))
        callback->vlcAudioFush(pts);
}

void vlcAudioDrain(void* data)
{
    const InsideCallback inside;
    if (auto* callback = static_cast<AudioCallback*>(data))
        callback->vlcAudioDrain();
}

int popupCallback(vlc_object_t*, const char*, vlc_value_t, vlc_value_t newValue, void* data)
{
    const InsideCallback inside;
    if (auto* callback = static_cast<InputCallBack*>(data))
        callback->vlcPopupCallback(newValue.b_bool);
    return VLC_SUCCESS;
}

int fullscreenControlCallback(vlc_object_t*, const char*, vlc_value_t, vlc_value_t, void* data)
{
    const InsideCallback inside;
    if (auto* callback = static_cast<InputCallBack*>(data))
        callback->vlcFullScreenControlCallback();
    return VLC_SUCCESS;
}

namespace
{
// The pressed-button mask of the output the event came from; 0 if unknown.
int pressedButtons(vlc_object_t* object)
{
    vlc_value_t value;
    // value is set only when var_Get succeeds, so it must not be read on the failure path.
    if (object == nullptr || var_Get(object, "mouse-button-down", &value) != VLC_SUCCESS)
        return 0;
    return (int)value.i_int;
}
} // namespace

int onMouseMoveCallback(vlc_object_t* object, const char*, vlc_value_t, vlc_value_t newValue,
                        void* data)
{
    const InsideCallback inside;
    if (auto* callback = static_cast<MouseInputCallBack*>(data))
        callback->vlcMouseMove(newValue.coords.x, newValue.coords.y, pressedButtons(object));
    return VLC_SUCCESS;
}

int onMouseClickCallback(vlc_object_t* object, const char*, vlc_value_t, vlc_value_t newValue,
                         void* data)
{
    const InsideCallback inside;
    // The variable's new value carries only the coordinates. The buttons are read separately, as
    // they stand while this callback runs.
    if (auto* callback = static_cast<MouseInputCallBack*>(data))
        callback->vlcMouseClick(newValue.coords.x, newValue.coords.y, pressedButtons(object));
    return VLC_SUCCESS;
}
