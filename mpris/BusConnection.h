#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <string>

struct sd_bus;

// One connection to the session bus (sd-bus), driven from the toolkit's
// message loop: its socket is watched there, for reading always and for
// writing only while messages wait to go out, and a timer runs only while a
// call waits for its reply. Nothing wakes up while the bus is quiet, and no
// thread of its own is made.
//
// When the bus goes (the daemon ends, the socket fails) the connection is
// dropped with one line on standard error, `onLost` is called once, and
// nothing more happens: the player goes on without the bus.
//
// Message thread only.
class BusConnection : private juce::Timer
{
public:
    // Opens the session bus ($DBUS_SESSION_BUS_ADDRESS, else the user's
    // runtime folder). Without one, isOpen() is false and `failure` says why.
    BusConnection();
    ~BusConnection() override;

    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    bool isOpen() const { return m_bus != nullptr; }
    const std::string& failure() const { return m_failure; }
    // Null once dropped. Owned here.
    sd_bus* bus() const { return m_bus; }

    // Starts watching the socket (after the objects are added).
    void watch(std::function<void()> onLost);
    // Messages were queued outside a bus handler (signals): they go out, or
    // the socket is watched until it takes them.
    void flushLater();

private:
    void timerCallback() override;
    // Handles whatever the bus has for us, then watches for what comes next.
    void process();
    void rearm();
    void drop(int error, const char* where);

    sd_bus* m_bus = nullptr;
    std::string m_failure;
    std::function<void()> m_onLost;
    int m_fd = -1;
    short m_watchedEvents = 0; // the events the loop polls for; 0: not registered
    std::shared_ptr<BusConnection*> m_self = std::make_shared<BusConnection*>(this);
};
