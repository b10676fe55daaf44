// The OpenSubtitles.com REST provider against a local server speaking the
// service's documented shapes: the file hash, the requests and their
// headers, ranking, the download and its link, the log-in, the refusals;
// then its level in the real player window, from the search to the loaded
// subtitle, and Back cancelling a search in flight.
#include "SubtitleTestSupport.h"
#include "menus/PlayerMenus.h"
#include "net/FetchCancel.h"
#include "subtitles/MovieHash.h"
#include "subtitles/OpenSubtitlesClient.h"
#include "subtitles/OpenSubtitlesTransport.h"

using moravio::test::LocalHttpServer;
using moravio::test::pumpUntil;
using moravio::test::srtText;
using moravio::test::strings;
using namespace opensubtitles;

namespace
{
// The expected Api-Key header lines below spell this key out again, so change them together.
const char* const apiKey = "k3y-For-Tests";

// A file of the given size whose byte i is (i * 31 + 7) mod 256, or all 0xFF.
juce::File makeFile(const juce::File& folder, int size, bool allOnes)
{
    juce::MemoryBlock bytes((size_t)size);
    for (int i = 0; i < size; ++i)
        bytes[i] = (char)(allOnes ? 0xFF : (i * 31 + 7) & 0xFF);
    // The "ff" keeps the two files of 131072 bytes apart; with the size alone the second would
    // overwrite the first.
    const juce::File file =
        folder.getChildFile(juce::String(size) + (allOnes ? "ff" : "") + ".bin");
    file.replaceWithData(bytes.getData(), bytes.getSize());
    return file;
}

// One entry of a search reply.
juce::String subtitleEntry(int fileId, const char* language, int downloads, const char* release,
                           const char* hashMatch = nullptr)
{
    juce::String e;
    // The texts are pasted in without escaping, so a quote or backslash in them would break the
    // JSON. hashMatch is written bare, to make "true" a JSON boolean, and nullptr leaves the field
    // out altogether.
    e << "{\"id\":\"" << fileId << "\",\"type\":\"subtitle\",\"attributes\":{\"language\":\""
      << language << "\",\"download_count\":" << downloads << ","
      << (hashMatch ? juce::String("\"moviehash_match\":") + hashMatch + "," : juce::String())
      << "\"hearing_impaired\":false,\"release\":\"" << release
      << "\",\"files\":[{\"file_id\":" << fileId << ",\"file_name\":\"" << release
      << ".srt\"}],\"feature_details\":{\"title\":"
      << "\"The Long Road\",\"year\":2019}}}";
    return e;
}

juce::String searchReply(const juce::StringArray& entries)
{
    // The entries are JSON objects already, so joining them with commas makes the array; the reply
    // claims a single page.
    return "{\"total_count\":" + juce::String(entries.size()) + ",\"page\":1,\"data\":[" +
           entries.joinIntoString(",") + "]}";
}

// A reply of the service: JSON, as it sends them.
LocalHttpServer::Reply json(const juce::String& body)
{
    LocalHttpServer::Reply reply;
    reply.body.append(body.toRawUTF8(), body.getNumBytesAsUTF8());
    reply.headers.add("Content-Type: application/json; charset=utf-8");
    return reply;
}

// Sends no Content-Type, so a refusal has to be recognised by its status, whether the body is HTML
// or JSON.
LocalHttpServer::Reply status(int code, const juce::String& body)
{
    LocalHttpServer::Reply reply;
    reply.status = code;
    reply.body.append(body.toRawUTF8(), body.getNumBytesAsUTF8());
    return reply;
}

// The received request whose request line holds the text, as it came:
// "METHOD target HTTP/1.1", the header lines, an empty line, the body.
juce::String receivedWith(const LocalHttpServer& server, const juce::String& text)
{
    // The first match in order of arrival wins, so the text must tell the wanted request from
    // earlier ones. "/api/v1/subtitles" also matches "/vip/api/v1/subtitles".
    for (const auto& request : server.received())
    {
        const juce::String line = request.method + " " + request.target + " HTTP/1.1";
        if (line.contains(text))
            return line + "\r\n" + request.headers.joinIntoString("\r\n") + "\r\n\r\n" +
                   request.body.toString();
    }
    // An empty string fails the checks that a header is there, but passes the checks that one is
    // absent; those need other proof that the request came.
    return {};
}

// Speaks to the client directly, without a window. The test framework builds the fixture anew for
// each test, so served paths, recorded requests and the cancel flag do not carry over.
class RestProtocol : public ::testing::Test
{
protected:
    Account account(const juce::String& user = {}) const
    {
        Account a;
        a.endpoint = server.base() + "/api/v1";
        a.apiKey = apiKey;
        a.user = user;
        // A password goes with a user name only. Without a user the client makes no log-in and its
        // searches carry no token; the space in the password must survive the trip to the server.
        a.password = user.isEmpty() ? "" : "pa55 word";
        a.userAgent = "Moravio v" MORAVIO_VERSION;
        return a;
    }
    // Each call gives a new client with a session of its own. A test that looks at the session
    // afterwards, as the log-in test does, has to keep one client in a variable.
    OpenSubtitlesClient client(const juce::String& user = {})
    {
        return OpenSubtitlesClient(account(user), fetchTransport(cancel));
    }

    LocalHttpServer server;
    FetchCancel cancel;
};
} // namespace

TEST(MovieHash, MatchesKnownValues)
{
    // Expected values computed apart from the player (Python's struct).
    struct Case
    {
        int size;
        bool allOnes;
        const char* hex; // nullptr: no hash
    };
    // 65536 bytes is the least that has a hash: the sum covers the first and the last 64 KiB,
    // which are then the same block. In the 0xFF file each of the 16384 eight-byte words counts as
    // -1, so the hash is the size less 16384: 131072 - 16384 = 114688, or 1c000 in hex, padded
    // with zeros to 16 digits.
    const Case cases[] = {{65535, false, nullptr},
                          {65536, false, "5f9fe02060a1c000"},
                          {131072, false, "5f9fe02060a2c000"},
                          {200003, false, "003f7fc000436d43"},
                          {131072, true, "000000000001c000"}};
    // TemporaryFile supplies an unused name, which is made into a folder here.
    const juce::TemporaryFile folder;
    folder.getFile().createDirectory();
    for (const auto& c : cases)
    {
        const auto hash = MovieHash::of(makeFile(folder.getFile(), c.size, c.allOnes));
        if (c.hex == nullptr)
            EXPECT_FALSE(hash.has_value()) << c.size;
        else
        {
            // Stops before the lines below read an empty optional.
            ASSERT_TRUE(hash.has_value()) << c.size;
            EXPECT_EQ(hash->hex(), c.hex) << c.size;
            EXPECT_EQ(hash->size, c.size);
        }
    }
    // A file that cannot be read must give no hash, not the hash of nothing.
    EXPECT_FALSE(MovieHash::of(folder.getFile().getChildFile("missing.mkv")).has_value());
    // The folder has files in it, so it must be emptied along with its removal; deleting it as a
    // single file would fail.
    folder.getFile().deleteRecursively();
}

TEST_F(RestProtocol, SearchesByHashAndTitleInTheLanguagesAndRanksHashMatchesFirst)
{
    // The address is spelled out in full: parameters sorted by name and language codes sorted too,
    // though the query below has French first. A client that ordered them otherwise would ask for
    // another address.
    server.serve("/api/v1/subtitles?languages=en,fr&moviehash=0123456789abcdef",
                 json(searchReply({subtitleEntry(11, "fr", 10, "Road.FR", "true")})));
    // File 11 comes back here as well, without its hash mark. It must be listed once and keep the
    // mark from the hash search.
    server.serve(
        "/api/v1/subtitles?languages=en,fr&query=the+long+road&type=movie&year=2019",
        json(searchReply({subtitleEntry(12, "en", 20, "Road.Small"),
                          subtitleEntry(11, "fr", 10, "Road.FR"),
                          subtitleEntry(13, "en", 5000, "Road.Popular"),
                          // A language that would make a path: none.
                          subtitleEntry(14, "../../x", 1, "Road.Odd"),
                          // No file: left out.
                          "{\"id\":\"9\",\"attributes\":{\"language\":\"en\",\"files\":[]}}"})));
    SearchQuery query;
    query.movieHash = "0123456789abcdef";
    query.title = "The Long Road";
    query.year = 2019;
    // French comes first because of "France", then "en" from the list. The second "fr" and "EN"
    // are duplicates, "xx1" is not a language code and the empty item is dropped.
    query.languages = searchLanguages("France", "en, fr,xx1,,EN");
    EXPECT_EQ(query.languages, strings({"fr", "en"}));

    const auto outcome = client().search(query);
    ASSERT_EQ(outcome.failure, Failure::none);
    juce::StringArray labels;
    for (const auto& found : outcome.found)
        labels.add(found.label());
    // The hash match leads, then English by downloads, 5000 before 20. The entry with the odd
    // language stays, but last and without a language in its label; the one without files is gone.
    EXPECT_EQ(labels, strings({"fr: Road.FR", "en: Road.Popular", "en: Road.Small", "Road.Odd"}));
    EXPECT_TRUE(outcome.found[0].hashMatch);

    const juce::String request = receivedWith(server, "moviehash=");
    EXPECT_TRUE(request.startsWith("GET ")) << request;
    EXPECT_TRUE(request.contains("\r\nApi-Key: k3y-For-Tests\r\n")) << request;
    EXPECT_TRUE(request.contains("\r\nUser-Agent: Moravio v" MORAVIO_VERSION "\r\n")) << request;
    EXPECT_TRUE(request.contains("\r\nAccept: application/json\r\n")) << request;
    // No user name was given, so there was no log-in and no token to send.
    EXPECT_FALSE(request.contains("Authorization")) << request;
}

TEST_F(RestProtocol, AnEpisodeIsSearchedBySeasonAndEpisode)
{
    // Season and episode take the place of the year, and the title is sent in lower case with a
    // plus for the space.
    server.serve(
        "/api/v1/"
        "subtitles?episode_number=5&languages=en&query=some+show&season_number=2&type=episode",
        json(searchReply({subtitleEntry(21, "en", 3, "Some.Show.S02E05")})));
    SearchQuery query;
    query.title = "Some Show";
    query.isEpisode = true;
    query.season = 2;
    query.episode = 5;
    query.year = 2011; // not sent for an episode
    query.languages = {"en"};
    const auto outcome = client().search(query);
    ASSERT_EQ(outcome.failure, Failure::none) << server.requests().joinIntoString(" | ");
    ASSERT_EQ(outcome.found.size(), 1u);
    EXPECT_EQ(outcome.found[0].fileId, 21);
    // The reply has no moviehash_match field, which must read as no match.
    EXPECT_FALSE(outcome.found[0].hashMatch);
}

TEST_F(RestProtocol, DownloadAsksForTheLinkThenFetchesItAndTellsTheDownloadsLeft)
{
    // The download takes two requests: a POST that returns a link, then a GET of that link for the
    // subtitle itself.
    server.serve("/api/v1/download", json("{\"link\":\"" + server.base() +
                                          "/files/road.srt?t=1\",\"file_name\":\"Road.FR.srt\","
                                          "\"requests\":3,\"remaining\":2,\"reset_time\":\"x\"}"));
    server.serve("/files/road.srt", srtText("ROAD"));
    const auto outcome = client().download(11);
    ASSERT_EQ(outcome.failure, Failure::none);
    EXPECT_EQ(outcome.body.toString(), srtText("ROAD"));
    EXPECT_EQ(outcome.fileName, "Road.FR.srt");
    // Taken from "remaining", the downloads left, and not from "requests", which is 3.
    EXPECT_EQ(outcome.remaining, 2);

    const juce::String post = receivedWith(server, "/api/v1/download");
    EXPECT_TRUE(post.startsWith("POST /api/v1/download ")) << post;
    EXPECT_TRUE(post.contains("\r\nApi-Key: k3y-For-Tests\r\n")) << post;
    EXPECT_TRUE(post.contains("\r\nContent-Type: application/json\r\n")) << post;
    juce::var body;
    // The JSON body starts after the first empty line, which ends the headers.
    ASSERT_TRUE(
        juce::JSON::parse(post.fromFirstOccurrenceOf("\r\n\r\n", false, false), body).wasOk())
        << post;
    EXPECT_EQ((int)body["file_id"], 11);
    // The link carries no key: it may be on another host.
    EXPECT_FALSE(receivedWith(server, "/files/road.srt").contains("Api-Key"));
}

TEST_F(RestProtocol, ALogInGivesTheTokenAndTheAddressOfLaterRequests)
{
    server.serve("/api/v1/login", json("{\"token\":\"tok-123\",\"base_url\":\"" + server.base() +
                                       "/vip/api/v1\",\"user\":{\"allowed_downloads\":20}}"));
    // The search is served under the address the log-in gives, so a client that kept to the
    // configured address would not ask for it.
    server.serve("/vip/api/v1/subtitles", json(searchReply({subtitleEntry(31, "en", 1, "Road")})));
    SearchQuery query;
    query.title = "Road";
    query.languages = {"en"};
    // Kept in a variable because the token is read from its session after the search. The search
    // logs in by itself first; the test makes no separate call for it.
    OpenSubtitlesClient withUser = client("reader");
    const auto outcome = withUser.search(query);
    ASSERT_EQ(outcome.failure, Failure::none) << server.requests().joinIntoString(" | ");
    EXPECT_EQ(outcome.found.size(), 1u);
    EXPECT_EQ(withUser.session().token, "tok-123");

    const juce::String login = receivedWith(server, "/api/v1/login");
    juce::var body;
    ASSERT_TRUE(
        juce::JSON::parse(login.fromFirstOccurrenceOf("\r\n\r\n", false, false), body).wasOk());
    EXPECT_EQ(body["username"].toString(), "reader");
    EXPECT_EQ(body["password"].toString(), "pa55 word");
    EXPECT_TRUE(receivedWith(server, "/vip/api/v1/subtitles")
                    .contains("\r\nAuthorization: Bearer tok-123\r\n"));

    // Where a log-in may send the later requests.
    struct Case
    {
        // The configured address, the base_url a log-in reply gives, and the address that must be
        // used afterwards.
        const char* endpoint;
        const char* baseUrl;
        const char* expected;
    };
    // A bare host name takes https and the path of the configured address. The other rows must
    // leave the configured address in force: a step down to http, a scheme that is not for the
    // web, a host with a path and query attached, and an empty text.
    const Case cases[] = {
        {"https://api.opensubtitles.com/api/v1", "vip-api.opensubtitles.com",
         "https://vip-api.opensubtitles.com/api/v1"},
        {"https://api.opensubtitles.com/api/v1", "http://vip.example/api/v1",
         "https://api.opensubtitles.com/api/v1"}, // never from https to http
        {"https://api.opensubtitles.com/api/v1", "file:///etc",
         "https://api.opensubtitles.com/api/v1"},
        {"https://api.opensubtitles.com/api/v1", "evil.example/x?y",
         "https://api.opensubtitles.com/api/v1"},
        {"https://api.opensubtitles.com/api/v1", "", "https://api.opensubtitles.com/api/v1"}};
    for (const auto& c : cases)
    {
        Account a;
        // Reading the reply needs the configured address only, so no server is involved here.
        a.endpoint = c.endpoint;
        Session session;
        // A base_url that is turned down does not spoil the log-in: the reply still counts as
        // read.
        ASSERT_TRUE(parseLoginReply(
            juce::String("{\"token\":\"t\",\"base_url\":\"") + c.baseUrl + "\"}", a, session));
        EXPECT_EQ(session.endpoint, c.expected) << c.baseUrl;
    }
}

TEST_F(RestProtocol, RefusalsAreToldApart)
{
    struct Case
    {
        int status;
        Failure failure;
        const char* text;
    };
    const Case cases[] = {{401, Failure::refusedKey, "API key refused"},
                          {406, Failure::noDownloadsLeft, "No downloads left today"},
                          {429, Failure::tooManyRequests, "Too many requests"},
                          {500, Failure::serverError, "The service gave no usable reply"}};
    SearchQuery query;
    query.title = "Road";
    for (const auto& c : cases)
    {
        // Serving a path again replaces its earlier reply, so each round sees its own status.
        // Search and download must give the same failure for it.
        server.serve("/api/v1/subtitles", status(c.status, "<html>no</html>"));
        server.serve("/api/v1/download", status(c.status, "{\"message\":\"no\"}"));
        EXPECT_EQ(client().search(query).failure, c.failure) << c.status;
        EXPECT_EQ(client().download(5).failure, c.failure) << c.status;
        EXPECT_EQ(failureText(c.failure), c.text);
    }
    // Replies JSON's reader cannot take safely: a number that overflows its
    // integers, nesting that would exhaust its stack.
    const juce::String hostile[] = {"{\"data\":[],\"total_count\":40000000000000000000}",
                                    "{\"data\":" + juce::String::repeatedString("[", 200000) + "}"};
    // 40000000000000000000 is more than the largest signed 64-bit integer, about 9.2 followed by
    // 18 digits. The second text opens 200,000 arrays and closes none of them.
    for (const auto& text : hostile)
    {
        server.serve("/api/v1/subtitles", json(text));
        // The message shows the first 40 characters only, since the second text is over 200,000
        // long.
        EXPECT_EQ(client().search(query).failure, Failure::badReply) << text.substring(0, 40);
    }
    // A captive portal's page in place of JSON: no usable reply.
    server.serve("/api/v1/subtitles", "<html>sign in</html>", {"Content-Type: text/html"});
    // The type is wrong here, so the page counts as a server error; badReply is kept for replies
    // that come as JSON but cannot be used.
    EXPECT_EQ(client().search(query).failure, Failure::serverError);
    // A reply of another shape, a link that is not on the web, nobody there.
    server.serve("/api/v1/subtitles", json("[1,2]"));
    // The reply is sound JSON with a link, so it is the link's scheme that has to make it a
    // badReply.
    server.serve("/api/v1/download", json("{\"link\":\"file:///etc/passwd\",\"remaining\":3}"));
    EXPECT_EQ(client().search(query).failure, Failure::badReply);
    EXPECT_EQ(client().download(5).failure, Failure::badReply);
    Account gone = account();
    // Nothing answers at this address, so the missing /api/v1 path does not matter.
    gone.endpoint = LocalHttpServer::refusedBase();
    EXPECT_EQ(OpenSubtitlesClient(gone, fetchTransport(cancel)).search(query).failure,
              Failure::unreachable);
}

namespace
{
// Works the level as a user does, by choosing rows in the player window and reading what the level
// shows. The window must be there before a clip can be played, so tests call openWithRest first
// and playAs after it.
class RestLevel : public moravio::test::SubtitleFixture
{
protected:
    // An empty key stands for a user who has not entered one. The language setting names French
    // alone, yet the searches expected below ask for "en,fr".
    void openWithRest(const juce::String& endpoint, const juce::String& key = apiKey)
    {
        openWithServices(value("SETTINGS_OPENSUBTITLES_REST_ENDPOINT", endpoint) +
                         value("SETTINGS_OPENSUBTITLES_REST_API_KEY", key) +
                         value("SETTINGS_SUBTITLE_LANGUAGES", "fr"));
        // The menu open, as a right click or the menu key leaves it.
        window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    }
    juce::File playAs(const juce::String& fileName)
    {
        // The clip is copied under the wanted name because title, year, season and episode are
        // worked out from the file name.
        const juce::File media = cwd.folder().getChildFile("media").getChildFile(fileName);
        media.getParentDirectory().createDirectory();
        juce::File(moravio::test::clipPath("tone.mkv")).copyFileTo(media);
        window->appendAndPlay(media.getFullPathName().toStdString());
        // EXPECT and not ASSERT, since ASSERT can only be used in functions that return nothing.
        EXPECT_TRUE(pumpUntil([&] { return window->getVlc()->isPlaying(); }, 10000));
        return media;
    }
    bool waitForRow(const juce::String& row)
    {
        // The level is read anew at each try, because its rows change when a reply arrives.
        return pumpUntil([&] { return level().contains(row); }, 10000);
    }
};
} // namespace

TEST_F(RestLevel, IsTheFirstSearchRowAndLoadsTheChosenSubtitleBesideTheVideo)
{
    openWithRest(server.base() + "/api/v1");
    const juce::File media = playAs("The.Long.Road.2019.1080p.mkv");
    // The clip must be at least 65536 bytes long, or there would be no hash to read here. It is
    // computed from the copy that plays, as the search has to do.
    const juce::String hash = MovieHash::of(media)->hex();
    server.serve("/api/v1/subtitles?languages=en,fr&moviehash=" + hash,
                 json(searchReply({subtitleEntry(41, "fr", 7, "Road.Hash", "true")})));
    // "The.Long.Road.2019.1080p.mkv" must give the title "the long road" and the year 2019, with
    // the 1080p left out.
    server.serve("/api/v1/subtitles?languages=en,fr&query=the+long+road&type=movie&year=2019",
                 json(searchReply({subtitleEntry(42, "en", 900, "Road.Popular"),
                                   subtitleEntry(43, "en", 1, "Road.Rare")})));
    server.serve("/api/v1/download", json("{\"link\":\"" + server.base() +
                                          "/files/42\",\"file_name\":\"Road.Popular.srt\","
                                          "\"remaining\":4}"));
    server.serve("/files/42", srtText("REST SUBTITLE"));
    // A subtitle of the user's under the name the download would take.
    const juce::File mine = media.getSiblingFile("The.Long.Road.2019.1080p.en.srt");
    // Written with plain line feeds; the default would turn them into CR LF and the comparison
    // with srtText below would fail.
    mine.replaceWithText(srtText("MINE"), false, false, "\n");

    choose("Subtitles");
    const juce::StringArray rows = level();
    EXPECT_LT(rows.indexOf("OpenSubtitles.com"), rows.indexOf("127.0.0.1"))
        << rows.joinIntoString(" | ");
    // The count before the download, so that a rise shows the new subtitle was really loaded and
    // not just saved.
    const int before = subtitleTracks();
    choose("OpenSubtitles.com");
    ASSERT_TRUE(waitForRow("Retry...")) << level().joinIntoString(" | ");
    // The whole level in order: the hash match, the English ones by downloads (900 before 1), then
    // the retry and the account's settings.
    EXPECT_EQ(level(), strings({"fr: Road.Hash", "en: Road.Popular", "en: Road.Rare", "Retry...",
                                "API key...", "User name...", "Password..."}));

    choose("en: Road.Popular");
    EXPECT_TRUE(waitForTracksAbove(before));
    EXPECT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 3000));
    EXPECT_EQ(mine.loadFileAsString(), srtText("MINE"));
    // The name ending in .en.srt is taken by the user's own file, so the download must go to
    // .en.2.srt and leave that file alone.
    EXPECT_EQ(media.getSiblingFile("The.Long.Road.2019.1080p.en.2.srt").loadFileAsString(),
              srtText("REST SUBTITLE"));

    // Few downloads left: the level says how many.
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    chooseRecent("Subtitles");
    choose("OpenSubtitles.com");
    // The 4 comes from "remaining" in the download's reply and has to outlast the closing of the
    // menu.
    EXPECT_TRUE(waitForRow("4 downloads left today")) << level().joinIntoString(" | ");
}

TEST_F(RestLevel, AnEpisodeFileIsSearchedAsItsSeriesSeasonAndEpisode)
{
    openWithRest(server.base() + "/api/v1");
    playAs("Coast.Guard.S01E02.720p.HDTV-GRP.mkv");
    // S01E02 must become season 1 and episode 2, without the leading zeros, and the words after it
    // must stay out of the title. No reply is set up for a search by hash, so the row has to come
    // from this one.
    server.serve("/api/v1/subtitles?episode_number=2&languages=en,fr&query=coast+guard&season_"
                 "number=1&type=episode",
                 json(searchReply({subtitleEntry(71, "en", 9, "Coast.Guard.S01E02")})));
    choose("Subtitles");
    choose("OpenSubtitles.com");
    EXPECT_TRUE(waitForRow("en: Coast.Guard.S01E02")) << server.requests().joinIntoString(" | ");
}

TEST_F(RestLevel, ARefusedKeyAndARefusedDownloadAreShownAsSuch)
{
    openWithRest(server.base() + "/api/v1", "wrong");
    playAs("Road.mkv");
    server.serve("/api/v1/subtitles", status(401, "{\"message\":\"Error, invalid API key\"}"));
    choose("Subtitles");
    choose("OpenSubtitles.com");
    EXPECT_TRUE(waitForRow("API key refused")) << level().joinIntoString(" | ");

    // A search that works, then a download the service refuses: said first.
    server.serve("/api/v1/subtitles", json(searchReply({subtitleEntry(61, "en", 1, "Road.Late")})));
    server.serve("/api/v1/download", status(406, "{\"message\":\"quota\"}"));
    // The retry row must be there after a failure too, and search again with the replies set up
    // just above.
    choose("Retry...");
    ASSERT_TRUE(waitForRow("en: Road.Late")) << level().joinIntoString(" | ");
    choose("en: Road.Late");
    EXPECT_TRUE(waitForRow("No downloads left today")) << level().joinIntoString(" | ");
    // The reason comes first, above the results, where it is seen without scrolling.
    EXPECT_EQ(level()[0], "No downloads left today");
    // A download that works closes the menu; a refused one must leave it open, or the reason would
    // not be seen.
    EXPECT_TRUE(window->isMenuVisible());
}

TEST_F(RestLevel, BackAndEscapeCancelTheSearchInFlight)
{
    // Takes requests and never answers, so a search stays in flight until something cancels it.
    LocalHttpServer silent(LocalHttpServer::Answers::Never);
    openWithRest(silent.base() + "/api/v1");
    playAs("Road.mkv");
    choose("Subtitles");
    choose("OpenSubtitles.com");
    EXPECT_EQ(level()[0], "Searching...");
    // Makes sure the request is on its way before going back; otherwise the cancel might meet a
    // search that had not started.
    ASSERT_TRUE(pumpUntil([&] { return silent.requests().size() == 1; }, 5000));
    chooseRecent("Subtitles");
    EXPECT_TRUE(level().contains("OpenSubtitles.com"));
    // The search left behind holds no thread: a new one reaches the server
    // at once, long before the first could time out.
    choose("OpenSubtitles.com");
    EXPECT_EQ(level()[0], "Searching...");
    // If the abandoned search still held its thread, this second request would have to wait for it
    // and miss the 3 s bound.
    EXPECT_TRUE(pumpUntil([&] { return silent.requests().size() == 2; }, 3000));

    // The menu closed (Escape) cancels it too; shown again, the level
    // searches again.
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(false);
    // Lets the window deal with the closing before it is opened again.
    moravio::test::pumpFor(50);
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    // The third request shows that opening the menu again starts a new search; nothing was chosen
    // in between.
    EXPECT_TRUE(pumpUntil([&] { return silent.requests().size() == 3; }, 3000));
    EXPECT_EQ(level()[0], "Searching...");
}

TEST_F(RestLevel, WithoutAKeyComesAfterTheOtherSearchAndOffersTheKeyEditor)
{
    openWithRest(server.base() + "/api/v1", "");
    choose("Subtitles");
    const juce::StringArray rows = level();
    EXPECT_EQ(rows.indexOf("OpenSubtitles.com"), rows.indexOf("127.0.0.1") + 1);
    choose("OpenSubtitles.com");
    // Neither results nor a retry row: without a key there is nothing to try again, only the
    // settings to fill in.
    EXPECT_EQ(level(), strings({"No API key", "API key...", "User name...", "Password..."}));
    // Opening the level without a key must not send anything to the service.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(RestLevel, TheKeyIsTypedOnScreenAndStartsTheSearch)
{
    openWithRest(server.base() + "/api/v1", "");
    playAs("Road.mkv");
    // Served without a query, so that it answers whatever the search asks for; this test is about
    // the key.
    server.serve("/api/v1/subtitles",
                 json(searchReply({subtitleEntry(51, "en", 1, "Road.Typed")})));
    choose("Subtitles");
    choose("OpenSubtitles.com");
    choose("API key...");
    // The entry has the keys, as a remote's or a keyboard's would reach it.
    juce::TextEditor* typed = nullptr;
    // The entry is looked for through the keyboard focus, so the test also fails if it opens
    // without taking the keys. The focus may come a little later, hence the wait.
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            typed =
                dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent());
            return typed != nullptr;
        },
        3000));
    // Each key press carries its character as text too, which is what the editor inserts.
    for (const char c : juce::String("typed-key"))
        typed->keyPressed(juce::KeyPress(c, 0, (juce::juce_wchar)c));
    // A secret shows as dots only.
    EXPECT_EQ(typed->getPasswordCharacter(), (juce::juce_wchar)0x2022);
    // Return has to store the key and start the search by itself; no retry is chosen here.
    typed->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(pumpUntil([&] { return level().contains("en: Road.Typed"); }, 10000))
        << level().joinIntoString(" | ");
    EXPECT_EQ(window->getSettings().getValue("SETTINGS_OPENSUBTITLES_REST_API_KEY"), "typed-key");
    // There was no key before this one, so the first search request the server holds must already
    // carry it.
    EXPECT_TRUE(receivedWith(server, "/api/v1/subtitles").contains("\r\nApi-Key: typed-key\r\n"));

    // Escape leaves the setting as it was.
    choose("API key...");
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            // Looked up afresh, since the pointer from the first round may belong to an editor
            // that is gone.
            typed =
                dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent());
            return typed != nullptr;
        },
        3000));
    // Changes the text first, so that Escape has something to throw away.
    typed->keyPressed(juce::KeyPress('z', 0, 'z'));
    typed->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    // The pointer is only compared here and not followed, because the editor may have been deleted
    // on closing.
    EXPECT_TRUE(
        pumpUntil([&] { return juce::Component::getCurrentlyFocusedComponent() != typed; }, 3000));
    EXPECT_EQ(window->getSettings().getValue("SETTINGS_OPENSUBTITLES_REST_API_KEY"), "typed-key");
}
