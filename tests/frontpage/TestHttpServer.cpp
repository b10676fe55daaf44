/*
 * Serves canned replies over loopback HTTP from a single thread. run() takes one connection at a
 * time, and answer() reads the request head, looks up its target and writes the reply before the
 * next accept. A silent server parks each connection in m_held instead, which keeps it open so
 * that the client waits. m_lock covers the registered bodies and the recorded targets, since the
 * test's threads use them while the server runs.
 */
#include "TestHttpServer.h"

#include <csignal>

TestHttpServer::TestHttpServer(bool silent) : juce::Thread("test http"), m_silent(silent)
{
    // A client that stops reading early (a reply cut at its size limit)
    // must not kill the test process: writes then fail with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    // Port 0 lets the system pick a free port, which base() reads back. Listening before the
    // thread starts means run() has a bound socket for its first accept.
    m_listener.createListener(0, "127.0.0.1");
    startThread();
}

TestHttpServer::~TestHttpServer()
{
    signalThreadShouldExit();
    // The exit flag alone does not wake a thread blocked in waitForNextConnection(); closing the
    // listener does, so it comes before the wait in stopThread().
    m_listener.close();
    stopThread(5000);
}

juce::String TestHttpServer::base() const
{
    return "http://127.0.0.1:" + juce::String(m_listener.getBoundPort());
}

juce::String TestHttpServer::refusedBase()
{
    juce::StreamingSocket probe;
    probe.createListener(0, "127.0.0.1");
    const int port = probe.getBoundPort();
    probe.close();
    return "http://127.0.0.1:" + juce::String(port);
}

void TestHttpServer::serve(const juce::String& target, const juce::MemoryBlock& body)
{
    const juce::ScopedLock lock(m_lock);
    m_bodies[target] = body;
}

void TestHttpServer::serve(const juce::String& target, const juce::String& body)
{
    serve(target, juce::MemoryBlock(body.toRawUTF8(), body.getNumBytesAsUTF8()));
}

juce::StringArray TestHttpServer::requests() const
{
    const juce::ScopedLock lock(m_lock);
    return m_requests;
}

void TestHttpServer::run()
{
    while (!threadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> connection(m_listener.waitForNextConnection());
        if (connection == nullptr)
            return;
        if (m_silent)
        {
            const juce::ScopedLock lock(m_lock);
            m_requests.add("(held)");
            m_held.push_back(std::move(connection));
        }
        else
            answer(*connection);
    }
}

void TestHttpServer::answer(juce::StreamingSocket& connection)
{
    juce::MemoryOutputStream head;
    char c = 0;
    // The head ends at the first blank line. The five seconds apply to each byte, and a time-out
    // or a closed connection goes on with what has arrived.
    while (!head.toString().endsWith("\r\n\r\n") && connection.waitUntilReady(true, 5000) == 1 &&
           connection.read(&c, 1, true) == 1)
        head.writeByte(c);
    // "GET /a?b=1 HTTP/1.1" gives "/a?b=1": what lies between the first and the last space of the
    // first line.
    const juce::String target = head.toString()
                                    .upToFirstOccurrenceOf("\r\n", false, false)
                                    .fromFirstOccurrenceOf(" ", false, false)
                                    .upToLastOccurrenceOf(" ", false, false);
    juce::MemoryBlock body;
    bool found = false;
    {
        // The body is copied under the lock and sent after it, so a slow client does not hold up
        // serve() or requests().
        const juce::ScopedLock lock(m_lock);
        m_requests.add(target);
        const auto it = m_bodies.find(target);
        if (it != m_bodies.end())
        {
            body = it->second;
            found = true;
        }
    }
    const juce::String header = juce::String("HTTP/1.1 ") + (found ? "200 OK" : "404 Not Found") +
                                "\r\nContent-Length: " + juce::String((juce::int64)body.getSize()) +
                                "\r\nConnection: close\r\n\r\n";
    connection.write(header.toRawUTF8(), (int)header.getNumBytesAsUTF8());
    if (body.getSize() > 0)
        connection.write(body.getData(), (int)body.getSize());
    connection.close();
}
