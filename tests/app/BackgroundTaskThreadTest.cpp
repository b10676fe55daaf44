// The front page's background thread: steps at the task's own pace while it
// has work, no step at all once it has none, and a step again when woken.
#include "app/BackgroundTaskThread.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

using moravio::test::pumpFor;
using moravio::test::pumpUntil;

namespace
{
// A task with `work` items left: a step takes one and asks for the next step
// 10 ms later; a step that finds none asks to sleep.
struct CountingTask
{
    std::atomic<int> work{0};
    std::atomic<int> steps{0};
    // While set, a step waits for it to clear (a wake arrives mid-step).
    std::atomic<bool> holdStep{false};
    std::atomic<bool> inStep{false};

    int step()
    {
        ++steps;
        // What there is to do is seen first, as a real step sees it.
        const bool hasWork = work > 0;
        inStep = true;
        while (holdStep)
            juce::Thread::sleep(1);
        inStep = false;
        if (!hasWork)
            return BackgroundTaskThread::untilWoken;
        --work;
        return 10;
    }
};
} // namespace

TEST(BackgroundTaskThread, StepsThroughItsWorkThenSleepsUntilWoken)
{
    CountingTask task;
    task.work = 5;
    BackgroundTaskThread thread("test task", [&] { return task.step(); });
    thread.start();
    ASSERT_TRUE(pumpUntil([&] { return task.work == 0 && task.steps == 6; }, 10000));

    // Asleep: no step in longer than JUCE's time-slice thread ever waits.
    pumpFor(1200);
    EXPECT_EQ(task.steps, 6);

    task.work = 2;
    thread.wake();
    EXPECT_TRUE(pumpUntil([&] { return task.work == 0 && task.steps == 9; }, 10000));
    thread.stop(5000);
}

TEST(BackgroundTaskThread, AWakeDuringAStepIsNotLost)
{
    CountingTask task;
    BackgroundTaskThread thread("test task", [&] { return task.step(); });
    thread.start();
    ASSERT_TRUE(pumpUntil([&] { return task.steps == 1 && !task.inStep; }, 10000));

    task.holdStep = true;
    thread.wake();
    ASSERT_TRUE(pumpUntil([&] { return task.inStep.load(); }, 10000));
    // Work appears, and its wake comes, while the step that found none runs.
    task.work = 1;
    thread.wake();
    task.holdStep = false;
    EXPECT_TRUE(pumpUntil([&] { return task.work == 0; }, 10000));
}
