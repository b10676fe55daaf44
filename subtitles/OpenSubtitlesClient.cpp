/*
 * Runs a search or a download as a chain of blocking requests through the transport given at
 * construction. Both begin with ensureSession, which leaves its token in m_session, so later calls
 * on the same client skip the log-in. API requests go through exchange, which turns the reply into
 * a Failure and a text for the parsers to judge. The subtitle file is fetched outside exchange,
 * since its bytes are handed on undecoded.
 */
#include "OpenSubtitlesClient.h"

#include "net/WebFetch.h"

#include <iostream>

using namespace opensubtitles;

OpenSubtitlesClient::OpenSubtitlesClient(Account account, Transport transport, Session session)
    : m_account(std::move(account)), m_transport(std::move(transport)),
      m_session(std::move(session))
{
}

Failure OpenSubtitlesClient::exchange(const HttpRequest& request, juce::String& text)
{
    const HttpReply reply = m_transport(request);
    const Failure failure = failureOf(reply);
    // Only the path is printed: the request's headers carry the secrets.
    if (failure != Failure::none && failure != Failure::cancelled)
        std::cerr << "Moravio: OpenSubtitles.com request "
                  << juce::URL(request.url).getSubPath().upToFirstOccurrenceOf("?", false, false)
                  << " failed ("
                  << (reply.opened ? "status " + juce::String(reply.status)
                                   : juce::String("unreachable"))
                  << ")\n";
    // Filled for a failed reply too, so callers test the returned failure before they parse.
    text = replyText(reply.body);
    return failure;
}

Failure OpenSubtitlesClient::ensureSession()
{
    if (m_account.user.isEmpty() || m_session.token.isNotEmpty())
        return Failure::none;
    juce::String text;
    const Failure failure = exchange(loginRequest(m_account), text);
    if (failure != Failure::none)
        return failure;
    if (!parseLoginReply(text, m_account, m_session))
    {
        std::cerr << "Moravio: OpenSubtitles.com log-in gave no token\n";
        return Failure::badReply;
    }
    return Failure::none;
}

OpenSubtitlesClient::SearchOutcome OpenSubtitlesClient::search(const SearchQuery& query)
{
    SearchOutcome outcome;
    outcome.failure = ensureSession();
    if (outcome.failure != Failure::none)
        return outcome;
    bool anyReply = false;
    for (const bool byHash : {true, false})
    {
        // With neither a hash nor a title no search is sent, and the outcome is an empty list
        // without a failure.
        if (byHash ? query.movieHash.isEmpty() : query.title.isEmpty())
            continue;
        juce::String text;
        const Failure failure = exchange(searchRequest(m_account, m_session, query, byHash), text);
        std::vector<Found> found;
        if (failure == Failure::none && !parseSearchReply(text, found))
            outcome.failure = Failure::badReply;
        else if (failure != Failure::none)
            outcome.failure = failure;
        else
            anyReply = true;
        // These two end the whole search, even when the hash search had answered; after other
        // failures the title search still gets its turn.
        if (failure == Failure::cancelled || failure == Failure::refusedKey)
            return outcome;
        // Set whatever the reply itself said, so that rankFound puts these above results found by
        // title alone.
        if (byHash)
            for (auto& one : found)
                one.hashMatch = true;
        mergeFound(outcome.found, found);
    }
    // One search that answered is enough to show what it found.
    if (anyReply)
        outcome.failure = Failure::none;
    rankFound(outcome.found);
    return outcome;
}

OpenSubtitlesClient::DownloadOutcome OpenSubtitlesClient::download(juce::int64 fileId)
{
    DownloadOutcome outcome;
    outcome.failure = ensureSession();
    if (outcome.failure != Failure::none)
        return outcome;
    juce::String text;
    outcome.failure = exchange(downloadRequest(m_account, m_session, fileId), text);
    if (outcome.failure != Failure::none)
        return outcome;
    DownloadLink link;
    if (!parseDownloadReply(text, link))
    {
        outcome.failure = Failure::badReply;
        return outcome;
    }
    // Copied before the fetch, so the caller learns the remaining count even when the file itself
    // cannot be had.
    outcome.remaining = link.remaining;
    outcome.fileName = link.fileName;
    outcome.address = link.link;
    HttpRequest get;
    get.method = "GET";
    get.url = link.link;
    // The link may lead to another host, so the API key and the token are not sent along.
    get.headers.set("User-Agent", m_account.userAgent);
    const HttpReply reply = m_transport(get);
    outcome.failure = failureOf(reply);
    if (outcome.failure == Failure::none && reply.body.isEmpty())
        outcome.failure = Failure::badReply;
    if (outcome.failure == Failure::none)
        outcome.body = reply.body;
    else if (outcome.failure != Failure::cancelled)
        std::cerr << "Moravio: the subtitle file could not be fetched\n";
    return outcome;
}
