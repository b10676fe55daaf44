#pragma once

#include "mpris/MprisModel.h"
#include "mpris/MprisPlayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class BusConnection;

// The player on the session bus as a desktop media player (MPRIS 2): the
// object /org/mpris/MediaPlayer2 with the interfaces org.mpris.MediaPlayer2
// and org.mpris.MediaPlayer2.Player, under the name
// org.mpris.MediaPlayer2.moravio (a second player running at the same time
// takes org.mpris.MediaPlayer2.moravio.instance<pid>, as the interface
// asks). Methods and written properties become calls on the MprisPlayer;
// properties are read from it as they are asked for. refresh() compares the
// player's state with the one last announced and sends PropertiesChanged
// for what changed, and Seeked when the position jumped.
//
// Without a session bus the service does nothing, after one line on
// standard error; when the bus goes while the player runs it does nothing
// from then on (BusConnection). Message thread only; the player outlives
// the service.
class MprisService
{
public:
    using Clock = std::function<int64_t()>; // a steady clock, µs

    MprisService(MprisPlayer& player, MprisRates rates, Clock clock = steadyClockUs);
    ~MprisService();

    MprisService(const MprisService&) = delete;
    MprisService& operator=(const MprisService&) = delete;

    // On the bus with its name.
    bool isConnected() const;
    // The name taken; empty when not on the bus.
    const std::string& busName() const { return m_busName; }

    // The player's state may have changed: announces what did.
    void refresh();

    static int64_t steadyClockUs();

    // The bus's handlers (the vtables call them). Not for other callers.
    struct Handlers;

private:
    void announce(const MprisChanges& changes);
    void seekAnnounced(int64_t positionUs);
    bool takeName();
    void lost();

    MprisPlayer& m_player;
    MprisRates m_rates;
    Clock m_clock;
    MprisModel m_model;
    std::unique_ptr<BusConnection> m_connection;
    std::string m_busName;
    std::shared_ptr<MprisService*> m_self = std::make_shared<MprisService*>(this);
};
