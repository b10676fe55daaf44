#pragma once

#include <cstdint>

// Memory audio output. Called on the engine's audio thread; pts in
// microseconds of the engine clock.
class AudioCallback
{
public:
    virtual void vlcAudioPlay(const void* samples, unsigned count, int64_t pts) = 0;
    virtual void vlcAudioPause(int64_t pts) = 0;
    virtual void vlcAudioResume(int64_t pts) = 0;
    virtual void vlcAudioFush(int64_t pts) = 0;
    virtual void vlcAudioDrain() = 0;

protected:
    ~AudioCallback() = default;
};
