#include "NetworkChangeWatch.h"

#include "upnp/NetlinkSocket.h"

#include <juce_events/juce_events.h>

#include <linux/rtnetlink.h>
#include <poll.h>

#include <iostream>

NetworkChangeWatch::NetworkChangeWatch(std::function<void()> onChange)
    : m_onChange(std::move(onChange)), m_socket(std::make_unique<NetlinkSocket>(
                                           RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR))
{
    if (!m_socket->isOpen())
        return;
    juce::LinuxEventLoop::registerFdCallback(
        m_socket->fd(), [this](int) { readNotices(); }, POLLIN);
    m_registered = true;
}

NetworkChangeWatch::~NetworkChangeWatch()
{
    if (m_registered)
        juce::LinuxEventLoop::unregisterFdCallback(m_socket->fd());
}

void NetworkChangeWatch::readNotices()
{
    // Notices lost to a full socket are changes too: the caller reads the
    // whole state again in any case.
    if (!m_socket->drain())
        std::cerr << "Moravio: network change notices were lost; the interfaces are read again\n";
    m_onChange();
}
