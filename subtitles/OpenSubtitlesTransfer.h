#pragma once

#include "OpenSubtitlesRest.h"

#include <atomic>

// The transport of one REST exchange over JUCE's web streams: http and https
// only, no redirect to another scheme, a connection time-out, a time limit
// checked between reads, and a size cap. cancel() ends a transfer in flight
// at once and makes every later send() return a cancelled reply.
// Threads: send() on one worker thread; cancel() from any thread.
class OpenSubtitlesTransfer
{
public:
    static constexpr int connectTimeoutMs = 10000;
    static constexpr int deadlineMs = 30000;
    static constexpr size_t maxBytes = 1048576;

    opensubtitles::HttpReply send(const opensubtitles::HttpRequest& request);
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

    // send() bound to this transfer, for OpenSubtitlesClient; the transfer
    // must outlive the client.
    opensubtitles::Transport transport();

private:
    std::atomic<bool> m_cancelled{false};
    juce::CriticalSection m_lock;             // guards m_stream
    juce::WebInputStream* m_stream = nullptr; // the worker's stream in flight, not owned
};
