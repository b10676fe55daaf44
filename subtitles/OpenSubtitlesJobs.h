#pragma once

#include "OpenSubtitlesTransfer.h"

#include <functional>
#include <memory>

// Runs the REST exchanges off the message thread, one at a time, and hands
// each result back on the message thread. Each job gets a transfer of its
// own; cancelling the job's ticket ends its transfer at once and drops its
// completion. Going away cancels every job and waits only for the one
// running to notice (its transfer is cancelled, so that is quick).
// Threads: start() and the tickets' cancel() from the message thread; the
// work on the pool's thread; done on the message thread.
class OpenSubtitlesJobs
{
public:
    class Ticket
    {
    public:
        void cancel();
        bool isCancelled() const { return transfer.isCancelled(); }
        OpenSubtitlesTransfer transfer;
    };

    OpenSubtitlesJobs();
    ~OpenSubtitlesJobs();
    OpenSubtitlesJobs(const OpenSubtitlesJobs&) = delete;
    OpenSubtitlesJobs& operator=(const OpenSubtitlesJobs&) = delete;

    // work: runs on the pool's thread with the ticket's transport. done: runs
    // on the message thread after work, unless the ticket was cancelled or the
    // jobs are gone by then.
    std::shared_ptr<Ticket> start(std::function<void(opensubtitles::Transport)> work,
                                  std::function<void()> done);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<juce::ThreadPool> m_pool;
};
