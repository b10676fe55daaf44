#pragma once

#include "mpris/MprisState.h"

#include <cstdint>
#include <optional>
#include <vector>

// What the bus must be told after the player's state moved on: the
// properties of each interface that changed, and whether the position
// jumped (a seek, which the bus hears as the Seeked signal, since the
// position itself is never announced). Plain data.
struct MprisChanges
{
    std::vector<const char*> root;   // of org.mpris.MediaPlayer2
    std::vector<const char*> player; // of org.mpris.MediaPlayer2.Player
    std::optional<int64_t> seekedToUs;

    bool any() const { return !root.empty() || !player.empty() || seekedToUs.has_value(); }
};

// Compares each state the player reports with the one before (pure logic,
// no bus, any one thread). A position counts as a jump when it lies more
// than jumpToleranceUs away from where playback at the item's rate would
// have taken it since the state before; a new item is never a jump.
class MprisModel
{
public:
    static constexpr int64_t jumpToleranceUs = 1'000'000;

    // nowUs: a steady clock's time (µs). The first state gives no changes:
    // nothing was said on the bus before it.
    MprisChanges update(const MprisState& state, int64_t nowUs);
    // The service has announced a seek to positionUs itself: updates count
    // from there rather than announcing it again, and for up to
    // seekSettleUs a position still short of it (the engine not there yet)
    // is no jump either.
    void seekAnnounced(int64_t positionUs, int64_t nowUs);
    static constexpr int64_t seekSettleUs = 2'000'000;

    static const char* statusName(MprisState::Status status);

private:
    bool jumped(const MprisState& state, int64_t nowUs) const;

    std::optional<MprisState> m_last;
    int64_t m_lastAtUs = 0;
    std::optional<int64_t> m_seekAnnouncedAtUs; // while the engine may still be on its way
};
