#include "Fetcher.h"

#include "net/WebFetch.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

namespace
{
// How long closing waits for the worker to end.
constexpr int endWaitMs = 250;
} // namespace

struct Fetcher::State
{
    struct Job
    {
        int id = 0;
        Work work;
        std::shared_ptr<FetchCancel> cancel;
    };

    mutable std::mutex lock;      // guards the members up to the worker
    std::condition_variable wake; // the worker waits on it for jobs or the end
    std::deque<Job> queue;
    Job running; // the job the worker runs (running.cancel null when idle)
    int nextId = 1;
    bool ending = false;
    bool ended = false;           // set by the worker as it returns
    std::condition_variable done; // notified when ended is set
    // Cleared by the destructor; outcomes are posted and run only while set.
    std::atomic<bool> alive{true};

    static void work(const std::shared_ptr<State>& state);
};

Fetcher::Fetcher(const juce::String& threadName) : m_state(std::make_shared<State>())
{
    // The worker shares the state, so that it may outlive the Fetcher (see
    // the destructor).
    std::thread(
        [state = m_state, threadName]
        {
            juce::Thread::setCurrentThreadName(threadName);
            State::work(state);
        })
        .detach();
}

Fetcher::~Fetcher()
{
    m_state->alive = false;
    {
        const std::lock_guard<std::mutex> lock(m_state->lock);
        m_state->ending = true;
    }
    cancelAll();
    m_state->wake.notify_all();
    // A transfer ends within milliseconds of its cancel; work that does not
    // look at its token (a pattern on a large page) is left to end on its
    // own: it holds only the state, and nothing it gives is delivered.
    std::unique_lock<std::mutex> lock(m_state->lock);
    if (!m_state->done.wait_for(lock, std::chrono::milliseconds(endWaitMs),
                                [this] { return m_state->ended; }))
        std::cerr << "Moravio: a network job still runs at close; not waiting for it\n";
}

int Fetcher::run(Work work)
{
    int id = 0;
    {
        const std::lock_guard<std::mutex> lock(m_state->lock);
        id = m_state->nextId++;
        m_state->queue.push_back({id, std::move(work), std::make_shared<FetchCancel>()});
    }
    m_state->wake.notify_all();
    return id;
}

int Fetcher::fetch(FetchRequest request, Done done)
{
    return run(
        [request = std::move(request), done = std::move(done)](FetchCancel& cancel)
        {
            auto result = std::make_shared<FetchResult>(fetchWeb(request, &cancel));
            return std::function<void()>([done, result] { done(*result); });
        });
}

void Fetcher::cancel(int job)
{
    std::shared_ptr<FetchCancel> running;
    {
        const std::lock_guard<std::mutex> lock(m_state->lock);
        for (auto it = m_state->queue.begin(); it != m_state->queue.end(); ++it)
        {
            if (it->id == job)
            {
                it->cancel->cancel();
                m_state->queue.erase(it);
                return;
            }
        }
        if (m_state->running.id == job)
            running = m_state->running.cancel;
    }
    if (running != nullptr)
        running->cancel();
}

void Fetcher::cancelAll()
{
    std::shared_ptr<FetchCancel> running;
    {
        const std::lock_guard<std::mutex> lock(m_state->lock);
        for (auto& queued : m_state->queue)
            queued.cancel->cancel();
        m_state->queue.clear();
        running = m_state->running.cancel;
    }
    if (running != nullptr)
        running->cancel();
}

bool Fetcher::busy() const
{
    const std::lock_guard<std::mutex> lock(m_state->lock);
    return !m_state->queue.empty() || m_state->running.cancel != nullptr;
}

void Fetcher::State::work(const std::shared_ptr<State>& shared)
{
    State& state = *shared;
    for (;;)
    {
        Job job;
        {
            std::unique_lock<std::mutex> lock(state.lock);
            state.running = {};
            state.wake.wait(lock, [&state] { return state.ending || !state.queue.empty(); });
            if (state.ending)
            {
                state.ended = true;
                state.done.notify_all();
                return;
            }
            job = std::move(state.queue.front());
            state.queue.pop_front();
            state.running = {job.id, {}, job.cancel};
        }
        std::function<void()> outcome = job.work(*job.cancel);
        if (!outcome || job.cancel->cancelled() || !state.alive)
            continue;
        // The message thread runs it only while the Fetcher lives and the
        // job was not cancelled meanwhile (both looked at there).
        std::weak_ptr<State> weak = shared;
        juce::MessageManager::callAsync(
            [weak, cancel = job.cancel, outcome = std::move(outcome)]
            {
                const auto owner = weak.lock();
                if (owner != nullptr && owner->alive && !cancel->cancelled())
                    outcome();
            });
    }
}
