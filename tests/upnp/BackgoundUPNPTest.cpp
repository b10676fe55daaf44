#include "upnp/BackgoundUPNP.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
// A discovery thread that stays inside the engine, deaf to requests to end,
// until the test lets it out; it records its own destruction.
class StuckDiscovery : public BackgoundUPNP
{
public:
    explicit StuckDiscovery(std::atomic<bool>& destroyed) : m_destroyed(destroyed) {}
    ~StuckDiscovery() override { m_destroyed = true; }
    void run() override
    {
        while (!release)
            juce::Thread::sleep(5);
    }
    std::atomic<bool> release{false};

private:
    std::atomic<bool>& m_destroyed;
};

TEST(BackgoundUPNPCloser, AThreadLetGoIsDeletedOnceItHasEnded)
{
    std::atomic<bool> destroyed{false};
    auto* stuck = new StuckDiscovery(destroyed);
    ASSERT_TRUE(stuck->startThread());
    BackgoundUPNPCloser()(stuck); // returns after closeWaitMs, the thread let go
    EXPECT_FALSE(destroyed);

    stuck->release = true; // alive until its thread has ended
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;
    while (!destroyed && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep(10);
    EXPECT_TRUE(destroyed);
}
} // namespace
