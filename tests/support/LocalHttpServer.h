#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <vector>

namespace moravio::test
{
// A small web server on 127.0.0.1 for the tests. It answers every request
// with the reply registered for its target (path and query), else for its
// path alone, else 404, and records the targets it received. A silent server
// takes connections and never answers: each is recorded as "(held)" and kept
// open until the server goes. One connection at a time, closed after each
// reply; a client that stops reading (a reply cut at its size limit, a
// time-out) never kills the test process. Its own thread; the other members
// may be called from any thread.
class LocalHttpServer : private juce::Thread
{
public:
    struct Reply
    {
        juce::MemoryBlock body;
        juce::StringArray headers; // "Name: value" lines
        int status = 200;
        // Sent after body: this many 'x' bytes, made as they go (a huge reply
        // without holding it).
        size_t fillerBytes = 0;
        // The body's pace after the head (0: as fast as the client reads).
        int bytesPerSecond = 0;
    };

    // A request as received: "GET", the target, its header lines and body.
    struct Received
    {
        juce::String method;
        juce::String target;
        juce::StringArray headers;
        juce::MemoryBlock body;
    };

    enum class Answers
    {
        Always,
        Never
    };

    explicit LocalHttpServer(Answers answers = Answers::Always);
    ~LocalHttpServer() override;

    // "http://127.0.0.1:<port>", no trailing slash.
    juce::String base() const;
    void serve(const juce::String& target, Reply reply);
    void serve(const juce::String& target, const juce::MemoryBlock& body);
    void serve(const juce::String& target, const juce::String& body,
               juce::StringArray headers = {});
    // The request targets received so far, oldest first.
    juce::StringArray requests() const;
    void clearRequests();
    // The requests received so far, whole, oldest first.
    std::vector<Received> received() const;

    // An address on 127.0.0.1 where nothing listens.
    static juce::String refusedBase();

private:
    void run() override;
    void answer(juce::StreamingSocket& connection);
    bool send(juce::StreamingSocket& connection, const char* data, size_t size);
    bool sendBody(juce::StreamingSocket& connection, const Reply& reply);

    const Answers m_answers;
    juce::StreamingSocket m_listener;
    std::vector<std::unique_ptr<juce::StreamingSocket>> m_held; // this thread: unanswered ones
    mutable juce::CriticalSection m_lock;                       // guards the two members below
    std::map<juce::String, Reply> m_replies;
    juce::StringArray m_requests;
    std::vector<Received> m_received;
};
} // namespace moravio::test
