/*
 * Checks the order and lifetime of calls given to InvokeLater. Pending calls run while the test
 * thread pumps messages, newest first, and close() or destroying the queue drops those still
 * waiting.
 */
#include "app/InvokeLater.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using moravio::test::pumpFor;
using moravio::test::pumpUntil;

TEST(InvokeLater, RunsTheMostRecentFirstAndTakesNewWorkInTheSamePass)
{
    InvokeLater queue;
    std::vector<std::string> order;
    std::thread other(
        [&]
        {
            queue.queuef([&] { order.push_back("A"); });
            queue.queuef(
                [&]
                {
                    order.push_back("B");
                    // Queued from inside a running call: runs before A, which was
                    // already pending.
                    queue.queuef([&] { order.push_back("C"); });
                });
        });
    // Joining before pumping leaves A and B both pending, so the newer B must run first, whatever
    // the thread's timing.
    other.join();
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 3; }, 2000));
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "A"}));
}

TEST(InvokeLater, ClosedWorkNeverRunsButLaterWorkDoes)
{
    InvokeLater queue;
    int ran = 0;
    queue.queuef([&] { ran += 1; });
    queue.queuef([&] { ran += 10; });
    queue.close();
    pumpFor(50);
    EXPECT_EQ(ran, 0);
    // The amounts differ so that a late call shows: 100 means neither earlier one ran, 111 would
    // mean both did.
    queue.queuef([&] { ran += 100; });
    ASSERT_TRUE(pumpUntil([&] { return ran == 100; }, 2000));
}

TEST(InvokeLater, DestroyingTheQueueDiscardsPendingWork)
{
    int ran = 0;
    {
        InvokeLater queue;
        queue.queuef([&] { ++ran; });
    }
    pumpFor(50);
    EXPECT_EQ(ran, 0);
}
