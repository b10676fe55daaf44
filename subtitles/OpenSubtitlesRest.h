#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// The OpenSubtitles.com REST API (v1) as plain data: the requests the player
// sends, the replies it reads and how it ranks what it found. No transfer
// happens here (see OpenSubtitlesClient). Pure functions; any thread.
namespace opensubtitles
{
// One HTTP request: the method ("GET" or "POST"), the whole address, the
// headers and a JSON body (POST only).
struct HttpRequest
{
    juce::String method;
    juce::String url;
    juce::StringPairArray headers;
    juce::String body;

    // The header lines, "Name: value" each.
    juce::StringArray headerLines() const;
};

struct HttpReply
{
    bool opened = false; // a connection was made and a status came back
    bool cancelled = false;
    int status = 0;
    juce::MemoryBlock body;
};

// Sends a request and returns its reply; called off the message thread.
using Transport = std::function<HttpReply(const HttpRequest&)>;

// The account settings. apiKey, user and password are secrets: never printed.
struct Account
{
    juce::String endpoint; // "https://api.opensubtitles.com/api/v1", no trailing "/"
    juce::String apiKey;
    juce::String user; // empty: no log-in
    juce::String password;
    juce::String userAgent; // "Moravio v<version>"
};

// What a log-in gives: the token later requests carry and the address they
// go to (the account's endpoint when empty).
struct Session
{
    juce::String token;
    juce::String endpoint;
};

struct SearchQuery
{
    juce::String movieHash; // 16 lower-case hex digits, empty for none
    juce::String title;     // the cleaned title, empty for none
    int year = 0;           // 0: unknown
    bool isEpisode = false;
    int season = 0;
    int episode = 0;
    juce::StringArray languages; // two-letter codes, in order of preference
};

// One subtitle file of a search reply.
struct Found
{
    juce::int64 fileId = 0;
    juce::String language; // as the reply gives it ("en", "pt-BR"); empty when it is not a tag
    juce::String release;  // the release name, else the file name
    int downloads = 0;
    bool hashMatch = false;

    // The row shown in the menu: "en: Show.S02E05.HDTV" (the release alone
    // without a language).
    juce::String label() const;
};

struct DownloadLink
{
    juce::String link;     // http or https only
    juce::String fileName; // as the reply names it; cleaned before use
    int remaining = -1;    // downloads left today; -1 when the reply has none
};

// Why an exchange gave nothing usable.
enum class Failure
{
    none,
    unreachable,     // no connection or no reply
    cancelled,       // abandoned by the user
    refusedKey,      // 401: the API key (or the log-in) was refused
    noDownloadsLeft, // 406
    tooManyRequests, // 429
    serverError,     // any other status but 2xx
    badReply         // a 2xx reply of another shape
};

// The short translated message for the menu ("" for none).
juce::String failureText(Failure failure);

// The failure a reply's status tells (none for 2xx).
Failure failureOf(const HttpReply& reply);

// The query's search request: parameters and values lower-case and in
// alphabetical order (the language codes too), as the service asks. With a title it is a text
// search (and, for an episode, by season and episode); without one, a search by hash alone.
HttpRequest searchRequest(const Account& account, const Session& session, const SearchQuery& query,
                          bool byHash);
HttpRequest downloadRequest(const Account& account, const Session& session, juce::int64 fileId);
HttpRequest loginRequest(const Account& account);

// False when the text is not a reply of that shape. A search reply's entries
// without a file id are left out, and only the first file of each is kept.
bool parseSearchReply(const juce::String& text, std::vector<Found>& found);
// The session's endpoint: a bare host name given by the reply keeps the
// account endpoint's scheme and path; an address of its own is taken only
// when it is http or https, and never drops https for http.
bool parseLoginReply(const juce::String& text, const Account& account, Session& session);
// False without an http or https link.
bool parseDownloadReply(const juce::String& text, DownloadLink& download);

// Merges found into list: a file already there keeps its place, marked a
// hash match if either says so.
void mergeFound(std::vector<Found>& list, const std::vector<Found>& found);
// Exact hash matches first, then by download count (most first); otherwise
// in reply order.
void rankFound(std::vector<Found>& list);

// The two-letter code of a menu language's name ("English", "France",
// "Français"...); "" when it is not known.
juce::String languageCodeOf(const juce::String& menuLanguage);
// The menu language's code first, then the settings' list ("en, fr"), each
// code once, lower-case, two letters only.
juce::StringArray searchLanguages(const juce::String& menuLanguage, const juce::String& setting);
} // namespace opensubtitles
