/*
 * Serves prepared replies over HTTP on the loopback address from one background thread and records
 * what clients asked for. Tests fill the reply table and read the records under m_lock while run()
 * accepts connections. Each accepted connection is either held without an answer or passed to
 * answer(), which reads one request, records it, copies the matching reply and sends it.
 * Connections are handled one after another, so a paced reply delays the next client.
 */
#include "LocalHttpServer.h"

#include <algorithm>
#include <csignal>
#include <vector>

namespace moravio::test
{
namespace
{
// Bounds each single wait for the socket, not a whole request or reply.
const int ioTimeoutMs = 20000;
} // namespace

LocalHttpServer::LocalHttpServer(Answers answers)
    : juce::Thread("LocalHttpServer"), m_answers(answers)
{
    // A client that stops reading early (a reply cut at its size limit, a
    // time-out) must not kill the test process: writes then fail with EPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // Port 0 lets the system pick a free port, which base() reads back. The socket must be
    // listening before the thread starts, because run() waits on it at once.
    if (!m_listener.createListener(0, "127.0.0.1"))
        jassertfalse;
    startThread();
}

LocalHttpServer::~LocalHttpServer()
{
    // The flag is raised before the listener closes, so that when the close ends the wait in
    // run(), the loop sees it and leaves. A reply in progress checks the same flag while sending.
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
    // Replaces an earlier reply for the same target. This may happen while the server runs and
    // affects requests looked up from then on.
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
    // Each entry is a complete header line without its line ending, which answer() adds.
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
    // Both records are emptied under one lock, so a request cannot land between the two. The
    // prepared replies stay.
    m_requests.clear();
    m_received.clear();
}

std::vector<LocalHttpServer::Received> LocalHttpServer::received() const
{
    const juce::ScopedLock lock(m_lock);
    return m_received;
}

juce::String LocalHttpServer::refusedBase()
{
    juce::StreamingSocket probe;
    probe.createListener(0, "127.0.0.1");
    // The port must be read while the socket is still bound. Once it is closed nobody listens
    // there, so connections are refused unless something else takes the port.
    const int port = probe.getBoundPort();
    probe.close();
    return "http://127.0.0.1:" + juce::String(port);
}

void LocalHttpServer::run()
{
    while (!threadShouldExit())
    {
        // Null when the wait fails or the listener has been closed; the loop then checks the exit
        // flag again.
        std::unique_ptr<juce::StreamingSocket> connection(m_listener.waitForNextConnection());
        if (connection == nullptr)
            continue;
        if (m_answers == Answers::Never)
        {
            const juce::ScopedLock lock(m_lock);
            m_requests.add("(held)");
            // Keeping the socket object keeps the connection open. Destroying it would close the
            // connection, and the client would see an end instead of silence.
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
    // Searches all the bytes so far, since the blank line that ends the head may be split between
    // two reads.
    auto headEnd = [&request] { return request.toString().indexOf("\r\n\r\n"); };
    auto readMore = [&]
    {
        if (connection.waitUntilReady(true, ioTimeoutMs) != 1)
            return false;
        const int n = connection.read(buffer, sizeof(buffer), false);
        if (n <= 0)
            return false;
        request.append(buffer, (size_t)n);
        return true;
    };
    while (headEnd() < 0)
        if (!readMore())
            return;
    // A character index used below as a byte offset, which agrees for an ASCII head.
    const int bodyStart = headEnd() + 4;
    juce::StringArray lines;
    // Splits at either character, so each CR LF pair leaves an empty string, removed next. The
    // request line is then lines[0].
    lines.addTokens(request.toString().substring(0, headEnd()), "\r\n", "");
    lines.removeEmptyStrings();
    Received received;
    received.method = lines[0].upToFirstOccurrenceOf(" ", false, false);
    // "GET /a?b=1 HTTP/1.1" becomes "/a?b=1": the query stays, the method and version go.
    received.target =
        lines[0].fromFirstOccurrenceOf(" ", false, false).upToLastOccurrenceOf(" ", false, false);
    // Stays 0 without the header, and the request is then taken to have no body.
    int contentLength = 0;
    for (int i = 1; i < lines.size(); ++i)
    {
        received.headers.add(lines[i]);
        if (lines[i].startsWithIgnoreCase("Content-Length:"))
            contentLength = lines[i].fromFirstOccurrenceOf(":", false, false).trim().getIntValue();
    }
    // Part of the body may have come with the head. With 154 bytes read, the body starting at 54
    // and a length of 120, 20 more are awaited. A client that stops before that leaves no record.
    while ((int)request.getSize() - bodyStart < contentLength)
        if (!readMore())
            return;
    if (contentLength > 0)
        received.body.append(static_cast<const char*>(request.getData()) + bodyStart,
                             (size_t)contentLength);
    const juce::String target = received.target;

    Reply reply;
    reply.status = 404;
    {
        // Held only to record the request and copy the reply. Sending happens after the release,
        // so a slow client does not block serve() or requests().
        const juce::ScopedLock lock(m_lock);
        m_requests.add(target);
        m_received.push_back(received);
        auto found = m_replies.find(target);
        // An exact match, query included, wins; otherwise "/a?b=1" falls back to the reply for
        // "/a".
        if (found == m_replies.end())
            found = m_replies.find(target.upToFirstOccurrenceOf("?", false, false));
        if (found != m_replies.end())
        {
            reply.status = found->second.status;
            reply.headers = found->second.headers;
            reply.fillerBytes = found->second.fillerBytes;
            reply.bytesPerSecond = found->second.bytesPerSecond;
            // JUCE copies an empty block through memcpy from null.
            if (!found->second.body.isEmpty())
                reply.body = found->second.body;
        }
    }
    juce::String head;
    head << "HTTP/1.1 " << reply.status << (reply.status == 200 ? " OK" : " Not Found") << "\r\n"
         << "Content-Length: " << (juce::int64)(reply.body.getSize() + reply.fillerBytes) << "\r\n"
         << "Connection: close\r\n";
    for (const auto& line : reply.headers)
        head << line << "\r\n";
    head << "\r\n";
    if (send(connection, head.toRawUTF8(), head.getNumBytesAsUTF8()))
        sendBody(connection, reply);
}

bool LocalHttpServer::sendBody(juce::StreamingSocket& connection, const Reply& reply)
{
    const auto* body = static_cast<const char*>(reply.body.getData());
    if (reply.bytesPerSecond <= 0)
    {
        if (!send(connection, body, reply.body.getSize()))
            return false;
        // One block is sent repeatedly, so a huge reply needs no buffer of its own size.
        const std::vector<char> filler(65536, 'x');
        for (size_t left = reply.fillerBytes; left > 0 && !threadShouldExit();)
        {
            const size_t n = std::min(left, filler.size());
            if (!send(connection, filler.data(), n))
                return false;
            left -= n;
        }
        return true;
    }
    // Paced: one byte at a time, in steps short enough to see the end.
    const size_t total = reply.body.getSize() + reply.fillerBytes;
    // Each byte is due at a time counted from the start, so delays do not add up. At 50 bytes per
    // second the step is 20 ms and byte 10 is due at 200 ms.
    const double stepMs = 1000.0 / reply.bytesPerSecond;
    const double start = juce::Time::getMillisecondCounterHiRes();
    for (size_t i = 0; i < total; ++i)
    {
        while (juce::Time::getMillisecondCounterHiRes() < start + stepMs * (double)i)
        {
            if (threadShouldExit())
                return false;
            // Capped at 50 ms so that a slow pace still notices the exit flag. For steps below 1
            // ms it sleeps 1 ms, and the bytes that fell due meanwhile go out without a pause.
            juce::Thread::sleep(juce::jlimit(1, 50, (int)stepMs));
        }
        const char c = i < reply.body.getSize() ? body[i] : 'x';
        if (!send(connection, &c, 1))
            return false;
    }
    return true;
}

bool LocalHttpServer::send(juce::StreamingSocket& connection, const char* data, size_t size)
{
    // The socket does not block: a full send buffer is waited out.
    size_t sent = 0;
    int failures = 0;
    while (sent < size && failures < 100 && !threadShouldExit())
    {
        // The cap of 1 MiB per write keeps the size within an int.
        const int n = connection.write(data + sent, (int)std::min<size_t>(size - sent, 1 << 20));
        if (n > 0)
        {
            sent += (size_t)n;
            // Any progress resets the count, so only 100 failed writes in a row give up.
            failures = 0;
        }
        else if (connection.waitUntilReady(false, ioTimeoutMs) != 1 || ++failures >= 100)
            return false;
    }
    // False as well when the thread was told to exit midway; an empty block succeeds without a
    // write.
    return sent == size;
}
} // namespace moravio::test
