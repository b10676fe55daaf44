/*
 * Runs work on a pool of one thread and posts its completion to the message thread, with a ticket
 * per job to cancel it by. The job and its completion own the ticket but hold Shared weakly, so a
 * completion that outlives the owner finds nothing to lock and drops done.
 */
#include "OpenSubtitlesJobs.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <vector>

// What the jobs and their completions share: whether the owner is still
// there, and the tickets in flight so that the owner can cancel them.
struct OpenSubtitlesJobs::Shared
{
    juce::CriticalSection lock; // guards the two members below
    bool alive = true;
    std::vector<std::weak_ptr<Ticket>> tickets;
};

void OpenSubtitlesJobs::Ticket::cancel()
{
    transfer.cancel();
}

OpenSubtitlesJobs::OpenSubtitlesJobs()
    : m_shared(std::make_shared<Shared>()),
      m_pool(std::make_unique<juce::ThreadPool>(1, 0, juce::Thread::Priority::normal))
{
}

OpenSubtitlesJobs::~OpenSubtitlesJobs()
{
    std::vector<std::weak_ptr<Ticket>> tickets;
    {
        const juce::ScopedLock lock(m_shared->lock);
        m_shared->alive = false;
        tickets.swap(m_shared->tickets);
    }
    // Cancelled from the swapped-out list, after the lock is released.
    for (const auto& weak : tickets)
        if (const auto ticket = weak.lock())
            ticket->cancel();
    // Comes after the cancelling, so the running job is already ending while this waits, 5000 ms
    // at most; queued jobs are removed.
    m_pool->removeAllJobs(true, 5000);
}

std::shared_ptr<OpenSubtitlesJobs::Ticket>
OpenSubtitlesJobs::start(std::function<void(opensubtitles::Transport)> work,
                         std::function<void()> done)
{
    auto ticket = std::make_shared<Ticket>();
    {
        const juce::ScopedLock lock(m_shared->lock);
        auto& tickets = m_shared->tickets;
        // Expired tickets are dropped at each start, which keeps the list from growing with every
        // job.
        tickets.erase(std::remove_if(tickets.begin(), tickets.end(),
                                     [](const std::weak_ptr<Ticket>& t) { return t.expired(); }),
                      tickets.end());
        tickets.push_back(ticket);
    }
    std::weak_ptr<Shared> shared = m_shared;
    m_pool->addJob(
        [ticket, shared, work = std::move(work), done = std::move(done)]() mutable
        {
            // A job cancelled while still queued skips its work; its completion is posted all the
            // same and drops itself.
            if (!ticket->isCancelled())
                work(ticket->transfer.transport());
            juce::MessageManager::callAsync(
                [ticket, shared, done = std::move(done)]
                {
                    const auto owner = shared.lock();
                    // Tested again because the ticket may be cancelled between the end of work and
                    // this call.
                    if (owner == nullptr || ticket->isCancelled())
                        return;
                    {
                        const juce::ScopedLock lock(owner->lock);
                        if (!owner->alive)
                            return;
                    }
                    done();
                });
        });
    return ticket;
}
