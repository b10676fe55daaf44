#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <vector>

// A small web server on 127.0.0.1 for the front page's tests. It answers
// each request with the body registered for its exact target (path and
// query), else 404, and records the targets it received. A silent server
// takes connections and never answers (each is recorded as "(held)"). One connection at a time; its
// own thread; the other members may be called from any thread.
class TestHttpServer : private juce::Thread
{
public:
    explicit TestHttpServer(bool silent = false);
    ~TestHttpServer() override;

    // "http://127.0.0.1:<port>".
    juce::String base() const;
    void serve(const juce::String& target, const juce::MemoryBlock& body);
    void serve(const juce::String& target, const juce::String& body);
    juce::StringArray requests() const;

    // An address on 127.0.0.1 where nothing listens.
    static juce::String refusedBase();

private:
    void run() override;
    void answer(juce::StreamingSocket& connection);

    const bool m_silent;
    juce::StreamingSocket m_listener;
    std::vector<std::unique_ptr<juce::StreamingSocket>> m_held; // this thread: silent connections
    mutable juce::CriticalSection m_lock;                       // guards the two members below
    std::map<juce::String, juce::MemoryBlock> m_bodies;
    juce::StringArray m_requests;
};
