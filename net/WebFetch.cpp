/*
 * Carries out one web exchange with libcurl on the calling thread and judges the reply against the
 * request's limits. fetchWeb loops over the addresses and follows redirects itself; each pass goes
 * through fetchHop, which sets up a new curl handle, and runTransfer, which drives it until it
 * ends, runs out of time or is cancelled. Hop's callbacks fill the shared FetchResult as bytes
 * arrive and can end the transfer early. One deadline, fixed at the start, spans the hops. The
 * remaining functions turn failures into text and reply bytes into a string.
 */
#include "WebFetch.h"

#include <curl/curl.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>

namespace
{
using Clock = std::chrono::steady_clock;

// Error bodies are kept only this long: enough for a service's reason.
constexpr size_t maxErrorBodyBytes = 65536;
// The longest wait between two looks at the cancel token and the deadline
// when nothing wakes the transfer.
constexpr int pollMs = 100;

struct EasyDeleter
{
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter
{
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Multi = std::unique_ptr<CURLM, MultiDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// curl's global setup has to come before its handles are used. call_once makes fetches on several
// threads wait until the first has finished it.
void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Parameters are cut off first: "text/html; charset=utf-8" is compared as "text/html". An entry
// ending in a slash is a prefix, so "image/" accepts "image/png".
bool typeAccepted(const juce::String& contentType, const juce::StringArray& accepted)
{
    if (accepted.isEmpty())
        return true;
    const juce::String type = contentType.upToFirstOccurrenceOf(";", false, false).trim();
    for (const auto& wanted : accepted)
    {
        if (wanted.endsWithChar('/') ? type.startsWithIgnoreCase(wanted)
                                     : type.equalsIgnoreCase(wanted))
            return true;
    }
    return false;
}

// One hop: a request to one address and its reply, checked as it comes.
// Callbacks run on the thread that runs the transfer.
struct Hop
{
    const FetchRequest& request;
    FetchResult& result;
    CURL* easy = nullptr;
    // Stays false when a reply has no body, since only onBody sets it off; fetchHop then calls
    // acceptHead itself.
    bool headChecked = false;
    // Why the body callback stopped the transfer (FetchFailure::none when it
    // stopped because the reply needs no more body: a redirect, an error
    // body kept long enough).
    bool stopped = false;
    FetchFailure stopReason = FetchFailure::none;

    long status() const
    {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    // At the first bytes of the body: whether the reply is worth reading.
    bool acceptHead()
    {
        headChecked = true;
        const long code = status();
        // Returns false without a stop reason: the body of a redirect is not wanted, but that is
        // no failure.
        if (code >= 300 && code < 400)
            return false;
        char* type = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
        result.contentType = type != nullptr ? juce::String::fromUTF8(type) : juce::String();
        // Error replies skip the size and type checks, so that onBody can keep the start of their
        // body whatever its type.
        if (code < 200 || code >= 300)
            return true;
        // Stays -1 when the server declares no length. This check only refuses early, before any
        // body is stored; onBody counts the bytes that really come.
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0 && (unsigned long long)length > request.maxBytes)
            return stop(FetchFailure::tooLarge);
        if (!typeAccepted(result.contentType, request.acceptedTypes))
            return stop(FetchFailure::wrongType);
        return true;
    }

    // Returns false so that acceptHead can record the reason and reject the reply in one
    // statement.
    bool stop(FetchFailure reason)
    {
        stopped = true;
        stopReason = reason;
        return false;
    }

    // Returning less than size makes curl end the transfer with CURLE_WRITE_ERROR, which fetchHop
    // translates back through stopped and stopReason.
    size_t onBody(const char* data, size_t size)
    {
        if (!headChecked && !acceptHead())
        {
            stopped = true;
            return 0;
        }
        const long code = status();
        const bool success = code >= 200 && code < 300;
        const size_t cap =
            success ? request.maxBytes : std::min(request.maxBytes, maxErrorBodyBytes);
        // Cannot wrap: the body starts empty on each hop and never grows past cap. With 60000
        // bytes of an error body kept and 16384 more arriving, room is 5536; those are appended
        // and the transfer stops at 65536.
        const size_t room = cap - result.body.getSize();
        if (size > room)
        {
            result.body.append(data, room);
            // A success over the cap is a failure. An error body that is full is not: its reason
            // stays none, and fetchHop reports the status as refused.
            stop(success ? FetchFailure::tooLarge : FetchFailure::none);
            return 0;
        }
        result.body.append(data, size);
        return size;
    }

    void onHeader(const char* data, size_t size)
    {
        const juce::String line = juce::String::fromUTF8(data, (int)size).trim();
        // A status line opens a new header block, for instance after an interim 100 reply or on
        // the next hop, so the headers of the earlier one are dropped. A repeated header name
        // keeps its last value.
        if (line.startsWithIgnoreCase("HTTP/"))
            result.headers.clear();
        else if (line.containsChar(':'))
            result.headers.set(line.upToFirstOccurrenceOf(":", false, false).trim(),
                               line.fromFirstOccurrenceOf(":", false, false).trim());
    }

    // curl takes plain function pointers, so these static functions recover the Hop from the user
    // pointer set in fetchHop.
    static size_t bodyCallback(char* data, size_t size, size_t count, void* user)
    {
        return static_cast<Hop*>(user)->onBody(data, size * count);
    }
    static size_t headerCallback(char* data, size_t size, size_t count, void* user)
    {
        static_cast<Hop*>(user)->onHeader(data, size * count);
        return size * count;
    }
};

// A body callback's stop (CURLE_WRITE_ERROR) also ends up as noConnection; fetchHop relies on that
// when it puts the stop reason in its place.
FetchFailure failureOf(CURLcode code)
{
    if (code == CURLE_OK)
        return FetchFailure::none;
    if (code == CURLE_OPERATION_TIMEDOUT)
        return FetchFailure::timedOut;
    if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT)
        return FetchFailure::badAddress;
    if (code == CURLE_FILESIZE_EXCEEDED)
        return FetchFailure::tooLarge;
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return FetchFailure::cancelled;
    // Resolving, connecting, TLS, a reply cut short: the user sees one reason.
    return FetchFailure::noConnection;
}

// Clamped to 0..INT_MAX. Less than a whole millisecond left counts as 0, which runTransfer takes
// as the deadline passed.
int remainingMs(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return (int)std::max<long long>(0, std::min<long long>(left, INT_MAX));
}

// Runs the hop's transfer to its end, the deadline or a cancel.
FetchFailure runTransfer(CURL* easy, Clock::time_point deadline, FetchCancel* cancel)
{
    // The multi interface is used for a single transfer because its wait can be interrupted from
    // another thread.
    const Multi multi(curl_multi_init());
    if (multi == nullptr || curl_multi_add_handle(multi.get(), easy) != CURLM_OK)
        return FetchFailure::noConnection;
    CURLM* const handle = multi.get();
    // curl_multi_wakeup may be called from another thread. A cancel that came before this line is
    // not lost: the loop looks at the flag before it waits.
    if (cancel != nullptr)
        cancel->setWake([handle] { curl_multi_wakeup(handle); });
    FetchFailure failure = FetchFailure::none;
    for (;;)
    {
        int running = 0;
        curl_multi_perform(handle, &running);
        // Looked at before the cancel flag and the deadline, so a transfer that has just finished
        // keeps its own outcome.
        if (running == 0)
        {
            int left = 0;
            CURLMsg* message = curl_multi_info_read(handle, &left);
            failure = message != nullptr && message->msg == CURLMSG_DONE
                          ? failureOf(message->data.result)
                          : FetchFailure::noConnection;
            break;
        }
        if (cancel != nullptr && cancel->cancelled())
        {
            failure = FetchFailure::cancelled;
            break;
        }
        const int left = remainingMs(deadline);
        if (left == 0)
        {
            failure = FetchFailure::timedOut;
            break;
        }
        // Returns early on socket activity or a wake-up. With 5000 ms left it waits at most 100
        // ms, with 30 ms left at most 30.
        curl_multi_poll(handle, nullptr, 0, std::min(left, pollMs), nullptr);
    }
    // Must come before multi is destroyed on return. setWake takes the lock that cancel holds
    // while calling the wake function, so after this line no other thread can use the handle.
    if (cancel != nullptr)
        cancel->setWake({});
    // Detached before either handle is freed; the easy handle stays valid, and fetchHop still
    // reads the status and redirect from it.
    curl_multi_remove_handle(handle, easy);
    return failure;
}

juce::String withoutQuery(const juce::String& url)
{
    return url.upToFirstOccurrenceOf("?", false, false);
}

const char* failureWord(FetchFailure failure)
{
    switch (failure)
    {
    case FetchFailure::none:
        return "ok";
    case FetchFailure::badAddress:
        return "not an http or https address";
    case FetchFailure::noConnection:
        return "no connection";
    case FetchFailure::timedOut:
        return "no whole reply before the deadline";
    case FetchFailure::refused:
        return "refused";
    case FetchFailure::tooLarge:
        return "reply over the size cap";
    case FetchFailure::wrongType:
        return "unexpected content type";
    case FetchFailure::tooManyRedirects:
        return "too many redirects";
    case FetchFailure::cancelled:
        return "cancelled";
    }
    return "failed";
}

// Keeps the status, headers and body gathered so far and adds the failure and its text. A 404
// gives "refused (404): " and the address without its query, so result.status must be set before
// the call.
FetchResult& fail(FetchResult& result, FetchFailure failure, const juce::String& url)
{
    result.failure = failure;
    result.error = juce::String(failureWord(failure));
    if (failure == FetchFailure::refused)
        result.error << " (" << result.status << ")";
    if (failure == FetchFailure::wrongType)
        result.error << " (" << result.contentType << ")";
    result.error << ": " << withoutQuery(url);
    return result;
}

// "scheme://host:port" of an address, in lower case.
juce::String originOf(const juce::String& url)
{
    // Path, query and fragment are cut before the user part, so an "@" in a path does not matter.
    // The port is compared as written: a host with ":443" and the same host without it count as
    // different origins.
    const juce::String scheme = url.upToFirstOccurrenceOf("://", false, false).toLowerCase();
    juce::String host = url.fromFirstOccurrenceOf("://", false, false);
    host = host.upToFirstOccurrenceOf("/", false, false)
               .upToFirstOccurrenceOf("?", false, false)
               .upToFirstOccurrenceOf("#", false, false)
               .fromLastOccurrenceOf("@", false, false)
               .toLowerCase();
    return scheme + "://" + host;
}

// A request header that carries no credential: the only ones sent on to
// another site after a redirect (a key, a token or a cookie stays with the
// site it was meant for).
bool isPlainHeader(const juce::String& line)
{
    const juce::String name = line.upToFirstOccurrenceOf(":", false, false).trim();
    for (const char* plain : {"User-Agent", "Accept", "Accept-Language", "Content-Type"})
        if (name.equalsIgnoreCase(plain))
            return true;
    return false;
}

// No failure and an empty redirect together mean that the final reply is in the result.
struct HopOutcome
{
    FetchFailure failure = FetchFailure::none;
    juce::String redirect; // the next address, when the reply is a redirect
};

// Makes one request and sorts its outcome into failure, redirect or finished reply. sameSite
// decides whether all the request's headers are sent or only the plain ones.
HopOutcome fetchHop(const FetchRequest& request, const juce::String& url, bool post, bool sameSite,
                    Clock::time_point deadline, FetchCancel* cancel, FetchResult& result)
{
    const Easy easy(curl_easy_init());
    if (easy == nullptr)
        return {FetchFailure::noConnection, {}};
    Hop hop{request, result, easy.get()};
    // The result is shared by all hops, so what an earlier one left must go; onBody also counts
    // its room from an empty body.
    result.body.setSize(0);
    result.contentType.clear();
    CURL* const e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, url.toRawUTF8());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // curl must not follow redirects itself: fetchWeb checks each new address, counts it and
    // decides which headers and method go with it.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // At least 1, because curl reads 0 as its own default here and as no limit for the whole
    // transfer below. With 5000 ms allowed and 1200 left before the deadline, connecting gets
    // 1200.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     (long)std::max(1, std::min(request.connectTimeoutMs, remainingMs(deadline))));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, (long)std::max(1, remainingMs(deadline)));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Hop::bodyCallback);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &hop);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Hop::headerCallback);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &hop);
    // curl keeps only a pointer to this list, so it has to live until the transfer has ended.
    HeaderList headers;
    for (const auto& line : request.headers)
        if (sameSite || isPlainHeader(line))
            headers.reset(curl_slist_append(headers.release(), line.toRawUTF8()));
    if (headers != nullptr)
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    if (post)
    {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. curl does not copy the data, so
        // request.body must stay unchanged during the transfer. An empty body still passes a
        // non-null pointer, as curl would otherwise ask its read callback for data.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t)request.body.getSize());
        curl_easy_setopt(e, CURLOPT_POSTFIELDS,
                         request.body.isEmpty() ? ""
                                                : static_cast<const char*>(request.body.getData()));
    }
    if (request.method.isNotEmpty() && !request.method.equalsIgnoreCase("GET") &&
        !request.method.equalsIgnoreCase("POST"))
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.toRawUTF8());

    FetchFailure failure = runTransfer(e, deadline, cancel);
    // Read before failures are returned, so that a failed result carries the status too.
    result.status = (int)hop.status();
    if (failure == FetchFailure::noConnection && hop.stopped)
        failure = hop.stopReason; // the body callback ended it: CURLE_WRITE_ERROR
    // A stop with reason none goes on to the status checks: a redirect whose body was not read, or
    // an error body kept long enough.
    if (failure != FetchFailure::none)
        return {failure, {}};
    // No body came, as with a 204, so the content type has not been stored yet. The return value
    // is not needed: status and type are judged below.
    if (!hop.headChecked)
        hop.acceptHead();
    if (result.status >= 300 && result.status < 400)
    {
        char* location = nullptr;
        // curl resolves a relative Location against the address requested. The text belongs to the
        // easy handle, so it is copied before that is freed.
        curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &location);
        if (location != nullptr)
            return {FetchFailure::none, juce::String::fromUTF8(location)};
        // curl gives no address for a Location it cannot use (file:, ...).
        return {result.headers.containsKey("Location") ? FetchFailure::badAddress
                                                       : FetchFailure::refused,
                {}};
    }
    if (result.status < 200 || result.status >= 300)
        return {FetchFailure::refused, {}};
    if (!typeAccepted(result.contentType, request.acceptedTypes))
        return {FetchFailure::wrongType, {}};
    return {};
}
} // namespace

// Each pass fetches one address, and a redirect supplies the next. cancel may be null; a negative
// deadline counts as 0.
FetchResult fetchWeb(const FetchRequest& request, FetchCancel* cancel)
{
    initialiseCurl();
    FetchResult result;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, request.deadlineMs));
    juce::String url = request.url.trim();
    // Taken from the first address and not updated: a chain that leaves the site gets only plain
    // headers elsewhere, and all of them again if it comes back.
    const juce::String origin = originOf(url);
    bool post = request.method.equalsIgnoreCase("POST");
    for (int hops = 0;; ++hops)
    {
        result.finalUrl = url;
        // Also covers redirect targets, since each pass starts here.
        if (!isWebAddress(url))
            return fail(result, FetchFailure::badAddress, url);
        if (cancel != nullptr && cancel->cancelled())
            return fail(result, FetchFailure::cancelled, url);
        const HopOutcome outcome =
            fetchHop(request, url, post, originOf(url) == origin, deadline, cancel, result);
        if (outcome.failure != FetchFailure::none)
            return fail(result, outcome.failure, url);
        if (outcome.redirect.isEmpty())
            return result;
        // With maxRedirects 5, up to six addresses are fetched (hops 0 to 5), and a redirect from
        // the sixth fails. With 0 the first redirect fails.
        if (hops >= request.maxRedirects)
            return fail(result, FetchFailure::tooManyRedirects, url);
        // 307 and 308 repeat the request as it was; the others ask for a GET.
        if (result.status != 307 && result.status != 308)
            post = false;
        url = outcome.redirect;
    }
}

juce::String fetchFailureTemplate(FetchFailure failure)
{
    switch (failure)
    {
    case FetchFailure::none:
        return {};
    case FetchFailure::badAddress:
        return "Not a web address";
    case FetchFailure::noConnection:
        return "No connection";
    case FetchFailure::timedOut:
        return "No answer in time";
    case FetchFailure::refused:
        return "The service refused: %d";
    case FetchFailure::tooLarge:
        return "The reply is too large";
    case FetchFailure::wrongType:
        return "Unexpected reply";
    case FetchFailure::tooManyRedirects:
        return "Too many redirects";
    case FetchFailure::cancelled:
        return "Cancelled";
    }
    return "Failed";
}

// Only the refused text holds "%d", so the others pass through unchanged; status 503 gives "The
// service refused: 503".
juce::String fetchFailureText(const FetchResult& result)
{
    return fetchFailureTemplate(result.failure).replace("%d", juce::String(result.status));
}

// Looks at the scheme alone; a malformed rest is left for curl to reject.
bool isWebAddress(const juce::String& address)
{
    const juce::String trimmed = address.trim();
    return trimmed.startsWithIgnoreCase("http://") || trimmed.startsWithIgnoreCase("https://");
}

namespace
{
// The length of the longest prefix that does not end inside a UTF-8 sequence.
size_t withoutCutCharacter(const unsigned char* bytes, size_t size)
{
    size_t start = size;
    for (int back = 0; back < 4 && start > 0; ++back)
    {
        --start;
        const unsigned char c = bytes[start];
        if ((c & 0xC0) != 0x80)
        {
            // The leading bits give the sequence length: 0xE2 >> 4 is 14, so three bytes. An
            // invalid lead counts as one and is left for the validity check.
            const size_t length = c < 0x80         ? 1
                                  : (c >> 5) == 6  ? 2
                                  : (c >> 4) == 14 ? 3
                                  : (c >> 3) == 30 ? 4
                                                   : 1;
            return start + length > size ? start : size;
        }
    }
    // No lead byte among the last four: not a cut character, so nothing is trimmed.
    return size;
}
} // namespace

// Tries UTF-16 with a byte order mark, then UTF-8, then Latin-1, which accepts any bytes; the
// declared charset is not consulted.
juce::String replyText(const juce::MemoryBlock& body)
{
    const auto* bytes = static_cast<const unsigned char*>(body.getData());
    size_t size = body.getSize();
    if (size == 0)
        return {};
    // Must come before the cut at the first zero byte, as UTF-16 stores plain ASCII letters with a
    // zero byte each.
    if (size >= 2 &&
        ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        return juce::String::createStringFromData(bytes,
                                                  (int)juce::jmin(size, (size_t)INT_MAX / 2));
    if (const void* zero = std::memchr(bytes, 0, size))
        size = (size_t)(static_cast<const unsigned char*>(zero) - bytes);
    const size_t whole = withoutCutCharacter(bytes, size);
    const auto* text = reinterpret_cast<const char*>(bytes);
    if (juce::CharPointer_UTF8::isValidString(text, (int)whole))
        return juce::String::fromUTF8(text, (int)whole);
    // Latin-1 values equal their code points, so each byte from 0x80 up becomes two UTF-8 bytes:
    // 0xE9 gives C3 A9. Hence the reserve of twice the size. The untrimmed size is used, as each
    // byte here is a whole character.
    std::string latin1;
    latin1.reserve(size * 2);
    for (size_t i = 0; i < size; ++i)
    {
        const unsigned char c = bytes[i];
        if (c < 0x80)
            latin1 += (char)c;
        else
        {
            latin1 += (char)(0xC0 | (c >> 6));
            latin1 += (char)(0x80 | (c & 0x3F));
        }
    }
    return juce::String::fromUTF8(latin1.data(), (int)latin1.size());
}
