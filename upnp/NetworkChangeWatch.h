#pragma once

#include <functional>
#include <memory>

class NetlinkSocket;

// Tells when the network changes: a link comes or goes, goes up or down, an
// address is added, removed or becomes usable. The kernel's notices arrive
// on a routing socket watched by the message loop, so no thread or timer of
// its own runs: at rest nothing wakes up.
//
// Threads: constructed, called back and destroyed on the message thread.
// Without a message loop (or a routing socket) nothing is called back.
class NetworkChangeWatch
{
public:
    // `onChange` runs once for each batch of notices read together.
    explicit NetworkChangeWatch(std::function<void()> onChange);
    ~NetworkChangeWatch();
    NetworkChangeWatch(const NetworkChangeWatch&) = delete;
    NetworkChangeWatch& operator=(const NetworkChangeWatch&) = delete;

private:
    void readNotices();

    std::function<void()> m_onChange;
    std::unique_ptr<NetlinkSocket> m_socket;
    bool m_registered = false;
};
