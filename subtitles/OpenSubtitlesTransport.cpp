/*
 * Carries a REST request to fetchWeb and turns its FetchResult back into an HttpReply. The
 * presence of an "Api-Key" header decides how strict the fetch is about redirects and content
 * type. Each fetch failure then becomes one of three outcomes: a reply with its status, an opened
 * reply of status 0, or one never opened.
 */
#include "OpenSubtitlesTransport.h"

#include "net/WebFetch.h"

using namespace opensubtitles;

namespace
{
HttpReply send(const HttpRequest& request, FetchCancel& cancel)
{
    FetchRequest fetch;
    fetch.url = request.url;
    fetch.method = request.method;
    fetch.headers = request.headerLines();
    fetch.body.append(request.body.toRawUTF8(), request.body.getNumBytesAsUTF8());
    fetch.deadlineMs = 20000;
    const bool toService = request.headers.containsKey("Api-Key");
    fetch.maxRedirects = toService ? 0 : 5;
    if (toService)
        fetch.acceptedTypes = {"application/json"};

    const FetchResult result = fetchWeb(fetch, &cancel);
    HttpReply reply;
    reply.cancelled = result.failure == FetchFailure::cancelled;
    reply.status = result.status;
    switch (result.failure)
    {
    case FetchFailure::none:
    case FetchFailure::refused:
        reply.opened = true;
        // JUCE copies an empty block through memcpy from null.
        if (!result.body.isEmpty())
            reply.body = result.body;
        break;
    case FetchFailure::tooLarge:
    case FetchFailure::wrongType:
    case FetchFailure::tooManyRedirects:
    case FetchFailure::badAddress:
        // An answer, but none to read: counted as a reply of no use.
        reply.opened = true;
        // Clears a status that may be 2xx: a 200 whose body was too large would otherwise pass for
        // success with an empty body.
        reply.status = 0;
        break;
    case FetchFailure::noConnection:
    case FetchFailure::timedOut:
    case FetchFailure::cancelled:
        break;
    }
    return reply;
}
} // namespace

Transport fetchTransport(FetchCancel& cancel)
{
    return [&cancel](const HttpRequest& request) { return send(request, cancel); };
}
