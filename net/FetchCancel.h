#pragma once

#include <atomic>
#include <functional>
#include <mutex>

// Cancels a transfer from another thread. cancel() returns at once; the
// transfer that watches this token ends within a few milliseconds, with
// FetchFailure::cancelled. A token once cancelled stays cancelled.
//
// Threads: any. The wake function is set by the thread running the transfer
// and called under m_lock, so it never runs after that thread cleared it.
class FetchCancel
{
public:
    void cancel();
    bool cancelled() const { return m_cancelled.load(); }

    // The running transfer's wake-up (called once on cancel), or an empty
    // function when it ends. Called by the transfer's thread.
    void setWake(std::function<void()> wake);

private:
    std::atomic<bool> m_cancelled{false};
    std::mutex m_lock;            // guards m_wake
    std::function<void()> m_wake; // guarded by m_lock
};
