/*
 * Measures recorded stereo sound straight from the interleaved samples: frame i has its left
 * sample at 2i and its right one at 2i + 1, so a Channel's value serves as the offset. silent()
 * rests on loudness(), which takes the larger of the two rms() values.
 */
#include "RecordedSound.h"

#include <algorithm>
#include <cmath>

namespace moravio::test
{
RecordedSound::RecordedSound(std::vector<int16_t> interleaved, int rate)
    : m_samples(std::move(interleaved)), m_rate(rate)
{
    // A lone last sample has no partner and is dropped: 5 samples leave 2 whole frames.
    if (m_samples.size() % 2 != 0)
        m_samples.pop_back();
}

double RecordedSound::seconds() const
{
    return m_rate > 0 ? (double)(m_samples.size() / 2) / m_rate : 0.;
}

double RecordedSound::rms(Channel channel) const
{
    const size_t frames = m_samples.size() / 2;
    if (frames == 0)
        return 0.;
    double sum = 0.;
    for (size_t i = 0; i < frames; ++i)
    {
        const double sample = m_samples[2 * i + static_cast<size_t>(channel)];
        sum += sample * sample;
    }
    return std::sqrt(sum / (double)frames);
}

double RecordedSound::loudness() const
{
    return std::max(rms(left), rms(right));
}

double RecordedSound::toneLevel(Channel channel, double hz) const
{
    const size_t frames = m_samples.size() / 2;
    // The window below divides by frames - 1, so one frame is too few.
    if (frames < 2 || m_rate <= 0)
        return 0.;
    const double pi = 3.14159265358979323846;
    const double coefficient = 2. * std::cos(2. * pi * hz / m_rate);
    double previous = 0., beforePrevious = 0.;
    for (size_t i = 0; i < frames; ++i)
    {
        const double window = 0.5 - 0.5 * std::cos(2. * pi * (double)i / (double)(frames - 1));
        const double next = window * m_samples[2 * i + static_cast<size_t>(channel)] +
                            coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = next;
    }
    // Rounding can leave this slightly below 0, hence the max() before the root. For A = 1000 and
    // N = 44100 the root is about 11025000, and times 4 / N that gives 1000 again.
    const double power = previous * previous + beforePrevious * beforePrevious -
                         coefficient * previous * beforePrevious;
    // The Hann window halves a tone's sum: a tone of amplitude A gives A N / 4.
    return 4. * std::sqrt(std::max(0., power)) / (double)frames;
}

bool RecordedSound::silent() const
{
    return loudness() < 32768. / 1000.;
}
} // namespace moravio::test
