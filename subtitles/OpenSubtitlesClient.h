#pragma once

#include "OpenSubtitlesRest.h"

#include <vector>

// The exchanges with the OpenSubtitles.com REST API, each as the player
// needs it: a search (by hash and by title, in the user's languages, ranked)
// and a download (the link asked for, then the file fetched). Logs in first
// when the account has a user name and no token yet. Blocking: runs off the
// message thread, on the thread its transport may be called from. One client
// serves one exchange at a time.
class OpenSubtitlesClient
{
public:
    struct SearchOutcome
    {
        opensubtitles::Failure failure = opensubtitles::Failure::none;
        std::vector<opensubtitles::Found> found; // ranked
    };

    struct DownloadOutcome
    {
        opensubtitles::Failure failure = opensubtitles::Failure::none;
        juce::String address; // the link the file came from
        juce::String fileName;
        juce::MemoryBlock body;
        int remaining = -1; // downloads left today, -1 when unknown
    };

    OpenSubtitlesClient(opensubtitles::Account account, opensubtitles::Transport transport,
                        opensubtitles::Session session = {});

    SearchOutcome search(const opensubtitles::SearchQuery& query);
    DownloadOutcome download(juce::int64 fileId);

    // The session after a log-in (kept by the caller for the next client).
    const opensubtitles::Session& session() const { return m_session; }

private:
    // Logs in when a user is set and there is no token; none when it worked
    // or was not needed.
    opensubtitles::Failure ensureSession();
    // Sends the request; the reply's text when it is a 2xx reply.
    opensubtitles::Failure exchange(const opensubtitles::HttpRequest& request, juce::String& text);

    opensubtitles::Account m_account;
    opensubtitles::Transport m_transport;
    opensubtitles::Session m_session;
};
