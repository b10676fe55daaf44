#pragma once

// Memory rendering: the engine locks a picture buffer, decodes into it,
// unlocks it and asks for it to be shown. Called on the engine's video thread.
class DisplayCallback
{
public:
    virtual ~DisplayCallback() = default;
    virtual void* vlcLock(void** planes) = 0;
    virtual void vlcUnlock(void* picture, void* const* planes) = 0;
    virtual void vlcDisplay(void* picture) = 0;
};
