/*
 * Opens a non-blocking routing socket and reads it in two ways through one shared buffer: drain()
 * throws waiting datagrams away, while dump() sends a numbered request and walks the reply, which
 * receiveFromKernel() fetches one datagram at a time. A dump also consumes change notices that
 * arrive meanwhile. The headers handed to the callback point into the buffer, so they hold only
 * until the next read.
 */
#include "NetlinkSocket.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>

namespace
{
// Large enough for any datagram of a dump (the kernel fills at most a few
// pages at a time).
const std::size_t bufferSize = 64 * 1024;
} // namespace

NetlinkSocket::NetlinkSocket(unsigned groups) : m_buffer(bufferSize)
{
    m_fd = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    sockaddr_nl local = {};
    local.nl_family = AF_NETLINK;
    local.nl_groups = groups;
    if (m_fd >= 0 && bind(m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0)
        return;
    // Printed before close(), which may overwrite errno.
    std::cerr << "Moravio: no routing socket to read the network interfaces: "
              << std::strerror(errno) << "\n";
    if (m_fd >= 0)
        close(m_fd);
    // Marks the socket as not open and keeps the destructor from closing the descriptor a second
    // time.
    m_fd = -1;
}

NetlinkSocket::~NetlinkSocket()
{
    if (m_fd >= 0)
        close(m_fd);
}

long NetlinkSocket::receiveFromKernel(int waitMs)
{
    pollfd readable = {m_fd, POLLIN, 0};
    if (poll(&readable, 1, waitMs) <= 0)
        return -1;
    sockaddr_nl sender = {};
    socklen_t senderSize = sizeof sender;
    // MSG_TRUNC returns the datagram's real length even when it exceeds the buffer, which is how
    // the size check below notices a cut.
    const ssize_t size = recvfrom(m_fd, m_buffer.data(), m_buffer.size(), MSG_TRUNC,
                                  reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (size < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    if ((std::size_t)size > m_buffer.size())
        return -1; // cut short: the message cannot be read whole
    // Port id 0 is the kernel's; a datagram from another sender counts as nothing read, so dump()
    // goes on waiting.
    return sender.nl_pid == 0 ? (long)size : 0;
}

bool NetlinkSocket::drain()
{
    bool whole = true;
    for (int i = 0; m_fd >= 0 && i < drainLimit; ++i)
    {
        if (recv(m_fd, m_buffer.data(), m_buffer.size(), MSG_DONTWAIT) >= 0 || errno == EINTR)
            continue;
        // ENOBUFS reports dropped messages but leaves the socket readable, so the loop goes on; an
        // empty queue (EAGAIN) ends it.
        if (errno == ENOBUFS)
            whole = false;
        else
            break;
    }
    return whole;
}

bool NetlinkSocket::dump(int type, const std::function<void(const nlmsghdr&)>& onMessage)
{
    if (m_fd < 0)
        return false;
    struct
    {
        nlmsghdr header;
        rtgenmsg body;
    } request = {};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof request.body);
    request.header.nlmsg_type = (unsigned short)type;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    // A new number for each request tells its reply from what is left of a dump given up earlier.
    request.header.nlmsg_seq = ++m_sequence;
    request.body.rtgen_family = AF_UNSPEC;
    sockaddr_nl kernel = {};
    kernel.nl_family = AF_NETLINK;
    if (sendto(m_fd, &request, request.header.nlmsg_len, 0,
               reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel) < 0)
    {
        std::cerr << "Moravio: the network interfaces could not be asked for: "
                  << std::strerror(errno) << "\n";
        return false;
    }
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole reply: once 300 ms have passed, the next wait gets at most
    // 700.
    const auto end = Clock::now() + std::chrono::milliseconds(replyWaitMs);
    for (;;)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        const long size = left > 0 ? receiveFromKernel((int)left) : -1;
        if (size < 0)
        {
            std::cerr << "Moravio: the kernel's list of network interfaces did not come whole\n";
            return false;
        }
        // Each message lies whole within the datagram, or the rest is
        // not read.
        for (std::size_t at = 0; at + sizeof(nlmsghdr) <= (std::size_t)size;)
        {
            const auto* h = reinterpret_cast<const nlmsghdr*>(m_buffer.data() + at);
            if (h->nlmsg_len < sizeof(nlmsghdr) || h->nlmsg_len > (std::size_t)size - at)
                break;
            // Moves on before the sequence check, so that its continue cannot loop on the same
            // message. Lengths round up to 4: a 30-byte message advances by 32.
            at += NLMSG_ALIGN(h->nlmsg_len);
            if (h->nlmsg_seq != m_sequence)
                continue; // a notice, or the rest of an earlier dump
            if (h->nlmsg_type == NLMSG_DONE)
                return true;
            if (h->nlmsg_type == NLMSG_ERROR)
            {
                std::cerr << "Moravio: the kernel refused to list the network interfaces\n";
                return false;
            }
            onMessage(*h);
        }
    }
}
