/*
 * Runs the online subtitle search against a local HTTP server, from the query to a file saved and
 * loaded in the player. A search leads from titles to languages to subtitles; a chosen subtitle's
 * service page then gives a link to a site, and the site's kind decides how the download address
 * is found. The tests set the server's replies first, choose rows or call the handlers directly,
 * wait with settle, and then check the rows, the requests received, the files written and the
 * addresses handed to the browser. The last test calls the reply parsers alone, without a window
 * or server.
 */
#include "SubtitleTestSupport.h"
#include "menus/PlayerMenus.h"
#include "subtitles/SubtitleSeekerReplies.h"
#include "subtitles/SubtitleSites.h"
#include "support/ScreenPixels.h"

using moravio::test::LocalHttpServer;
using moravio::test::items;
using moravio::test::makeZip;
using moravio::test::pumpUntil;
using moravio::test::replyOf;
using moravio::test::srtText;
using moravio::test::strings;

namespace
{
// Has to equal the API key that serviceSettings writes, because the expected request targets below
// are compared in full.
const char* const key = "0123456789abcdef0123456789abcdef01234567";

class Seeker : public moravio::test::SubtitleFixture
{
protected:
    void SetUp() override { openWithServices(); }

    // A copy of a clip under this name, playing, with downloads going to
    // the folder "last".
    void playAs(const juce::String& fileName, const char* clip = "tone.mkv")
    {
        // The clip is copied under the wanted name because the search words and the name of the
        // saved subtitle are both taken from the media file's name.
        const juce::File media = cwd.folder().getChildFile("media").getChildFile(fileName);
        media.getParentDirectory().createDirectory();
        if (!media.existsAsFile())
            juce::File(moravio::test::clipPath(clip)).copyFileTo(media);
        window->appendAndPlay(media.getFullPathName().toStdString());
        // A failed ASSERT here leaves only this helper; the calling test runs on, with the failure
        // recorded.
        ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isPlaying(); }, 10000));
        last().createDirectory();
        // This folder differs from the video's, so a test can tell a download saved beside the
        // video from one saved in the last path.
        window->getSettings().setValue("SETTINGS_LAST_OPEN_PATH", last().getFullPathName());
    }
    juce::File last() { return cwd.folder().getChildFile("last"); }

    // The share of bright pixels in the band of the picture where subtitles
    // show (the lower part of the window, its middle).
    double subtitleBand()
    {
        const auto w = window->getScreenBounds();
        // For a window of 1000 by 500 at the origin this is x 200 to 800 and y 250 to 450: the
        // sides and the lowest tenth stay out.
        const juce::Rectangle<int> area(w.getX() + w.getWidth() / 5, w.getY() + w.getHeight() / 2,
                                        w.getWidth() * 3 / 5, w.getHeight() * 2 / 5);
        const juce::Image shot =
            moravio::test::screenshotTo(cwd.folder().getChildFile("screen.png"));
        // A failed screenshot counts as no bright pixels, so subtitleShows simply keeps polling
        // until its timeout.
        return shot.isValid() ? moravio::test::share(shot, area, &moravio::test::isBright) : 0.0;
    }
    bool subtitleShows(double baseline)
    {
        // The baseline has to come from the same picture without a subtitle. With a baseline of
        // 0.02 the share must rise above 0.03.
        return pumpUntil([&] { return subtitleBand() > baseline + 0.01; }, 15000);
    }

    // The request received whose target starts with the path.
    juce::String requestTo(const juce::String& path)
    {
        // Gives the first match, so a test that wants a later request to the same path clears the
        // list beforehand.
        for (const auto& target : server.requests())
            if (target.startsWith(path))
                return target;
        return {};
    }

    // A service page for one subtitle, linking to its page on the site.
    void servePage(const juce::String& path, const juce::String& link)
    {
        // The first link is a decoy. The link followed is the one that holds the site's name,
        // which is why the paths used in the tests contain names such as "Podnapisi.net".
        server.serve(path,
                     "<html><a href=\"/other\">x</a> <a href=\"" + link + "\">get</a></html>");
    }

    // Chooses a row and waits for the level it opens to show its reply.
    void chooseAndWait(const juce::String& label)
    {
        choose(label);
        ASSERT_TRUE(settle()) << label;
    }

    // Resolves one subtitle as its entry would.
    void resolve(const juce::String& url, const juce::String& site)
    {
        MenuItem item;
        // Calls the handler without walking the levels, so a test can pass any address and site
        // name. The wait comes before the checks because pages and files are fetched after the
        // call returns.
        menus->subtitleSeeker().onMenuDowloadSubtitleSeeker(item, url, site);
        ASSERT_TRUE(settle());
        moravio::test::pumpFor(20);
    }
};
} // namespace

TEST_F(Seeker, WalksTitlesLanguagesAndSubtitlesToALoadedFile)
{
    playAs("The.Show.S02E05.720p.mkv");
    // The engine's tidied title ends at the marker; the file name is searched.
    EXPECT_EQ(juce::String::fromUTF8(window->getVlc()->getCurrentPlayListItem().c_str()),
              "The Show S02E05");
    const juce::String b = server.base();
    // The second item has an empty title and gets no row. Season 2 and episode 5 of the others
    // become "S2E5" in the label.
    server.serve("/api/search/",
                 items("<item><title>Some Show</title><year>2011</year><imdb>111</imdb>"
                       "<season>2</season><episode>5</episode></item>"
                       "<item><title></title><year>2000</year><imdb>222</imdb></item>"
                       "<item><title>Other Show</title><year>2012</year><imdb>333</imdb>"
                       "<season>2</season><episode>5</episode></item>"));
    // The empty language is dropped, while the one inside an "other" element is listed: the
    // element's name is not what decides.
    server.serve("/api/get/title_languages/",
                 items("<item><lang>English</lang></item><item><lang></lang></item>"
                       "<other><lang>French</lang></other>"));
    server.serve("/api/get/title_subtitles/",
                 items("<item><release>Show.S02E05.HDTV</release><site>Opensubtitles.org</site>"
                       "<url>" +
                       b + "/service/1</url></item>"));
    // The link carries what the download address needs: id 12345 and language "en" give
    // "/en/download/sub/12345" below the configured host, here "/os".
    servePage("/service/1", b + "/Opensubtitles.org/subtitles/12345/some-show/en");
    // The archive starts with a file that is no subtitle, so taking the first entry blindly would
    // fail the check of the saved bytes.
    server.serve("/os/en/download/sub/12345",
                 replyOf(makeZip({{"info.nfo", "n"}, {"show.srt", srtText("Found")}})));

    choose("Subtitles");
    const int before = subtitleTracks();
    chooseAndWait("127.0.0.1");
    EXPECT_EQ(level(), strings({"Some Show S2E5 (2011)", "Other Show S2E5 (2012)", "Retry..."}));
    EXPECT_EQ(menuWidth(), 600);
    // Separators go out as escaped spaces.
    EXPECT_EQ(requestTo("/api/search/"), "/api/search/?api_key=" + juce::String(key) +
                                             "&q=" + "The%20Show%20S02E05%20720p%20mkv" +
                                             "&max_results=100&search_in=tv_episodes");

    chooseAndWait("Some Show S2E5 (2011)");
    EXPECT_EQ(level(), strings({"English", "French", "Retry..."}));
    // The imdb value of the chosen title, 111, identifies it in the requests that follow.
    EXPECT_EQ(requestTo("/api/get/title_languages/"),
              "/api/get/title_languages/?api_key=" + juce::String(key) + "&imdb=111");

    // The season and episode of the chosen title are carried through the language level into this
    // request.
    chooseAndWait("English");
    EXPECT_EQ(level(), strings({"Opensubtitles.org: Show.S02E05.HDTV", "Retry..."}));
    EXPECT_EQ(requestTo("/api/get/title_subtitles/"),
              "/api/get/title_subtitles/?api_key=" + juce::String(key) +
                  "&imdb=111&language=English&search_in=tv_episodes&season=2&episode=5");

    // Cleared so that the exact count below covers just the requests made by choosing the
    // subtitle.
    server.clearRequests();
    chooseAndWait("Opensubtitles.org: Show.S02E05.HDTV");
    // Beside the video, under its name and the language.
    const juce::File media = cwd.folder().getChildFile("media/The.Show.S02E05.720p.mkv");
    // The video's extension is replaced by the language and the subtitle's own extension; the name
    // inside the archive, "show.srt", is not used.
    EXPECT_EQ(moravio::test::fileBytes(media.getSiblingFile("The.Show.S02E05.720p.en.srt")),
              srtText("Found").toStdString());
    EXPECT_FALSE(last().getChildFile("show.srt").exists());
    EXPECT_TRUE(waitForTracksAbove(before));
    EXPECT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 3000));
    // The link itself gives the download: no page is fetched from the site.
    // (The level is then rebuilt from the reply it had.)
    const juce::StringArray requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0], "/service/1");
    EXPECT_EQ(requests[1], "/os/en/download/sub/12345");
    EXPECT_EQ(requestTo("/Opensubtitles.org"), "");
    EXPECT_TRUE(browsed.isEmpty());
}

// The user's path: search, choose, and the text on the picture; started
// again, the stored subtitle shows by itself.
TEST_F(Seeker, AChosenSubtitleShowsOnThePictureAndAgainAfterARestart)
{
    playAs("Blue.mkv", "keys-blue.mkv");
    // The menu is hidden and the picture given time to settle, since anything bright drawn over
    // the band would raise the baseline.
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(false);
    moravio::test::pumpFor(500);
    const double baseline = subtitleBand();
    const juce::String b = server.base();
    server.serve("/api/search/", items("<item><title>Blue</title><year>2001</year><imdb>7</imdb>"
                                       "</item>"));
    server.serve("/api/get/title_languages/", items("<item><lang>English</lang></item>"));
    server.serve("/api/get/title_subtitles/",
                 items("<item><release>Blue.2001</release><site>Opensubtitles.org</site><url>" + b +
                       "/service/7</url></item>"));
    servePage("/service/7", b + "/Opensubtitles.org/subtitles/77/blue/en");
    // Two lines of wide letters cover enough of the band for the bright share to rise clearly.
    const juce::String cue = "WWWWWWWWWWWWWWWW\nWWWWWWWWWWWWWWWW";
    server.serve("/os/en/download/sub/77", replyOf(makeZip({{"blue.srt", srtText(cue)}})));

    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    choose("Subtitles");
    chooseAndWait("127.0.0.1");
    chooseAndWait("Blue (2001)");
    chooseAndWait("English");
    chooseAndWait("Opensubtitles.org: Blue.2001");
    const juce::File media = cwd.folder().getChildFile("media/Blue.mkv");
    EXPECT_TRUE(media.getSiblingFile("Blue.en.srt").existsAsFile());
    // The menu has to be gone before the band is measured again, or its own pixels could pass for
    // the subtitle.
    ASSERT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 3000));
    EXPECT_TRUE(subtitleShows(baseline)) << "baseline " << baseline;

    // Reopened without writing the settings anew and without any search, so what shows now comes
    // from what the first run left on disk.
    close();
    open();
    window->appendAndPlay(media.getFullPathName().toStdString());
    ASSERT_TRUE(pumpUntil([&] { return window->getVlc()->isPlaying(); }, 10000));
    EXPECT_TRUE(subtitleShows(baseline)) << "after the restart, baseline " << baseline;
}

TEST_F(Seeker, EachSiteKindResolvesToItsDownload)
{
    playAs("Film.mkv");
    const juce::String b = server.base();
    // This site's download link is known by its class, "button big download". Its relative address
    // is joined to the configured site: "/dl/7.zip" is fetched as "/pn/dl/7.zip".
    servePage("/service/pn", b + "/Podnapisi.net/sub/7");
    server.serve(
        "/Podnapisi.net/sub/7",
        "<p><a id=\"x\" class=\"button big download\" href=\"/dl/7.zip\" rel=\"n\">Get</a>");
    server.serve("/pn/dl/7.zip", replyOf(makeZip({{"pn.srt", srtText("Podnapisi")}})));
    // Here the link is known by the id "downloadButton", which stands after the href, and is
    // joined to "/ss".
    servePage("/service/ss", b + "/Subscene.com/film");
    server.serve(
        "/Subscene.com/film",
        "<div><a class=\"b\" href=\"/get/9\" rel=\"x\" id=\"downloadButton\">Get</a></div>");
    // A bare subtitle instead of an archive. The address has no extension, so the header is what
    // supplies a file name.
    server.serve("/ss/get/9", srtText("Subscene"),
                 {"Content-Disposition: attachment; filename=\"ss.srt\""});
    // This link is known by its title text and is already absolute, so no configured site is put
    // before it.
    servePage("/service/ut", b + "/Undertexter.se/film");
    server.serve("/Undertexter.se/film",
                 "<a class=\"x\" title=\"Download subtitle to Film\" alt=\"\" href=\"" + b +
                     "/ut/ut.srt\">Get</a>");
    server.serve("/ut/ut.srt", srtText("Undertexter"));

    const std::pair<const char*, const char*> sites[] = {{"/service/pn", "Podnapisi.net"},
                                                         {"/service/ss", "Subscene.com"},
                                                         {"/service/ut", "Undertexter.se"}};
    // Beside the video, each under a name of its own.
    const char* files[] = {"Film.srt", "Film.2.srt", "Film.3.srt"};
    const char* texts[] = {"Podnapisi", "Subscene", "Undertexter"};
    const juce::File media = cwd.folder().getChildFile("media/Film.mkv");
    // The order matters: the first download takes "Film.srt" and the next ones find it taken and
    // get 2 and 3. These sites give no language, so the names have none.
    for (size_t i = 0; i < 3; ++i)
    {
        const int before = subtitleTracks();
        resolve(b + sites[i].first, sites[i].second);
        EXPECT_EQ(moravio::test::fileBytes(media.getSiblingFile(files[i])),
                  srtText(texts[i]).toStdString())
            << sites[i].second;
        EXPECT_TRUE(waitForTracksAbove(before)) << sites[i].second;
    }
    EXPECT_TRUE(browsed.isEmpty());
}

TEST_F(Seeker, WhatCannotBeResolvedOpensInTheBrowser)
{
    const juce::String b = server.base();
    // An unknown site: the link found on the service's page.
    servePage("/service/other", b + "/Other.com/sub/3");
    server.serve("/Other.com/sub/3", "<html>no download here</html>");
    // The site's page was reached but there is no rule for finding a download on it, so that page
    // is what opens.
    resolve(b + "/service/other", "Other.com");
    // No link holding the site name: the service's page itself.
    server.serve("/service/none", "<html><a href=\"/elsewhere\">x</a></html>");
    resolve(b + "/service/none", "Podnapisi.net");
    // A page that cannot be fetched.
    resolve(b + "/service/missing", "Podnapisi.net");
    // A known site whose page has no download link.
    servePage("/service/pn", b + "/Podnapisi.net/sub/8");
    server.serve("/Podnapisi.net/sub/8", "<html><a href=\"/x\">nothing</a></html>");
    resolve(b + "/service/pn", "Podnapisi.net");
    // The site names are exact: another case is another site.
    servePage("/service/case", b + "/podnapisi.net/sub/9");
    server.serve("/podnapisi.net/sub/9",
                 "<a class=\"button big download\" href=\"/dl/9.zip\">Get</a>");
    // The page does hold a link of the Podnapisi.net form, yet "/dl/9.zip" is not fetched, because
    // the lower-case name selects no known site.
    resolve(b + "/service/case", "podnapisi.net");
    // Listed in the order of the calls. Each address is the furthest page known when resolving
    // stopped: the site's page if a link to it was found, otherwise the service's page.
    EXPECT_EQ(browsed, strings({b + "/Other.com/sub/3", b + "/service/none", b + "/service/missing",
                                b + "/Podnapisi.net/sub/8", b + "/podnapisi.net/sub/9"}));

    // Links that are not web addresses are neither fetched nor opened.
    browsed.clear();
    // The address contains the site's name, so it is found as the link; it is its scheme that
    // stops it.
    server.serve("/service/local", "<a href=\"file:///etc/passwd?Other.com\">x</a>");
    resolve(b + "/service/local", "Other.com");
    server.serve("/service/script", "<a href=\"javascript:alert('Other.com')\">x</a>");
    resolve(b + "/service/script", "Other.com");
    // The same rule holds for the address passed in, before any page is read.
    resolve("file:///etc/passwd", "Other.com");
    EXPECT_TRUE(browsed.isEmpty()) << browsed.joinIntoString(" ");
}

TEST_F(Seeker, AHugePageThatDefeatsAPatternCountsAsNoMatch)
{
    const juce::String b = server.base();
    std::string page = "<a ";
    // Each step adds 9 bytes, so the page ends at 1048008 bytes, just under 1 MiB. The tag is
    // never closed and has no matching id, which leaves a pattern with several ".*" a huge number
    // of ways to fail.
    while (page.size() < 1048000)
        page += "href=\"x\" ";
    servePage("/service/ss", b + "/Subscene.com/big");
    server.serve("/Subscene.com/big", replyOf(juce::MemoryBlock(page.data(), page.size())));
    resolve(b + "/service/ss", "Subscene.com");
    // The failed match is handled like a page without a download link: the site's page opens.
    EXPECT_EQ(browsed, strings({b + "/Subscene.com/big"}));

    std::string group;
    EXPECT_FALSE(
        firstGroup("<a.*href=\"([^\"]*)\".*id=\"downloadButton\".*>", page.c_str(), group));
    // A pattern that is not a valid expression also yields false instead of an exception reaching
    // the caller.
    EXPECT_FALSE(firstGroup("(unclosed", "text", group));
}

TEST_F(Seeker, OddRepliesFindNothingAndRefusedConnectionsSaySo)
{
    choose("Subtitles");
    // A bare "&" is not well-formed XML. In title replies it is turned into "n" before parsing, so
    // the item survives as "Tom n Jerry".
    server.serve("/api/search/", items("<item><title>Tom & Jerry</title><year>1990</year>"
                                       "<imdb>1</imdb></item>"));
    chooseAndWait("127.0.0.1");
    EXPECT_EQ(level(), strings({"Tom n Jerry (1990)", "Retry..."}));
    // Nothing played: the empty title is searched, not as an episode; the
    // empty value keeps its key.
    EXPECT_EQ(requestTo("/api/search/"),
              "/api/search/?api_key=" + juce::String(key) + "&q=&max_results=100");

    // "&", "#" and "=" stay inside the search words; "%25" stays a percent.
    server.clearRequests();
    MenuItem item;
    // The dot becomes a space before escaping, so "100%.avi" goes out as "100%25%20avi".
    menus->subtitleSeeker().onMenuSearchSubtitleSeeker(item, "Tom & Jerry #1=100%.avi");
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestTo("/api/search/"), "/api/search/?api_key=" + juce::String(key) +
                                             "&q=Tom%20%26%20Jerry%20%231%3D100%25%20avi"
                                             "&max_results=100");
    // Back to the level of the service row, whose "Retry..." row the cases below use.
    chooseRecent("127.0.0.1");

    // A hundred thousand nested elements, none of them closed, to check that depth alone ends in
    // "Nothing found".
    juce::String deep;
    for (int i = 0; i < 100000; ++i)
        deep << "<a>";
    std::string cutText = items("<item><title>").toStdString();
    while (cutText.size() < 1048576 + 100)
        cutText += "\xc3\xa9t\xc3\xa9 ";
    // The wrapper takes 68 bytes and each added group 6, so 174751 groups end at byte 1048574 and
    // the last byte kept is the first half of a two-byte character.
    const juce::MemoryBlock cut(cutText.data(), 1048575); // ends inside a character
    // The single byte E9 is not valid UTF-8 here; the reply is expected to be read as Latin-1
    // instead. The size passed below leaves out the terminating zero.
    const char latin1[] = "<results><items><item><title>L\xe9on</title><year>1994</year>"
                          "</item></items></results>";
    struct Case
    {
        LocalHttpServer::Reply reply;
        juce::StringArray rows;
    };
    const juce::StringArray nothing = strings({"Nothing found", "Retry..."});
    auto text = [](const juce::String& s) {
        return replyOf({s.toRawUTF8(), s.getNumBytesAsUTF8()});
    };
    // The reply with a DOCTYPE has a complete item, and still no row is expected from it. The last
    // case is the one that yields a title.
    const Case cases[] = {
        {text("<other><items><item><title>A</title></item></items></other>"), nothing},
        {text(items("")), nothing},
        {text("not xml at all"), nothing},
        {text(""), nothing},
        {text("<!DOCTYPE results [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
              "<results><items><item><title>X</title><year>1</year></item></items></results>"),
         nothing},
        {text(deep), nothing},
        {replyOf(cut), nothing},
        {replyOf({latin1, sizeof(latin1) - 1}),
         {juce::String::fromUTF8("L\xc3\xa9on (1994)"), "Retry..."}},
    };
    for (const auto& c : cases)
    {
        // "Retry..." repeats the search, so replacing the server's reply is enough to test the
        // next case on the same level.
        server.serve("/api/search/", c.reply);
        chooseAndWait("Retry...");
        EXPECT_EQ(level(), c.rows) << c.reply.body.toString().substring(0, 60);
        EXPECT_EQ(menuWidth(), c.rows == nothing ? 200 : 600);
    }

    // Changed while the player runs: the next retry already uses the new endpoint. A refused
    // connection must read differently from a reply without results.
    window->getSettings().setValue("SETTINGS_SUBTITLESEEKER_ENDPOINT",
                                   LocalHttpServer::refusedBase() + "/api");
    chooseAndWait("Retry...");
    EXPECT_EQ(level(), strings({"No connection", "Retry..."}));
    window->getSettings().setValue("SETTINGS_SUBTITLESEEKER_ENDPOINT", server.base() + "/api");
    server.serve("/api/search/", items("<item><title>Back</title><year>2</year></item>"));
    chooseAndWait("Retry...");
    // The same level recovers once the endpoint answers again, without being reopened.
    EXPECT_EQ(level(), strings({"Back (2)", "Retry..."}));
}

TEST(SeekerReplies, ParsersTakeTheFieldsOfEachItem)
{
    std::vector<SeekerTitle> titles;
    ASSERT_TRUE(parseSeekerTitles(
        items("<item><title>A &amp; B</title><year>1</year><imdb> 7 </imdb></item>"), false,
        titles));
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].label, "A namp; B (1)"); // every "&" is read as "n"
    // The value is kept as it stands, spaces included.
    EXPECT_EQ(titles[0].imdb, " 7 ");

    juce::StringArray languages;
    EXPECT_TRUE(
        parseSeekerLanguages(items("<item><lang>Tom &amp; Jerry</lang></item>"), languages));
    // Unlike titles, languages keep their entities, so "&amp;" is decoded as usual.
    EXPECT_EQ(languages, strings({"Tom & Jerry"}));

    std::vector<SeekerSubtitle> subtitles;
    EXPECT_TRUE(
        parseSeekerSubtitles(items("<item><site>S</site><release>R</release></item>"), subtitles));
    ASSERT_EQ(subtitles.size(), 1u);
    EXPECT_EQ(subtitles[0].label, "S: R");
    // An item without an address is still listed, with an empty url.
    EXPECT_EQ(subtitles[0].url, "");
}
