#pragma once

#include <functional>
#include <vector>

struct nlmsghdr;

// A socket on the kernel's routing messages (AF_NETLINK, NETLINK_ROUTE),
// closed with the object. It can listen to groups of change notices and ask
// the kernel for a dump of its links or addresses. Only messages sent by the
// kernel are handed on: another process can address this socket too.
//
// Threads: one thread at a time (the message thread in the player).
class NetlinkSocket
{
public:
    // Opens the socket, non-blocking, listening to `groups` (RTMGRP_* bits;
    // 0 for none). On failure isOpen() is false and one line went to stderr.
    explicit NetlinkSocket(unsigned groups);
    ~NetlinkSocket();
    NetlinkSocket(const NetlinkSocket&) = delete;
    NetlinkSocket& operator=(const NetlinkSocket&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

    // Reads the messages waiting (at most drainLimit datagrams, so that a
    // flood cannot hold the caller; the rest stays readable), without
    // waiting for more. False when the kernel dropped some for want of room
    // (the socket goes on working).
    bool drain();

    // Asks for a dump of `type` (RTM_GETLINK, RTM_GETADDR) of every family
    // and hands each of its messages to `onMessage`, waiting at most
    // replyWaitMs in all for the reply. False, with a line on stderr, when
    // the dump could not be had whole.
    bool dump(int type, const std::function<void(const nlmsghdr&)>& onMessage);

    static constexpr int replyWaitMs = 1000;
    static constexpr int drainLimit = 256;

private:
    // One datagram from the kernel into m_buffer, waiting at most
    // `waitMs`: its size, 0 when nothing (or only a message of another
    // sender) was read, -1 on an error or when nothing came in time.
    long receiveFromKernel(int waitMs);

    int m_fd = -1;
    unsigned m_sequence = 0;
    std::vector<char> m_buffer;
};
