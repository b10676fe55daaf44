/*
 * Turns successive player states into lists of changed bus properties and, when the position is
 * not where playback would have taken it, a seek. update() compares the new state with m_last and
 * then replaces it; seekAnnounced() moves that baseline when the bus has already been told.
 * m_last's position and m_lastAtUs form a pair from which the expected position is counted, so
 * they must be changed together or not at all.
 */
#include "MprisModel.h"

#include <cmath>
#include <cstdlib>

namespace
{
// Compares the fields appendMetadata() sends; one added there must be added here too, or its
// changes go unannounced.
bool sameMetadata(const MprisState& a, const MprisState& b)
{
    return a.trackId == b.trackId && a.title == b.title && a.lengthUs == b.lengthUs &&
           a.url == b.url && a.artUrl == b.artUrl;
}
} // namespace

const char* MprisModel::statusName(MprisState::Status status)
{
    switch (status)
    {
    case MprisState::Status::playing:
        return "Playing";
    case MprisState::Status::paused:
        return "Paused";
    case MprisState::Status::stopped:
        break;
    }
    return "Stopped";
}

// Needs m_last to be set. From 10 s at rate 2, 3 s later 16 s is expected: 16.5 s is no jump, 20 s
// is one. While paused the expected position stands still.
bool MprisModel::jumped(const MprisState& state, int64_t nowUs) const
{
    const MprisState& last = *m_last;
    if (state.trackId != last.trackId || !state.hasTrack() ||
        state.status == MprisState::Status::stopped || last.status == MprisState::Status::stopped)
        return false;
    double expected = (double)last.positionUs;
    if (last.status == MprisState::Status::playing)
        expected += (double)(nowUs - m_lastAtUs) * last.rate;
    return std::fabs((double)state.positionUs - expected) > (double)jumpToleranceUs;
}

MprisChanges MprisModel::update(const MprisState& state, int64_t nowUs)
{
    MprisChanges changes;
    if (m_last)
    {
        const MprisState& last = *m_last;
        if (state.fullscreen != last.fullscreen)
            changes.root.push_back("Fullscreen");
        if (state.status != last.status)
            changes.player.push_back("PlaybackStatus");
        if (state.rate != last.rate)
            changes.player.push_back("Rate");
        if (!sameMetadata(state, last))
            changes.player.push_back("Metadata");
        if (state.volume != last.volume)
            changes.player.push_back("Volume");
        if (state.canGoNext != last.canGoNext)
            changes.player.push_back("CanGoNext");
        if (state.canGoPrevious != last.canGoPrevious)
            changes.player.push_back("CanGoPrevious");
        if (state.hasTrack() != last.hasTrack())
        {
            changes.player.push_back("CanPlay");
            changes.player.push_back("CanPause");
        }
        if (state.canSeek != last.canSeek)
            changes.player.push_back("CanSeek");
        // After a seek announced to 60 s, a report of 10 s half a second later is held back; still
        // 10 s after 2 s, it is announced as a jump.
        const bool settling = m_seekAnnouncedAtUs && nowUs - *m_seekAnnouncedAtUs < seekSettleUs;
        if (jumped(state, nowUs))
        {
            if (settling)
            {
                // Still counted from the announced seek.
                const int64_t positionUs = m_last->positionUs;
                m_last = state;
                m_last->positionUs = positionUs;
                return changes;
            }
            changes.seekedToUs = state.positionUs;
        }
        m_seekAnnouncedAtUs.reset();
    }
    m_last = state;
    m_lastAtUs = nowUs;
    return changes;
}

void MprisModel::seekAnnounced(int64_t positionUs, int64_t nowUs)
{
    if (!m_last)
        return;
    m_last->positionUs = positionUs;
    m_lastAtUs = nowUs;
    m_seekAnnouncedAtUs = nowUs;
}
