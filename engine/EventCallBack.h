#pragma once

#include <cstdint>

// Playback notifications of one player. Called on engine threads (or on the
// caller's thread for a direct Stop()): implementations touch no component.
class EventCallBack
{
public:
    virtual ~EventCallBack() = default;
    virtual void vlcTimeChanged(int64_t newTimeMs) = 0;
    virtual void vlcPaused() = 0;
    virtual void vlcStarted() = 0;
    virtual void vlcStopped() = 0;
    // The item played to its end (before the engine's own "stopped" that
    // follows at the end of the list). Does nothing by default.
    virtual void vlcEndReached() {}
};
