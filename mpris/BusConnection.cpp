#include "BusConnection.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <poll.h>

namespace
{
uint64_t monotonicNowUs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint64_t)now.tv_sec * 1'000'000u + (uint64_t)now.tv_nsec / 1000u;
}
} // namespace

BusConnection::BusConnection()
{
    // Only the session bus's own address is used; the connection never
    // starts a bus (no autolaunch).
    const int result = sd_bus_open_user(&m_bus);
    if (result < 0)
    {
        m_bus = nullptr;
        m_failure = std::strerror(-result);
    }
}

BusConnection::~BusConnection()
{
    m_self.reset();
    stopTimer();
    if (m_watchedEvents != 0)
        juce::LinuxEventLoop::unregisterFdCallback(m_fd);
    if (m_bus != nullptr)
        sd_bus_close_unref(m_bus); // never waits for the daemon
}

void BusConnection::watch(std::function<void()> onLost)
{
    m_onLost = std::move(onLost);
    if (m_bus == nullptr)
        return;
    m_fd = sd_bus_get_fd(m_bus);
    if (m_fd < 0)
    {
        drop(-m_fd, "its socket");
        return;
    }
    process();
}

void BusConnection::flushLater()
{
    rearm();
}

void BusConnection::timerCallback()
{
    stopTimer();
    process();
}

void BusConnection::process()
{
    if (m_bus == nullptr)
        return;
    // A handler may drop the connection, or end this object: the loop
    // checks that both are still there before each round.
    std::weak_ptr<BusConnection*> alive = m_self;
    for (;;)
    {
        const int result = sd_bus_process(m_bus, nullptr);
        if (alive.expired() || m_bus == nullptr)
            return;
        if (result < 0)
        {
            drop(-result, "a message");
            return;
        }
        if (result == 0)
            break;
    }
    rearm();
}

void BusConnection::rearm()
{
    if (m_bus == nullptr)
        return;
    if (sd_bus_is_open(m_bus) <= 0)
    {
        drop(ENOTCONN, "the connection");
        return;
    }
    const int events = sd_bus_get_events(m_bus);
    if (events < 0)
    {
        drop(-events, "the connection");
        return;
    }
    const auto wanted = (short)(events & (POLLIN | POLLOUT));
    if (wanted != m_watchedEvents)
    {
        if (m_watchedEvents != 0)
            juce::LinuxEventLoop::unregisterFdCallback(m_fd);
        m_watchedEvents = wanted;
        // The loop may still run a copy of an earlier callback in the pass
        // that replaced it: each copy checks that the object is alive.
        std::weak_ptr<BusConnection*> alive = m_self;
        juce::LinuxEventLoop::registerFdCallback(
            m_fd,
            [alive](int)
            {
                if (auto self = alive.lock())
                    (*self)->process();
            },
            wanted);
    }
    uint64_t deadlineUs = UINT64_MAX;
    if (sd_bus_get_timeout(m_bus, &deadlineUs) < 0 || deadlineUs == UINT64_MAX)
    {
        stopTimer();
        return;
    }
    const uint64_t now = monotonicNowUs();
    const uint64_t waitMs = deadlineUs > now ? (deadlineUs - now + 999u) / 1000u : 0u;
    startTimer((int)std::min<uint64_t>(std::max<uint64_t>(waitMs, 1u), 60'000u));
}

void BusConnection::drop(int error, const char* where)
{
    std::cerr << "Moravio: the session bus went (" << where << ": " << std::strerror(error)
              << "); the desktop's media controls no longer reach the player\n";
    stopTimer();
    if (m_watchedEvents != 0)
        juce::LinuxEventLoop::unregisterFdCallback(m_fd);
    m_watchedEvents = 0;
    sd_bus_close_unref(m_bus);
    m_bus = nullptr;
    if (auto onLost = std::move(m_onLost))
        onLost();
}
