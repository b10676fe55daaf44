/*
 * Puts the player on the session bus as an MPRIS media player, so that the desktop can control it
 * and follow its state. Calls come in through the two vtables to Handlers, which finds the service
 * through its userdata, acts on the player and replies. News goes out through refresh(), where
 * m_model compares states and announce() emits what changed. Seeks asked for over the bus are
 * announced at once by seekAnnounced(), which also tells the model so that refresh() does not
 * repeat them. If the bus is missing or goes away, the service stays as an object that does
 * nothing.
 */
#include "MprisService.h"

#include "BusConnection.h"

#include <juce_events/juce_events.h>
#include <systemd/sd-bus.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// MPRIS fixes this path, and clients find players by the "org.mpris.MediaPlayer2." prefix of their
// bus names.
const char* const objectPath = "/org/mpris/MediaPlayer2";
const char* const rootInterface = "org.mpris.MediaPlayer2";
const char* const playerInterface = "org.mpris.MediaPlayer2.Player";
const char* const baseName = "org.mpris.MediaPlayer2.moravio";
// The track id of none (the interface's own).
const char* const noTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
// Sent back for a number that is not one and for a location the player refuses.
const char* const refusedError = "org.freedesktop.DBus.Error.InvalidArgs";
// How long taking the name at start may keep the window waiting.
const uint64_t nameRequestTimeoutUs = 2'000'000;

// "a;b;c;" as the desktop entry writes its lists.
std::vector<std::string> entryList(const char* list)
{
    // Splits at semicolons and commas alike. The closing ";" of "a;b;c;" can leave an empty last
    // part, which is dropped so that the bus sees just a, b and c.
    std::vector<std::string> items;
    const juce::StringArray parts = juce::StringArray::fromTokens(list, ";,", "");
    for (const auto& part : parts)
        if (part.isNotEmpty())
            items.push_back(part.toStdString());
    return items;
}

// The userdata is the address of m_self, not of the service, hence the two steps. It may be called
// only while m_self still holds its pointer; the destructor clears that just before it closes the
// connection.
MprisService* serviceOf(void* userdata)
{
    return *(*static_cast<std::shared_ptr<MprisService*>*>(userdata));
}

// sd-bus reports failure as a negative errno. The first one stops further appends and is returned,
// here and in the helpers below.
int appendStrings(sd_bus_message* reply, const std::vector<std::string>& items)
{
    int r = sd_bus_message_open_container(reply, 'a', "s");
    for (const auto& item : items)
        if (r >= 0)
            r = sd_bus_message_append_basic(reply, 's', item.c_str());
    return r < 0 ? r : sd_bus_message_close_container(reply);
}

// Writes one dictionary entry: the key, then a variant holding the value. Only basic types work,
// as just the first letter of `type` is used for the append. sd-bus takes strings and object paths
// as the char pointer itself but numbers by address, so a length must be passed as a pointer to
// int64_t.
template <typename Value>
int appendEntry(sd_bus_message* reply, const char* key, const char* type, Value value)
{
    int r = sd_bus_message_open_container(reply, 'e', "sv");
    if (r >= 0)
        r = sd_bus_message_append_basic(reply, 's', key);
    if (r >= 0)
        r = sd_bus_message_open_container(reply, 'v', type);
    if (r >= 0)
        r = sd_bus_message_append_basic(reply, type[0], value);
    if (r >= 0)
        r = sd_bus_message_close_container(reply);
    return r < 0 ? r : sd_bus_message_close_container(reply);
}

// The track id is written even without an item, as the "no track" path, because an empty string is
// not a valid object path. Every other entry is left out when there is no item or its value is
// empty; a length of 0 or less counts as unknown.
int appendMetadata(sd_bus_message* reply, const MprisState& state)
{
    int r = sd_bus_message_open_container(reply, 'a', "{sv}");
    if (r >= 0)
        r = appendEntry(reply, "mpris:trackid", "o",
                        state.hasTrack() ? state.trackId.c_str() : noTrack);
    if (r >= 0 && state.hasTrack() && state.lengthUs > 0)
    {
        const int64_t length = state.lengthUs;
        r = appendEntry(reply, "mpris:length", "x", &length);
    }
    if (r >= 0 && state.hasTrack() && !state.title.empty())
        r = appendEntry(reply, "xesam:title", "s", state.title.c_str());
    if (r >= 0 && state.hasTrack() && !state.url.empty())
        r = appendEntry(reply, "xesam:url", "s", state.url.c_str());
    if (r >= 0 && state.hasTrack() && !state.artUrl.empty())
        r = appendEntry(reply, "mpris:artUrl", "s", state.artUrl.c_str());
    return r < 0 ? r : sd_bus_message_close_container(reply);
}

// sd-bus reads a boolean through a pointer to int, so the address of a one-byte bool must not be
// passed.
int appendBool(sd_bus_message* reply, bool value)
{
    const int bit = value ? 1 : 0;
    return sd_bus_message_append_basic(reply, 'b', &bit);
}

int appendDouble(sd_bus_message* reply, double value)
{
    return sd_bus_message_append_basic(reply, 'd', &value);
}
} // namespace

// The vtables' callbacks: each finds the service through the slot's
// userdata (a shared pointer the service owns) and answers from the player.
struct MprisService::Handlers
{
    using Get = int (*)(MprisService&, sd_bus_message*);

    // Answers every property of both vtables by name, from a state read afresh for each request,
    // so a client never gets a cached value. A property added to a vtable needs a branch here that
    // appends exactly the declared type; without one, reading it fails with ENOENT.
    static int property(const char* name, MprisService& service, sd_bus_message* reply)
    {
        const std::string p = name;
        const MprisState state = service.m_player.state();
        if (p == "CanQuit" || p == "CanRaise" || p == "CanSetFullscreen" || p == "CanControl")
            return appendBool(reply, true);
        if (p == "HasTrackList")
            return appendBool(reply, false);
        if (p == "Identity")
            return sd_bus_message_append_basic(reply, 's', "Moravio");
        if (p == "DesktopEntry")
            return sd_bus_message_append_basic(reply, 's', "moravio");
        if (p == "SupportedUriSchemes")
            return appendStrings(reply, entryList(MORAVIO_URI_SCHEMES));
        if (p == "SupportedMimeTypes")
            return appendStrings(reply, entryList(MORAVIO_MIME_TYPES));
        if (p == "Fullscreen")
            return appendBool(reply, state.fullscreen);
        if (p == "PlaybackStatus")
            return sd_bus_message_append_basic(reply, 's', MprisModel::statusName(state.status));
        if (p == "Rate")
            return appendDouble(reply, state.rate);
        if (p == "MinimumRate")
            return appendDouble(reply, service.m_rates.minimum);
        if (p == "MaximumRate")
            return appendDouble(reply, service.m_rates.maximum);
        if (p == "Metadata")
            return appendMetadata(reply, state);
        if (p == "Volume")
            return appendDouble(reply, state.volume);
        if (p == "Position")
            return sd_bus_message_append_basic(reply, 'x', &state.positionUs);
        if (p == "CanGoNext")
            return appendBool(reply, state.canGoNext);
        if (p == "CanGoPrevious")
            return appendBool(reply, state.canGoPrevious);
        if (p == "CanPlay" || p == "CanPause")
            return appendBool(reply, state.hasTrack());
        if (p == "CanSeek")
            return appendBool(reply, state.canSeek);
        return -ENOENT;
    }

    static int get(sd_bus*, const char*, const char*, const char* name, sd_bus_message* reply,
                   void* userdata, sd_bus_error*)
    {
        return property(name, *serviceOf(userdata), reply);
    }

    // Serves the three writable properties: Fullscreen is a boolean, and whatever else arrives
    // here is read as a double, which suits Volume and Rate. Nothing is announced from here;
    // refresh() finds the change when it next compares states.
    static int set(sd_bus*, const char*, const char*, const char* name, sd_bus_message* value,
                   void* userdata, sd_bus_error* error)
    {
        MprisService& service = *serviceOf(userdata);
        const std::string p = name;
        if (p == "Fullscreen")
        {
            int on = 0;
            const int r = sd_bus_message_read_basic(value, 'b', &on);
            if (r < 0)
                return r;
            service.m_player.setFullscreen(on != 0);
            return 1;
        }
        double number = 0.;
        const int r = sd_bus_message_read_basic(value, 'd', &number);
        if (r < 0)
            return r;
        // Must come before the clamp below: std::max(0., NaN) gives 0, so a bad value would mute
        // the player instead of being refused.
        if (std::isnan(number))
            return sd_bus_error_set(error, refusedError, "not a number");
        // A negative volume such as -0.5 becomes 0, which keeps the promise
        // MprisPlayer::setVolume() relies on. There is no upper limit here.
        if (p == "Volume")
            service.m_player.setVolume(std::max(0., number));
        else if (p == "Rate")
        {
            // Out of range is ignored, as the interface asks; 0 would be a pause.
            if (number >= service.m_rates.minimum && number <= service.m_rates.maximum)
                service.m_player.setRate(number);
        }
        return 1;
    }

    static int reply(sd_bus_message* call) { return sd_bus_reply_method_return(call, ""); }

    // One handler for all methods without arguments: the player's action is a template argument,
    // so each instance is a plain function that fits into a vtable. The reply goes out after the
    // action was asked for, which need not mean that it has taken effect.
    template <void (MprisPlayer::*action)()>
    static int simple(sd_bus_message* call, void* userdata, sd_bus_error*)
    {
        (serviceOf(userdata)->m_player.*action)();
        return reply(call);
    }

    static int quit(sd_bus_message* call, void* userdata, sd_bus_error*)
    {
        // The player may end the service as it closes: after this handler.
        std::weak_ptr<MprisService*> alive =
            *static_cast<std::shared_ptr<MprisService*>*>(userdata);
        // The weak pointer covers the time until the message loop runs this: if the service has
        // been destroyed by then, m_self is gone and the call does nothing.
        juce::MessageManager::callAsync(
            [alive]
            {
                if (auto service = alive.lock())
                    (*service)->m_player.quit();
            });
        return reply(call);
    }

    // Announces where the seek should end without waiting for the engine. At 50 s of a 60 s item,
    // +30 s is announced as 60 s and -80 s as 0; with an unknown length only the lower bound
    // applies. An item that cannot seek gets a normal reply and no signal.
    static int seek(sd_bus_message* call, void* userdata, sd_bus_error*)
    {
        MprisService& service = *serviceOf(userdata);
        int64_t offset = 0;
        const int r = sd_bus_message_read_basic(call, 'x', &offset);
        if (r < 0)
            return r;
        // A century either way covers every item and keeps the sums in range.
        const int64_t century = 100LL * 365 * 24 * 3600 * 1'000'000;
        // Without this limit, an offset near the ends of int64_t could overflow when added to the
        // position.
        offset = std::clamp<int64_t>(offset, -century, century);
        // Read before seekBy(), since the target is counted from the position the seek starts at.
        const MprisState before = service.m_player.state();
        if (before.hasTrack() && before.canSeek)
        {
            service.m_player.seekBy(offset);
            int64_t target = std::max<int64_t>(0, before.positionUs + offset);
            if (before.lengthUs > 0)
                target = std::min(target, before.lengthUs);
            service.seekAnnounced(target);
        }
        return reply(call);
    }

    // The track id guards against a client that still shows the previous item: its request must
    // not move the new one. In a 60 s item 60 s is accepted and 61 s is ignored; with an unknown
    // length any position from 0 up passes. An ignored request still gets a normal reply.
    static int setPosition(sd_bus_message* call, void* userdata, sd_bus_error*)
    {
        MprisService& service = *serviceOf(userdata);
        const char* track = nullptr;
        int64_t position = 0;
        int r = sd_bus_message_read_basic(call, 'o', &track);
        if (r >= 0)
            r = sd_bus_message_read_basic(call, 'x', &position);
        if (r < 0)
            return r;
        // Another item's id, or a place outside the item: nothing, as the
        // interface asks.
        const MprisState state = service.m_player.state();
        if (state.hasTrack() && state.canSeek && state.trackId == track && position >= 0 &&
            (state.lengthUs <= 0 || position <= state.lengthUs))
        {
            service.m_player.setPosition(position);
            service.seekAnnounced(position);
        }
        return reply(call);
    }

    // A refusal reaches the caller as a bus error carrying the player's reason, and the same line
    // goes to standard error. The text must therefore hold nothing private, as
    // MprisPlayer::openUri() requires.
    static int openUri(sd_bus_message* call, void* userdata, sd_bus_error* error)
    {
        MprisService& service = *serviceOf(userdata);
        const char* uri = nullptr;
        const int r = sd_bus_message_read_basic(call, 's', &uri);
        if (r < 0)
            return r;
        std::string refusal;
        if (!service.m_player.openUri(uri, refusal))
        {
            std::cerr << "Moravio: OpenUri refused: " << refusal << "\n";
            return sd_bus_error_set(error, refusedError, refusal.c_str());
        }
        return reply(call);
    }
};

namespace
{
using H = MprisService::Handlers;
// Needed on every property MprisModel can report as changed: sd-bus refuses to emit
// PropertiesChanged for one declared without it.
constexpr uint64_t emits = SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE;
// Tells clients that they may keep the value for as long as the object exists, so it suits only
// answers that cannot change while the service runs.
constexpr uint64_t fixed = SD_BUS_VTABLE_PROPERTY_CONST;

// sd-bus keeps a pointer to the table rather than a copy, so both tables need static storage. The
// type strings are a contract with Handlers: "b" here means that property() appends a boolean.
const sd_bus_vtable rootVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Raise", "", "", H::simple<&MprisPlayer::raise>, 0),
    SD_BUS_METHOD("Quit", "", "", H::quit, 0),
    SD_BUS_PROPERTY("CanQuit", "b", H::get, 0, fixed),
    SD_BUS_PROPERTY("CanRaise", "b", H::get, 0, fixed),
    SD_BUS_PROPERTY("CanSetFullscreen", "b", H::get, 0, fixed),
    SD_BUS_PROPERTY("HasTrackList", "b", H::get, 0, fixed),
    SD_BUS_PROPERTY("Identity", "s", H::get, 0, fixed),
    SD_BUS_PROPERTY("DesktopEntry", "s", H::get, 0, fixed),
    SD_BUS_PROPERTY("SupportedUriSchemes", "as", H::get, 0, fixed),
    SD_BUS_PROPERTY("SupportedMimeTypes", "as", H::get, 0, fixed),
    SD_BUS_WRITABLE_PROPERTY("Fullscreen", "b", H::get, H::set, 0, emits),
    SD_BUS_VTABLE_END,
};

// Position has neither flag: it changes all the time while playing, so clients read it when they
// need it and hear of jumps through Seeked. CanPlay and CanPause are both answered from whether
// there is an item.
const sd_bus_vtable playerVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Next", "", "", H::simple<&MprisPlayer::next>, 0),
    SD_BUS_METHOD("Previous", "", "", H::simple<&MprisPlayer::previous>, 0),
    SD_BUS_METHOD("Pause", "", "", H::simple<&MprisPlayer::pause>, 0),
    SD_BUS_METHOD("PlayPause", "", "", H::simple<&MprisPlayer::playPause>, 0),
    SD_BUS_METHOD("Stop", "", "", H::simple<&MprisPlayer::stop>, 0),
    SD_BUS_METHOD("Play", "", "", H::simple<&MprisPlayer::play>, 0),
    SD_BUS_METHOD("Seek", "x", "", H::seek, 0),
    SD_BUS_METHOD("SetPosition", "ox", "", H::setPosition, 0),
    SD_BUS_METHOD("OpenUri", "s", "", H::openUri, 0),
    SD_BUS_SIGNAL("Seeked", "x", 0),
    SD_BUS_PROPERTY("PlaybackStatus", "s", H::get, 0, emits),
    SD_BUS_WRITABLE_PROPERTY("Rate", "d", H::get, H::set, 0, emits),
    SD_BUS_PROPERTY("Metadata", "a{sv}", H::get, 0, emits),
    SD_BUS_WRITABLE_PROPERTY("Volume", "d", H::get, H::set, 0, emits),
    SD_BUS_PROPERTY("Position", "x", H::get, 0, 0),
    SD_BUS_PROPERTY("MinimumRate", "d", H::get, 0, fixed),
    SD_BUS_PROPERTY("MaximumRate", "d", H::get, 0, fixed),
    SD_BUS_PROPERTY("CanGoNext", "b", H::get, 0, emits),
    SD_BUS_PROPERTY("CanGoPrevious", "b", H::get, 0, emits),
    SD_BUS_PROPERTY("CanPlay", "b", H::get, 0, emits),
    SD_BUS_PROPERTY("CanPause", "b", H::get, 0, emits),
    SD_BUS_PROPERTY("CanSeek", "b", H::get, 0, emits),
    SD_BUS_PROPERTY("CanControl", "b", H::get, 0, fixed),
    SD_BUS_VTABLE_END,
};
} // namespace

// A steady clock never runs backwards, so setting the system time cannot look like a seek to the
// model.
int64_t MprisService::steadyClockUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The order matters. The objects are added before the name is taken, so a client that sees the
// name finds them answering. The model then gets its first state, which announces nothing but
// gives refresh() something to compare with. Watching starts last, because it handles waiting
// messages at once. Any failure leaves isConnected() false, and the player runs on without the
// bus.
MprisService::MprisService(MprisPlayer& player, MprisRates rates, Clock clock)
    : m_player(player), m_rates(rates), m_clock(std::move(clock)),
      m_connection(std::make_unique<BusConnection>())
{
    if (!m_connection->isOpen())
    {
        std::cerr << "Moravio: no session bus (" << m_connection->failure()
                  << "); the desktop's media controls will not reach the player\n";
        return;
    }
    sd_bus* bus = m_connection->bus();
    // The slots are the bus's own: they go with it, whether the service
    // closes it or the bus vanishes.
    int r = sd_bus_add_object_vtable(bus, nullptr, objectPath, rootInterface, rootVtable, &m_self);
    if (r >= 0)
        r = sd_bus_add_object_vtable(bus, nullptr, objectPath, playerInterface, playerVtable,
                                     &m_self);
    // takeName() runs only if both vtables were added. It prints its own reason for failing, so
    // the message below is for the vtables alone.
    if (r < 0 || !takeName())
    {
        if (r < 0)
            std::cerr << "Moravio: the media controls' object was refused on the session bus ("
                      << std::strerror(-r) << ")\n";
        m_connection.reset();
        return;
    }
    m_model.update(m_player.state(), m_clock());
    // Capturing `this` is sound because the connection belongs to the service and goes with it.
    m_connection->watch([this] { lost(); });
}

MprisService::~MprisService()
{
    // Cleared first, so that a quit still waiting in the message loop finds its weak pointer
    // expired.
    m_self.reset();
    m_connection.reset();
}

// Tries the plain name, then one with the process id such as
// "org.mpris.MediaPlayer2.moravio.instance4321", so that a second player running at the same time
// can be controlled too. Only "already taken" leads on to the next name; any other error, a
// timeout included, ends the attempt. The timeout stays set as the connection's default for later
// calls.
bool MprisService::takeName()
{
    sd_bus* bus = m_connection->bus();
    sd_bus_set_method_call_timeout(bus, nameRequestTimeoutUs);
    const std::string instance = std::string(baseName) + ".instance" + std::to_string(getpid());
    for (const std::string& name : {std::string(baseName), instance})
    {
        // Waits for the bus to answer. With no flags the request neither queues behind the present
        // owner nor replaces it, so a taken name comes back at once as EEXIST.
        const int r = sd_bus_request_name(bus, name.c_str(), 0);
        if (r >= 0)
        {
            m_busName = name;
            return true;
        }
        if (r != -EEXIST)
        {
            std::cerr << "Moravio: the session bus refused the media player's name ("
                      << std::strerror(-r) << ")\n";
            return false;
        }
    }
    std::cerr << "Moravio: the media player's names are taken on the session bus\n";
    return false;
}

// All three parts are needed: the constructor drops the connection after a failed setup, keeps an
// unopened one when there is no bus, and lost() clears the name.
bool MprisService::isConnected() const
{
    return m_connection && m_connection->isOpen() && !m_busName.empty();
}

// Called from inside BusConnection::drop(), so it leaves the connection object alone. Clearing the
// name is enough to make refresh() and seekAnnounced() return early from then on.
void MprisService::lost()
{
    m_busName.clear();
}

// To be called after the player's state may have changed; a call with nothing new sends nothing.
// Several changes since the last call go out together, at most one PropertiesChanged for each
// interface.
void MprisService::refresh()
{
    if (!isConnected())
        return;
    const MprisChanges changes = m_model.update(m_player.state(), m_clock());
    if (!changes.any())
        return;
    announce(changes);
    // The signals were queued outside a bus handler, so the socket has to be watched for writing
    // until they are gone.
    if (m_connection)
        m_connection->flushLater();
}

// Passes names only: sd-bus fetches the values through Handlers::get() while it builds the signal,
// so they come from the player's state at that moment. Must be called with an open connection,
// which refresh() has checked.
void MprisService::announce(const MprisChanges& changes)
{
    sd_bus* bus = m_connection->bus();
    const auto emit = [bus](const char* interface, const std::vector<const char*>& names)
    {
        if (names.empty())
            return;
        std::vector<char*> list;
        // The sd-bus function wants non-const pointers but does not write through them. The names
        // are string literals, so they outlive the call.
        for (const char* name : names)
            list.push_back(const_cast<char*>(name));
        // The list has no length of its own; the null pointer marks its end.
        list.push_back(nullptr);
        const int r = sd_bus_emit_properties_changed_strv(bus, objectPath, interface, list.data());
        if (r < 0)
            std::cerr << "Moravio: PropertiesChanged not sent (" << std::strerror(-r) << ")\n";
    };
    emit(rootInterface, changes.root);
    emit(playerInterface, changes.player);
    if (changes.seekedToUs)
        sd_bus_emit_signal(bus, objectPath, playerInterface, "Seeked", "x", *changes.seekedToUs);
}

// Called by the Seek and SetPosition handlers, thus from within BusConnection::process(), which
// sets up the socket watch again itself; flushLater() is not needed here. The model must be told
// as well, or the next refresh() would take the new position for a jump and send Seeked a second
// time.
void MprisService::seekAnnounced(int64_t positionUs)
{
    if (!isConnected())
        return;
    sd_bus_emit_signal(m_connection->bus(), objectPath, playerInterface, "Seeked", "x", positionUs);
    m_model.seekAnnounced(positionUs, m_clock());
}
