/*
 * Runs fetchWeb and Fetcher against small local servers whose replies, faults and delays are set
 * by each test. Most tests serve a path, fetch it on the calling thread, then check both the
 * FetchResult and the request the server recorded. Cancelling is tried from a second thread
 * through FetchCancel, then by job number through Fetcher, whose callbacks are counted while the
 * message loop is pumped. Slow replies are sized to last far longer than the time bound they are
 * tested with, so a transfer that merely ran to its end would fail.
 */
#include "net/Fetcher.h"
#include "net/WebFetch.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using moravio::test::LocalHttpServer;

namespace
{
using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time during a test cannot upset the time
// bounds.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The body's length is its UTF-8 byte count without the closing zero: {"a":1} goes out as 7 bytes.
LocalHttpServer::Reply reply(int status, const juce::String& body, juce::StringArray headers = {})
{
    LocalHttpServer::Reply r;
    r.status = status;
    r.body.append(body.toRawUTF8(), body.getNumBytesAsUTF8());
    r.headers = std::move(headers);
    return r;
}

// Sets the address alone; method, deadline, size limit and accepted types keep their defaults
// until a test overrides them.
FetchRequest get(const juce::String& url)
{
    FetchRequest request;
    request.url = url;
    return request;
}
} // namespace

TEST(Fetch, GetsWithHeadersAndKeepsEmptyQueryValues)
{
    LocalHttpServer server;
    server.serve("/find",
                 reply(200, "{\"a\":1}", {"Content-Type: application/json; charset=utf-8"}));
    // The empty values i= and apikey= and the escaped space must reach the server unchanged; the
    // target is compared as a whole below.
    FetchRequest request = get(server.base() + "/find?i=&t=The%20Film&apikey=");
    request.headers = {"Api-Key: k1", "User-Agent: Moravio 1.0"};
    // The reply's type carries "; charset=utf-8" and must still be accepted, so parameters do not
    // count in the match, while contentType keeps the full text.
    request.acceptedTypes = {"application/json"};
    const FetchResult result = fetchWeb(request);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(200, result.status);
    EXPECT_EQ(juce::String("{\"a\":1}"), replyText(result.body));
    EXPECT_EQ(juce::String("application/json; charset=utf-8"), result.contentType);
    const auto received = server.received();
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(juce::String("GET"), received[0].method);
    EXPECT_EQ(juce::String("/find?i=&t=The%20Film&apikey="), received[0].target);
    EXPECT_TRUE(received[0].headers.contains("Api-Key: k1"));
    EXPECT_TRUE(received[0].headers.contains("User-Agent: Moravio 1.0"));
}

TEST(Fetch, PostsItsBodyAndFollowsRedirectsOnTheWeb)
{
    LocalHttpServer server;
    server.serve("/login", reply(200, "{\"token\":\"t\"}", {"Content-Type: application/json"}));
    // A relative address with an empty query value: finalUrl must come out as the server's base
    // followed by /final?x=.
    server.serve("/moved", reply(302, "", {"Location: /final?x="}));
    server.serve("/final", reply(200, "here", {"Content-Type: text/plain"}));
    FetchRequest request = get(server.base() + "/login");
    request.method = "POST";
    request.headers = {"Content-Type: application/json"};
    const juce::String json = "{\"username\":\"u\",\"password\":\"p\"}";
    request.body.append(json.toRawUTF8(), json.getNumBytesAsUTF8());
    const FetchResult posted = fetchWeb(request);
    ASSERT_TRUE(posted.ok()) << posted.error;
    ASSERT_EQ(1u, server.received().size());
    EXPECT_EQ(juce::String("POST"), server.received()[0].method);
    EXPECT_EQ(json, server.received()[0].body.toString());

    const FetchResult moved = fetchWeb(get(server.base() + "/moved"));
    ASSERT_TRUE(moved.ok()) << moved.error;
    EXPECT_EQ(juce::String("here"), replyText(moved.body));
    EXPECT_EQ(server.base() + "/final?x=", moved.finalUrl);

    // On to another site: the key stays behind, the plain headers go on.
    LocalHttpServer other;
    other.serve("/elsewhere", reply(200, "there"));
    server.serve("/away", reply(302, "", {"Location: " + other.base() + "/elsewhere"}));
    FetchRequest keyed = get(server.base() + "/away");
    keyed.headers = {"Api-Key: k1", "Authorization: Bearer t", "User-Agent: Moravio 1.0"};
    // Drops the earlier /login, /moved and /final requests, so that received()[0] below is the one
    // for /away.
    server.clearRequests();
    ASSERT_TRUE(fetchWeb(keyed).ok());
    EXPECT_TRUE(server.received()[0].headers.contains("Api-Key: k1"));
    ASSERT_EQ(1u, other.received().size());
    const juce::StringArray sent = other.received()[0].headers;
    // Header names ignore case, so the lines are joined and searched without regard to it; an
    // exact match could miss "api-key".
    EXPECT_FALSE(sent.joinIntoString("\n").containsIgnoreCase("Api-Key"))
        << sent.joinIntoString(" | ");
    EXPECT_FALSE(sent.joinIntoString("\n").containsIgnoreCase("Authorization"));
    EXPECT_TRUE(sent.contains("User-Agent: Moravio 1.0"));
}

// Every way a reply can fail: each ends within its bounds, with its reason.
TEST(Fetch, FaultsEndInTimeWithTheirReason)
{
    struct Case
    {
        const char* name;
        LocalHttpServer::Reply reply;
        FetchFailure expected;
        // The status expected in the result even when the fetch fails: 200 where the fault comes
        // after a good status, 301 or 302 where the redirect itself could not be followed.
        int status;
    };
    LocalHttpServer::Reply trickle =
        reply(200, juce::String::repeatedString("a", 200), {"Content-Type: application/json"});
    // 200 bytes at 1 a second would take 200 s, against the deadline of 1.5 s set below.
    trickle.bytesPerSecond = 1;
    LocalHttpServer::Reply huge = reply(200, "", {"Content-Type: application/json"});
    // 209,715,200 bytes. The expected reason is tooLarge, so the size limit has to stop the
    // transfer before the 1.5 s deadline does.
    huge.fillerBytes = 200u * 1024 * 1024;
    // The 404 and 500 pages are HTML, which is not an accepted type here either, yet refused is
    // expected: the status is judged before the type.
    const Case cases[] = {
        {"trickles 1 byte a second", trickle, FetchFailure::timedOut, 200},
        {"sends 200 MB", huge, FetchFailure::tooLarge, 200},
        {"404 with a page", reply(404, "<html>Not here</html>", {"Content-Type: text/html"}),
         FetchFailure::refused, 404},
        {"500 with a page", reply(500, "<html>Oops</html>", {"Content-Type: text/html"}),
         FetchFailure::refused, 500},
        {"a captcha page for json", reply(200, "<html>captcha</html>", {"Content-Type: text/html"}),
         FetchFailure::wrongType, 200},
        {"redirect to file:", reply(302, "", {"Location: file:///etc/passwd"}),
         FetchFailure::badAddress, 302},
        {"redirect to itself", reply(301, "", {"Location: /fault"}), FetchFailure::tooManyRedirects,
         301},
    };
    for (const auto& c : cases)
    {
        LocalHttpServer server;
        server.serve("/fault", c.reply);
        FetchRequest request = get(server.base() + "/fault");
        request.deadlineMs = 1500;
        request.acceptedTypes = {"application/json"};
        const auto start = Clock::now();
        const FetchResult result = fetchWeb(request);
        // Compared as integers, so a mismatch prints readable numbers.
        EXPECT_EQ((int)c.expected, (int)result.failure) << c.name << ": " << result.error;
        EXPECT_EQ(c.status, result.status) << c.name;
        // Leaves slack over the 1.5 s deadline for a slow machine, but stays far below the 200 s
        // the trickle would need.
        EXPECT_LT(secondsSince(start), 10.0) << c.name;
        EXPECT_FALSE(fetchFailureText(result).isEmpty()) << c.name;
        EXPECT_LE(result.body.getSize(), request.maxBytes) << c.name;
    }
    // A result made by hand with no error text: the sentence has to come from the failure and the
    // status alone.
    EXPECT_EQ(juce::String("The service refused: 404"), fetchFailureText(
                                                            []
                                                            {
                                                                FetchResult r;
                                                                r.failure = FetchFailure::refused;
                                                                r.status = 404;
                                                                return r;
                                                            }()));
}

TEST(Fetch, NoServerAndNoWebAddressAreNoConnectionAndRefused)
{
    // This server takes the request and never replies, which must end as timedOut; an address
    // where the connection is refused must give noConnection instead.
    LocalHttpServer silent(LocalHttpServer::Answers::Never);
    FetchRequest never = get(silent.base() + "/x");
    never.deadlineMs = 1000;
    EXPECT_EQ((int)FetchFailure::timedOut, (int)fetchWeb(never).failure);
    EXPECT_EQ((int)FetchFailure::noConnection,
              (int)fetchWeb(get(LocalHttpServer::refusedBase() + "/x")).failure);
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:1", ""})
        EXPECT_EQ((int)FetchFailure::badAddress, (int)fetchWeb(get(address)).failure) << address;
}

TEST(Fetch, CancelFromAnotherThreadEndsTheTransferAtOnce)
{
    LocalHttpServer server;
    LocalHttpServer::Reply trickle = reply(200, juce::String::repeatedString("a", 100));
    // 100 bytes at 2 a second last 50 s and the deadline is 60 s, so neither can explain an end
    // within 2 s.
    trickle.bytesPerSecond = 2;
    server.serve("/slow", trickle);
    FetchCancel cancel;
    FetchResult result;
    FetchRequest request = get(server.base() + "/slow");
    request.deadlineMs = 60000;
    std::thread transfer([&] { result = fetchWeb(request, &cancel); });
    // Waits until the request has reached the server, so that the cancel meets a transfer under
    // way and not one still to start.
    ASSERT_TRUE(moravio::test::pumpUntil([&] { return server.requests().size() == 1; }, 5000));
    const auto start = Clock::now();
    cancel.cancel();
    // The other thread writes result, so it is read only after the join.
    transfer.join();
    EXPECT_LT(secondsSince(start), 2.0);
    EXPECT_EQ((int)FetchFailure::cancelled, (int)result.failure);
}

TEST(Fetcher, DeliversOnTheMessageThreadAndNeverAfterCancelOrClose)
{
    LocalHttpServer server;
    server.serve("/ok", reply(200, "fine"));
    LocalHttpServer::Reply trickle = reply(200, juce::String::repeatedString("a", 100));
    trickle.bytesPerSecond = 2;
    server.serve("/slow", trickle);

    // Counts the deliveries of all three fetches. It lives outside the block because a late
    // callback could still run after the fetcher is gone.
    int delivered = 0;
    bool onMessageThread = false;
    {
        // Held by pointer so that the fetcher can be destroyed in mid-transfer below and the time
        // this takes measured.
        auto owned = std::make_unique<Fetcher>("test fetch");
        Fetcher& fetcher = *owned;
        fetcher.fetch(get(server.base() + "/ok"),
                      [&](const FetchResult& result)
                      {
                          onMessageThread =
                              juce::MessageManager::getInstance()->isThisTheMessageThread();
                          EXPECT_EQ(juce::String("fine"), replyText(result.body));
                          ++delivered;
                      });
        ASSERT_TRUE(moravio::test::pumpUntil([&] { return delivered == 1; }, 10000));
        EXPECT_TRUE(onMessageThread);

        FetchRequest slow = get(server.base() + "/slow");
        slow.deadlineMs = 60000;
        const int job = fetcher.fetch(slow, [&](const FetchResult&) { ++delivered; });
        // The count covers the whole server: /ok was the first request, this slow one is the
        // second, and the one after it the third.
        ASSERT_TRUE(moravio::test::pumpUntil([&] { return server.requests().size() == 2; }, 5000));
        const auto start = Clock::now();
        fetcher.cancel(job);
        ASSERT_TRUE(moravio::test::pumpUntil([&] { return !fetcher.busy(); }, 2000));
        EXPECT_LT(secondsSince(start), 2.0);

        // Closing with a job in flight: returns at once, delivers nothing.
        fetcher.fetch(slow, [&](const FetchResult&) { ++delivered; });
        ASSERT_TRUE(moravio::test::pumpUntil([&] { return server.requests().size() == 3; }, 5000));
        const auto closing = Clock::now();
        // The destructor has to break off the transfer; waiting for it would take about 50 s.
        owned.reset();
        EXPECT_LT(secondsSince(closing), 2.0);
    }
    // Gives a callback already queued when the fetcher closed the chance to run and be counted;
    // without this the check below could pass too early.
    moravio::test::pumpFor(300);
    EXPECT_EQ(1, delivered);
}
