/*
 * Repeats the step given at construction on a juce::Thread, sleeping between steps for the time
 * each one returns.
 */
#include "BackgroundTaskThread.h"

BackgroundTaskThread::BackgroundTaskThread(const juce::String& name, std::function<int()> step)
    : juce::Thread(name), m_step(std::move(step))
{
}

BackgroundTaskThread::~BackgroundTaskThread()
{
    // The thread must end before m_step is destroyed, since run() calls it.
    stop(destructorStopTimeoutMs);
}

void BackgroundTaskThread::start()
{
    startThread();
}

void BackgroundTaskThread::stop(int timeoutMs)
{
    stopThread(timeoutMs);
}

void BackgroundTaskThread::wake()
{
    notify();
}

void BackgroundTaskThread::run()
{
    while (!threadShouldExit())
    {
        const int waitMs = m_step();
        if (threadShouldExit())
            break;
        // notify() (a wake, or the stop) ends either wait early.
        wait(waitMs < 0 ? -1 : waitMs);
    }
}
