#include "BackgoundUPNP.h"

#include "engine/VLCInstancePtr.h"
#include "upnp/VLCUPNPMediaList.h"

#include <iostream>

BackgoundUPNP::BackgoundUPNP() : juce::Thread("BackgoundUPNP")
{
    pVLCInstance_.mayInit();
}

BackgoundUPNP::~BackgoundUPNP()
{
    signalThreadShouldExit();
    notify();
    waitForThreadToExit(-1);
    std::unique_ptr<VLCUPNPMediaList> last;
    {
        const juce::ScopedLock hold(m_lock);
        last = std::move(m_mediaList);
    }
}

void BackgoundUPNP::run()
{
    if (threadShouldExit())
        return;
    auto created = std::make_unique<VLCUPNPMediaList>();
    {
        const juce::ScopedLock hold(m_lock);
        std::swap(m_mediaList, created);
    }
    // The object held before, if any, is released outside the lock.
    created.reset();
    // The engine keeps the tree up to date by itself until the window closes.
    while (!threadShouldExit())
        wait(-1);
    {
        const juce::ScopedLock hold(m_lock);
        created = std::move(m_mediaList);
    }
}

std::vector<UPNPListEntry> BackgoundUPNP::getUPNPList(const std::vector<std::string>& path)
{
    const juce::ScopedLock hold(m_lock);
    if (!m_mediaList)
        return {};
    return m_mediaList->getUPNPList(path);
}

bool BackgoundUPNP::hasMediaList() const
{
    const juce::ScopedLock hold(m_lock);
    return m_mediaList != nullptr;
}

bool BackgoundUPNP::isDiscovering() const
{
    const juce::ScopedLock hold(m_lock);
    return m_mediaList != nullptr && m_mediaList->hasList();
}

void BackgoundUPNPCloser::operator()(BackgoundUPNP* upnp) const
{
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
