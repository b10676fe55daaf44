// What a user meets when the network or a site misbehaves during a subtitle
// search: the window keeps turning, a short reason shows, Back or hiding the
// menu ends the wait, and nothing of the user's is replaced.
#include "SubtitleTestSupport.h"
#include "support/TurnGapMeter.h"

#include <chrono>

using moravio::test::LocalHttpServer;
using moravio::test::items;
using moravio::test::makeZip;
using moravio::test::pumpFor;
using moravio::test::pumpUntil;
using moravio::test::replyOf;
using moravio::test::srtText;
using moravio::test::strings;

namespace
{
using Clock = std::chrono::steady_clock;
using moravio::test::TurnGapMeter;

// The headers passed in replace those set by replyOf, so a caller that wants a content type beside
// its own headers has to name it.
LocalHttpServer::Reply page(int status, const juce::String& html,
                            juce::StringArray headers = {"Content-Type: text/html"})
{
    LocalHttpServer::Reply r = replyOf({html.toRawUTF8(), html.getNumBytesAsUTF8()});
    r.status = status;
    r.headers = std::move(headers);
    return r;
}

// Starts each test with a copy of a clip playing as Film.mkv and the menu open at the Subtitles
// level. The copy's bytes are kept from before playback, so expectFilmKept can tell whether
// anything has written to the video.
class SubtitleFaults : public moravio::test::SubtitleFixture
{
protected:
    void SetUp() override
    {
        openWithServices();
        media = cwd.folder().getChildFile("media/Film.mkv");
        media.getParentDirectory().createDirectory();
        juce::File(moravio::test::clipPath("tone.mkv")).copyFileTo(media);
        original = moravio::test::fileBytes(media);
        window->appendAndPlay(media.getFullPathName().toStdString());
        ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isPlaying(); }, 10000));
        window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
        choose("Subtitles");
    }

    // The search level for the fault served as the search's reply.
    void searchWith(const LocalHttpServer::Reply& reply)
    {
        // The reply has to be in place before the row is chosen, since choosing it starts the
        // search. Nothing is waited for here: the caller either settles or ends the search itself.
        server.serve("/api/search/", reply);
        choose("127.0.0.1");
    }

    // Walks to the subtitle level, whose one row downloads from the path.
    void openSubtitleLevel(const juce::String& downloadPath)
    {
        const juce::String b = server.base();
        // Each reply feeds the next step: the search gives the row "Film (1)", that gives English,
        // and that gives the Podnapisi.net row. The last two pages are followed only when that row
        // is chosen, the first linking to the second and its button to the download.
        server.serve("/api/search/", items("<item><title>Film</title><year>1</year><imdb>5</imdb>"
                                           "</item>"));
        server.serve("/api/get/title_languages/", items("<item><lang>English</lang></item>"));
        server.serve("/api/get/title_subtitles/",
                     items("<item><release>Film.R</release><site>Podnapisi.net</site><url>" + b +
                           "/service/5</url></item>"));
        server.serve("/service/5", "<a href=\"" + b + "/Podnapisi.net/5\">get</a>");
        server.serve("/Podnapisi.net/5",
                     "<a class=\"button big download\" href=\"" + downloadPath + "\">Get</a>");
        for (const char* row : {"127.0.0.1", "Film (1)", "English"})
        {
            choose(row);
            ASSERT_TRUE(settle()) << row;
        }
    }

    void expectFilmKept() { EXPECT_EQ(moravio::test::fileBytes(media), original); }

    juce::File media;
    std::string original;
};
} // namespace

TEST_F(SubtitleFaults, FailedSearchesSayWhyAndKeepTheWindowTurning)
{
    LocalHttpServer::Reply huge = page(200, "", {"Content-Type: text/xml"});
    // 200 * 1024 * 1024 is 209,715,200, which fits an unsigned int.
    huge.fillerBytes = 200u * 1024 * 1024;
    const struct
    {
        const char* fault;
        LocalHttpServer::Reply reply;
        const char* shown;
    } cases[] = {
        {"200 MB", huge, "The reply is too large"},
        {"404", page(404, "<html><h1>Not Found</h1></html>"), "The service refused: 404"},
        {"500", page(500, "<html><h1>Oops</h1></html>"), "The service refused: 500"},
        {"redirect to file:", page(302, "", {"Location: file:///etc/passwd"}), "Not a web address"},
    };
    for (const auto& c : cases)
    {
        // Started before the search, the meter also covers the request and the handling of the
        // reply. The window counts as turning if no gap between loop turns reaches 100 ms.
        const TurnGapMeter meter;
        searchWith(c.reply);
        ASSERT_TRUE(settle()) << c.fault;
        // A failed search leaves exactly two rows, the reason and a way to try again.
        EXPECT_EQ(level(), strings({c.shown, "Retry..."}))
            << c.fault << ": " << level().joinIntoString(" | ");
        EXPECT_LT(meter.longestMs(), 100.0) << c.fault;
        // Goes back up, as the next case needs the service row to choose from.
        chooseRecent("Subtitles");
    }
    expectFilmKept();
}

TEST_F(SubtitleFaults, BackOrHidingTheMenuEndsASearchThatWaitsAtOnce)
{
    LocalHttpServer silent(LocalHttpServer::Answers::Never);
    // The item alone is 32 bytes long, so at one byte a second the reply cannot finish within the
    // waits below. A search that ends was ended by the test.
    LocalHttpServer::Reply trickle = page(200, items("<item><title>Slow</title></item>"));
    trickle.bytesPerSecond = 1;
    // Waits until the search has run a while, then ends it; it must be over
    // at once, the loop turning all along.
    auto endsAtOnce = [&](const char* fault, const std::function<void()>& end)
    {
        const TurnGapMeter meter;
        searchWith(trickle);
        EXPECT_EQ(level(), strings({"Searching..."})) << fault;
        pumpFor(1500);
        EXPECT_TRUE(menus->subtitleSeeker().busy()) << fault;
        // The clock starts only now, so the 1.5 seconds spent waiting do not count towards the
        // limit.
        const auto start = Clock::now();
        end();
        EXPECT_TRUE(pumpUntil([&] { return !menus->subtitleSeeker().busy(); }, 1000)) << fault;
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0) << fault;
        EXPECT_LT(meter.longestMs(), 100.0) << fault;
    };
    auto back = [&] { chooseRecent("Subtitles"); };
    endsAtOnce("trickles 1 byte a second", back);
    // The endpoint changes while the window is open and must hold for the next search. From here
    // the trickling reply is still registered but no longer asked for.
    window->getSettings().setValue("SETTINGS_SUBTITLESEEKER_ENDPOINT", silent.base() + "/api");
    endsAtOnce("never answers", back);

    // Hidden, the menu's search ends; shown again, the level asks again.
    endsAtOnce("never answers, menu hidden",
               [&] { window->setMenuTreeVisibleAndUpdateMenuButtonIcon(false); });
    // Taken while the menu is hidden, so any request beyond this number comes from showing it
    // again.
    const int asked = silent.requests().size();
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    EXPECT_TRUE(pumpUntil([&] { return silent.requests().size() > asked; }, 3000));
    EXPECT_FALSE(level().contains("Slow"));
    chooseRecent("Subtitles");
    // Puts the trickling server back for the last part, after the waiting search has been left.
    window->getSettings().setValue("SETTINGS_SUBTITLESEEKER_ENDPOINT", server.base() + "/api");
    expectFilmKept();

    // Closing the window while a search waits: at once.
    searchWith(trickle);
    ASSERT_TRUE(pumpUntil([&] { return menus->subtitleSeeker().busy(); }, 1000));
    pumpFor(300);
    const auto start = Clock::now();
    close();
    // The reply would still need many seconds, so closing within two shows that the window does
    // not wait for it.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0);
}

TEST_F(SubtitleFaults, DownloadsThatAreNoSubtitleOrTooLargeReplaceNothing)
{
    // Takes the very name that a stored English subtitle would get, so a careless write would
    // destroy it.
    media.getSiblingFile("Film.en.srt").replaceWithText("mine");
    // 67,108,864 equal characters pack into a small archive, so the size shows only on unpacking.
    const juce::String bomb = juce::String::repeatedString("0", 64 * 1024 * 1024);
    server.serve("/pn/bomb.zip", replyOf(makeZip({{"film.srt", bomb}}, 9)));
    server.serve("/pn/video.zip", replyOf(makeZip({{"Film.mkv", "not the film"}})));
    server.serve("/pn/named", srtText("x"), {"Content-Disposition: attachment; filename=Film.mkv"});
    server.serve("/pn/missing.srt", page(404, "<html>gone</html>"));
    server.serve("/pn/again.srt", srtText("theirs"));
    // The case that succeeds has to stay last: the loop returns to the Subtitles level only after
    // a failure, and the next walk starts from there.
    const struct
    {
        const char* path;
        const char* shown; // "" when it is stored
    } cases[] = {
        {"/bomb.zip", "The subtitle is too large"},
        {"/video.zip", "Not a subtitle"},
        {"/named", "Not a subtitle"},
        {"/missing.srt", "The service refused: 404"},
        {"/again.srt", ""},
    };
    for (const auto& c : cases)
    {
        openSubtitleLevel(c.path);
        // Started after the walk through the levels, so only the download and its unpacking are
        // measured.
        const TurnGapMeter meter;
        choose("Podnapisi.net: Film.R");
        ASSERT_TRUE(settle()) << c.path;
        EXPECT_LT(meter.longestMs(), 100.0) << c.path;
        if (*c.shown)
        {
            // Unlike a failed search, a failed download keeps the subtitle row between the reason
            // and Retry, so another can be picked at once.
            EXPECT_EQ(level(), strings({c.shown, "Podnapisi.net: Film.R", "Retry..."}))
                << c.path << ": " << level().joinIntoString(" | ");
            chooseRecent("Subtitles");
        }
    }
    expectFilmKept();
    EXPECT_EQ(media.getSiblingFile("Film.en.srt").loadFileAsString(), "mine");
    EXPECT_EQ(media.getSiblingFile("Film.en.2.srt").loadFileAsString(), srtText("theirs"));
    // The full listing also rules out leftovers of the refused downloads, such as half-written
    // files.
    EXPECT_EQ(moravio::test::namesIn(media.getParentDirectory()),
              strings({"Film.en.2.srt", "Film.en.srt", "Film.mkv"}));
}
