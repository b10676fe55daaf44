/*
 * Serves canned HTTP replies to the tests from a loopback port, on one background thread. The
 * constructor binds the port and starts the thread; the loop in run() accepts a connection and
 * either parks it or hands it to answer(), which reads the request head, looks up its target and
 * writes the whole reply. The reply map and the request list are shared with the calling threads
 * under m_lock. A reply has to be registered before its request arrives, or the client gets 404.
 */
#include "LocalHttpServer.h"

#include <csignal>

namespace moravio::test
{
namespace
{
// Limits each single wait on a socket, not the whole exchange, so a client that keeps moving bytes
// may take longer.
const int ioTimeoutMs = 20000;
} // namespace

LocalHttpServer::LocalHttpServer(Answers answers)
    : juce::Thread("LocalHttpServer"), m_answers(answers)
{
    // A client that stops reading early (a reply cut at its size limit, a
    // time-out) must not kill the test process: writes then fail with EPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // Port 0 lets the system pick a free port, so test programs can run side by side; base() reads
    // back the one chosen.
    if (!m_listener.createListener(0, "127.0.0.1"))
        jassertfalse;
    startThread();
}

LocalHttpServer::~LocalHttpServer()
{
    // The flag is set before the listener closes, so that when the wait in run() ends the loop
    // sees it and leaves.
    signalThreadShouldExit();
    m_listener.close();
    stopThread(10000);
}

juce::String LocalHttpServer::base() const
{
    return "http://127.0.0.1:" + juce::String(m_listener.getBoundPort());
}

void LocalHttpServer::serve(const juce::String& target, Reply reply)
{
    const juce::ScopedLock lock(m_lock);
    // Replaces an earlier reply for the same target. A request already being answered goes on with
    // its own copy.
    m_replies[target] = std::move(reply);
}

void LocalHttpServer::serve(const juce::String& target, const juce::MemoryBlock& body)
{
    Reply reply;
    // JUCE copies an empty block through memcpy from null.
    if (!body.isEmpty())
        reply.body = body;
    serve(target, std::move(reply));
}

void LocalHttpServer::serve(const juce::String& target, const juce::String& body,
                            juce::StringArray headers)
{
    Reply reply;
    reply.body.append(body.toRawUTF8(), body.getNumBytesAsUTF8());
    reply.headers = std::move(headers);
    serve(target, std::move(reply));
}

juce::StringArray LocalHttpServer::requests() const
{
    const juce::ScopedLock lock(m_lock);
    return m_requests;
}

void LocalHttpServer::clearRequests()
{
    const juce::ScopedLock lock(m_lock);
    m_requests.clear();
}

juce::String LocalHttpServer::refusedBase()
{
    juce::StreamingSocket probe;
    probe.createListener(0, "127.0.0.1");
    // The port must be read while the socket is still bound, as close() gives it up.
    const int port = probe.getBoundPort();
    probe.close();
    return "http://127.0.0.1:" + juce::String(port);
}

void LocalHttpServer::run()
{
    while (!threadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> connection(m_listener.waitForNextConnection());
        if (connection == nullptr)
            continue;
        if (m_answers == Answers::Never)
        {
            const juce::ScopedLock lock(m_lock);
            m_requests.add("(held)");
            // Holding the socket keeps the connection open, so the client waits for an answer;
            // destroying it here would show the client a close instead.
            m_held.push_back(std::move(connection));
        }
        else
            answer(*connection);
    }
}

void LocalHttpServer::answer(juce::StreamingSocket& connection)
{
    juce::MemoryBlock request;
    char buffer[4096];
    while (!request.toString().contains("\r\n\r\n"))
    {
        if (connection.waitUntilReady(true, ioTimeoutMs) != 1)
            return;
        // Takes whatever has arrived instead of waiting for a full buffer, so a request head may
        // come in pieces and is gathered until its blank line.
        const int n = connection.read(buffer, sizeof(buffer), false);
        if (n <= 0)
            return;
        request.append(buffer, (size_t)n);
    }
    // "GET /a?b=1 HTTP/1.1" is cut after its first space and before its last, which leaves
    // "/a?b=1".
    const juce::String target = request.toString()
                                    .upToFirstOccurrenceOf("\r\n", false, false)
                                    .fromFirstOccurrenceOf(" ", false, false)
                                    .upToLastOccurrenceOf(" ", false, false);

    Reply reply;
    reply.status = 404;
    {
        // The reply is copied under the lock and sent without it, so a slow client does not hold
        // up serve() or requests().
        const juce::ScopedLock lock(m_lock);
        m_requests.add(target);
        auto found = m_replies.find(target);
        if (found == m_replies.end())
            found = m_replies.find(target.upToFirstOccurrenceOf("?", false, false));
        if (found != m_replies.end())
        {
            reply.status = found->second.status;
            reply.headers = found->second.headers;
            // JUCE copies an empty block through memcpy from null.
            if (!found->second.body.isEmpty())
                reply.body = found->second.body;
        }
    }
    juce::String head;
    head << "HTTP/1.1 " << reply.status << (reply.status == 200 ? " OK" : " Not Found") << "\r\n"
         << "Content-Length: " << (int)reply.body.getSize() << "\r\n"
         << "Connection: close\r\n";
    for (const auto& line : reply.headers)
        head << line << "\r\n";
    head << "\r\n";
    juce::MemoryBlock out;
    out.append(head.toRawUTF8(), head.getNumBytesAsUTF8());
    out.append(reply.body.getData(), reply.body.getSize());
    // The socket does not block: a full send buffer is waited out.
    size_t sent = 0;
    // Counts tries in a row that moved nothing; each successful write sets it back to 0.
    int failures = 0;
    while (sent < out.getSize() && failures < 100)
    {
        const int n =
            connection.write((const char*)out.getData() + sent, (int)(out.getSize() - sent));
        if (n > 0)
        {
            sent += (size_t)n;
            failures = 0;
        }
        else if (connection.waitUntilReady(false, ioTimeoutMs) != 1 || ++failures >= 100)
            return;
    }
}
} // namespace moravio::test
