#pragma once

#include "engine/VLCWrapper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace moravio::test
{
// Starts one clip on the wrapper and waits until it plays.
inline void startClip(VLCWrapper& wrapper, const char* clip)
{
    wrapper.playPlayListItem(wrapper.addPlayListItem(clipPath(clip)));
    ASSERT_TRUE(pumpUntil([&] { return wrapper.isPlaying(); }, 10000)) << clip;
}

// Waits until playback has settled. While the first frames are decoded the
// engine may still be opening its outputs: a volume set then is applied only
// once the audio output is free, and a decoder that falls back from hardware
// to software decoding hands its video output back and takes it again, so
// for a moment the input lists no video output.
inline bool waitUntilSettled(VLCWrapper& wrapper)
{
    return pumpUntil([&] { return wrapper.isPlaying() && wrapper.GetTime() > 300; }, 10000);
}

// Waits until playback has settled with a video output.
inline bool waitForVideoOutput(VLCWrapper& wrapper)
{
    return waitUntilSettled(wrapper) &&
           pumpUntil([&] { return !wrapper.getCropList().empty(); }, 10000);
}
} // namespace moravio::test
