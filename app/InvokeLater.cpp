/*
 * Collects functions from any thread under a lock and runs them on the message thread when JUCE
 * delivers the async update.
 */
#include "InvokeLater.h"

const boost::function<void()>& noWork()
{
    static const boost::function<void()> nop = [] {};
    return nop;
}

InvokeLater::~InvokeLater()
{
    cancelPendingUpdate();
    close();
}

void InvokeLater::queuef(const boost::function<void()>& f)
{
    {
        const juce::ScopedLock guard(m_lock);
        m_pending.push_back(f);
    }
    triggerAsyncUpdate();
}

void InvokeLater::close()
{
    const juce::ScopedLock guard(m_lock);
    m_pending.clear();
}

void InvokeLater::handleAsyncUpdate()
{
    for (;;)
    {
        boost::function<void()> next = noWork();
        {
            const juce::ScopedLock guard(m_lock);
            if (m_pending.empty())
                return;
            // Swapping takes the function out without copying it and leaves the no-op in the slot,
            // which the pop then removes.
            next.swap(m_pending.back());
            m_pending.pop_back();
        }
        next();
    }
}
