#pragma once

#include <cstdint>
#include <vector>

namespace moravio::test
{
// A stretch of recorded 16-bit stereo sound, and what a listener would judge
// of it: how loud each channel is and how strong a tone is in it. Levels are
// in sample units (full scale is 32768).
class RecordedSound
{
public:
    enum Channel
    {
        left = 0,
        right = 1
    };

    RecordedSound() = default;
    // Interleaved left, right samples at the given rate (Hz).
    RecordedSound(std::vector<int16_t> interleaved, int rate);

    double seconds() const;
    // Root mean square of the channel; 0 for no samples.
    double rms(Channel channel) const;
    // The louder channel's level.
    double loudness() const;
    // Amplitude of the sine at this frequency (Hz) in the channel, estimated
    // with a Hann-windowed Goertzel filter: a pure tone of amplitude A reads
    // about A, a tone far from the frequency about 0.
    double toneLevel(Channel channel, double hz) const;
    // Quieter than a thousandth of full scale (-60 dB) on both channels (a
    // muted or stopped output records exact zeros).
    bool silent() const;

private:
    std::vector<int16_t> m_samples;
    int m_rate = 0;
};
} // namespace moravio::test
