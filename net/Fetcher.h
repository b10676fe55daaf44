#pragma once

#include "net/FetchCancel.h"
#include "net/FetchRequest.h"

#include <functional>
#include <memory>

// Runs outside requests, and the work on their replies (parsing, site
// patterns), on a worker thread of its own, one job after the other, and
// hands each job's outcome back to the message thread. The message thread
// never waits on the network.
//
// Lifetime: owned by a message-thread object (a menu, the window). Its
// destructor cancels the running job and discards the queued ones, and
// returns once the worker has ended (within a few milliseconds: a transfer
// ends as soon as it is cancelled), or after 250 ms at most: work that does
// not look at its token is left to end on its own, on the worker, which
// then ends too. Work must therefore keep to what it captured. An outcome is
// delivered only while the Fetcher lives and its job was not cancelled, so a
// delivered function may use its owner.
//
// Threads: run, fetch, cancel and cancelAll from any thread; outcomes run on
// the message thread.
class Fetcher
{
public:
    // Runs on the worker with the job's cancel token; returns what the
    // message thread then runs (may be empty).
    using Work = std::function<std::function<void()>(FetchCancel& cancel)>;
    using Done = std::function<void(const FetchResult& result)>;

    explicit Fetcher(const juce::String& threadName);
    ~Fetcher();
    Fetcher(const Fetcher&) = delete;
    Fetcher& operator=(const Fetcher&) = delete;

    // Queues a job; returns its number, for cancel.
    int run(Work work);
    // One request; done runs on the message thread with its result.
    int fetch(FetchRequest request, Done done);
    // Returns at once; the job's outcome is never delivered.
    void cancel(int job);
    void cancelAll();
    // Whether a job is queued or running.
    bool busy() const;

private:
    struct State;

    std::shared_ptr<State> m_state;
};
