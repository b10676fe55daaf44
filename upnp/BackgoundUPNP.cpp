#include "BackgoundUPNP.h"

#include "engine/VLCInstancePtr.h"
#include "upnp/NetworkChangeWatch.h"
#include "upnp/NetworkInterface.h"
#include "upnp/VLCUPNPMediaList.h"

#include <iostream>

BackgoundUPNP::BackgoundUPNP() : juce::Thread("BackgoundUPNP")
{
    pVLCInstance_.mayInit();
    m_networkWatch = std::make_unique<NetworkChangeWatch>([this] { considerStart(); });
    considerStart();
}

BackgoundUPNP::~BackgoundUPNP()
{
    m_networkWatch.reset();
    signalThreadShouldExit();
    notify();
    waitForThreadToExit(-1);
    std::unique_ptr<VLCUPNPMediaList> last;
    {
        const juce::ScopedLock hold(m_lock);
        last = std::move(m_mediaList);
    }
}

void BackgoundUPNP::stopWatchingNetwork()
{
    m_networkWatch.reset();
}

void BackgoundUPNP::considerStart()
{
    if (!m_policy.shouldStart(m_state, [] { return NetworkInterface::anyUsableForDiscovery(); }))
        return;
    m_state = State::starting;
    m_startAsked = true;
    notify();
}

void BackgoundUPNP::run()
{
    // A notify() before wait() is kept: a start asked for in between is not
    // missed.
    while (!threadShouldExit())
    {
        if (m_startAsked.exchange(false))
            startDiscovery();
        else
            wait(-1);
    }
    std::unique_ptr<VLCUPNPMediaList> last;
    {
        const juce::ScopedLock hold(m_lock);
        last = std::move(m_mediaList);
    }
}

void BackgoundUPNP::startDiscovery()
{
    auto created = std::make_unique<VLCUPNPMediaList>();
    if (!created->hasList())
    {
        m_state = State::failed;
        return;
    }
    {
        const juce::ScopedLock hold(m_lock);
        std::swap(m_mediaList, created);
    }
    m_state = State::running;
    // The object held before, if any, is released outside the lock.
}

std::vector<UPNPListEntry> BackgoundUPNP::getUPNPList(const std::vector<std::string>& path)
{
    if (path.empty())
        considerStart();
    const juce::ScopedLock hold(m_lock);
    if (!m_mediaList)
        return {};
    return m_mediaList->getUPNPList(path);
}

void BackgoundUPNPCloser::operator()(BackgoundUPNP* upnp) const
{
    upnp->stopWatchingNetwork();
    upnp->signalThreadShouldExit();
    upnp->notify();
    if (!upnp->waitForThreadToExit(BackgoundUPNP::closeWaitMs))
    {
        std::cerr << "Moravio: UPnP discovery is still starting or stopping; it is left to end "
                     "on its own\n";
        // A thread of its own waits for it to end and then deletes it (when
        // that thread cannot start, the object is left as it is).
        juce::Thread::launch(
            [upnp]
            {
                upnp->waitForThreadToExit(-1);
                delete upnp;
            });
        return;
    }
    delete upnp;
}
