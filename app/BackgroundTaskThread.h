#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// A thread that runs one task step after step. While the task has work, each
// step says how long to wait before the next; once it has none, the thread
// sleeps without waking until wake() is called, so a task at rest costs
// nothing. A wake() during a step is not lost: the next step follows at once.
//
// Threads: the step runs on this thread; wake() from any thread; start() and
// stop() from the owner's thread. The step must not outlive what it uses:
// the owner stops the thread before those go.
class BackgroundTaskThread : private juce::Thread
{
public:
    // What a step returns when the task has nothing left to do.
    static constexpr int untilWoken = -1;

    // step: the work of one step; returns the wait (ms) before the next one,
    // or untilWoken.
    BackgroundTaskThread(const juce::String& name, std::function<int()> step);
    // Stops the thread (see stop()) if it still runs.
    ~BackgroundTaskThread() override;

    void start();
    // Asks the thread to end, wakes it and waits at most timeoutMs for a step
    // that is running to return.
    void stop(int timeoutMs);
    // Runs a step soon, whether the task was waiting or sleeping.
    void wake();

private:
    static constexpr int destructorStopTimeoutMs = 30000;

    void run() override;

    std::function<int()> m_step;
};
