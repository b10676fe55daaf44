/*
 * Runs one blocking HTTP exchange on a stream local to send(). m_stream points at that stream only
 * while the transfer lasts, so that cancel() can reach it from another thread. m_cancelled is set
 * and never cleared.
 */
#include "OpenSubtitlesTransfer.h"

#include "net/WebFetch.h"

using namespace opensubtitles;

namespace
{
bool isSecureLink(const juce::String& address)
{
    // A line break in the address could otherwise start a header line of its own.
    return isWebAddress(address) && !address.containsAnyOf("\r\n");
}
} // namespace

opensubtitles::Transport OpenSubtitlesTransfer::transport()
{
    return [this](const HttpRequest& request) { return send(request); };
}

void OpenSubtitlesTransfer::cancel()
{
    m_cancelled = true;
    const juce::ScopedLock lock(m_lock);
    if (m_stream != nullptr)
        m_stream->cancel();
}

HttpReply OpenSubtitlesTransfer::send(const HttpRequest& request)
{
    HttpReply reply;
    if (!isSecureLink(request.url))
        return reply;
    const bool post = request.method == "POST";
    juce::URL url = juce::URL::createWithoutParsing(request.url.trim());
    if (post)
        url = url.withPOSTData(request.body);
    juce::WebInputStream stream(url, post);
    stream.withExtraHeaders(request.headerLines())
        .withConnectionTimeout(connectTimeoutMs)
        // A request that carries the key or a token is never redirected: the
        // headers would follow to the other host.
        .withNumRedirectsToFollow(request.headers.containsKey("Api-Key") ? 0 : 5);
    {
        // cancel() sets the flag before it takes this lock, so either the flag is seen here or
        // cancel() finds the stream published below.
        const juce::ScopedLock lock(m_lock);
        if (m_cancelled)
        {
            reply.cancelled = true;
            return reply;
        }
        m_stream = &stream;
    }
    // The unsigned difference stays right when the millisecond counter wraps to 0.
    const juce::uint32 start = juce::Time::getMillisecondCounter();
    if (stream.connect(nullptr) && !m_cancelled)
    {
        reply.status = stream.getStatusCode();
        reply.opened = reply.status > 0;
        char buffer[4096];
        while (reply.opened && reply.body.getSize() < maxBytes && !m_cancelled &&
               juce::Time::getMillisecondCounter() - start < (juce::uint32)deadlineMs)
        {
            const int wanted = (int)juce::jmin(sizeof(buffer), maxBytes - reply.body.getSize());
            const int n = stream.read(buffer, wanted);
            if (n <= 0)
                break;
            reply.body.append(buffer, (size_t)n);
        }
    }
    {
        // cancel() calls the stream under this lock, so the pointer must be cleared before the
        // local stream is destroyed.
        const juce::ScopedLock lock(m_lock);
        m_stream = nullptr;
    }
    reply.cancelled = m_cancelled.load();
    return reply;
}
