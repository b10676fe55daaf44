#pragma once

#include <cstdint>

// Playback notifications of one player. Called on engine threads (or on the
// caller's thread for a direct Stop(), and on the message thread for the
// end of the playlist): implementations touch no component.
class EventCallBack
{
public:
    virtual ~EventCallBack() = default;
    virtual void vlcTimeChanged(int64_t newTimeMs) = 0;
    virtual void vlcPaused() = 0;
    virtual void vlcStarted() = 0;
    virtual void vlcStopped() = 0;
    // The playlist has nothing more to play after an item ended or was
    // skipped: called by the wrapper on the message thread (or the thread
    // that drives it). Does nothing by default.
    virtual void vlcEndReached() {}
};
