#pragma once

#include <juce_events/juce_events.h>

#include <boost/function.hpp>

#include <vector>

// A parameterless function that does nothing, shared by every queue.
const boost::function<void()>& noWork();

// The player window's queue of work for the message thread. Functions queued
// from any thread run on the message thread, most recent first; functions
// queued while the queue runs are taken in the same pass.
//
// Lock: m_lock guards m_pending only; it is never held while a function
// runs, so a running function may queue more work.
class InvokeLater : public juce::AsyncUpdater
{
public:
    InvokeLater() = default;
    ~InvokeLater() override; // discards what is pending

    // Any thread: appends a copy of f and wakes the message thread.
    void queuef(const boost::function<void()>& f);
    // Any thread: discards every pending function without running it.
    void close();

    void handleAsyncUpdate() override;

private:
    std::vector<boost::function<void()>> m_pending; // guarded by m_lock
    juce::CriticalSection m_lock;
};
