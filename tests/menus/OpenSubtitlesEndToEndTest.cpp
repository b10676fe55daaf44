// On the real program, driven with real pointer events (xdotool): a clip
// plays, "Subtitles" then "OpenSubtitles.com" search a local server playing
// the REST service, the subtitle found is chosen, and its text shows on the
// picture (drawn yellow, an engine option stored in the settings).
// Screenshots are kept in the build tree.
#include "EndToEndSupport.h"
#include "app/VideoComponent.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace
{
using namespace moravio::test::e2e;

juce::String setting(const juce::String& name, const juce::String& text)
{
    return "<VALUE name=\"" + name + "\" val=\"" + text + "\"/>";
}

// A reply of the service: JSON, as it sends them.
moravio::test::LocalHttpServer::Reply json(const juce::String& body)
{
    moravio::test::LocalHttpServer::Reply reply;
    reply.body.append(body.toRawUTF8(), body.getNumBytesAsUTF8());
    reply.headers.add("Content-Type: application/json");
    return reply;
}

using OpenSubtitlesEndToEnd = ProgramFixture;
} // namespace

TEST_F(OpenSubtitlesEndToEnd, ASubtitleFoundAndChosenShowsOnThePicture)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "real-time pointer scenario, run in the normal build";
#endif
    moravio::test::LocalHttpServer server;
    server.serve("/api/v1/subtitles",
                 json("{\"total_count\":1,\"page\":1,\"data\":[{\"id\":\"7\",\"type\":"
                      "\"subtitle\",\"attributes\":{\"language\":\"en\",\"download_count\":3,"
                      "\"release\":\"Long.Road\",\"files\":[{\"file_id\":7,\"file_name\":"
                      "\"Long.Road.srt\"}]}}]}"));
    server.serve("/api/v1/download", json("{\"link\":\"" + server.base() +
                                          "/files/7\",\"file_name\":\"Long.Road.srt\","
                                          "\"remaining\":90}"));
    server.serve("/files/7", "1\n00:00:00,000 --> 00:10:00,000\nMORAVIO REST TEXT\n\n");

    const juce::File films = cwd.folder().getChildFile("films");
    films.createDirectory();
    const juce::File clip = films.getChildFile("The.Long.Road.2019.mkv");
    ASSERT_TRUE(makeGreyClip(clip));
    cwd.folder().getChildFile("shortcuts.list").replaceWithText(films.getFullPathName());

    const Layout layout =
        startProgram("<VALUE name=\"freetype-color\" val=\"16776960\"/>"
                     "<VALUE name=\"freetype-rel-fontsize\" val=\"12\"/>" +
                     setting("SETTINGS_OPENSUBTITLES_REST_ENDPOINT", server.base() + "/api/v1") +
                     setting("SETTINGS_OPENSUBTITLES_REST_API_KEY", "e2e-key"));
    ASSERT_EQ(layout.window.getWidth(), 800) << "the player window did not appear";
    const auto rows = layout.rows(false);
    const auto wideRows = layout.rows(true);
    const juce::Rectangle<int> picture = layout.window.reduced(layout.row * 2);

    // "Open", the favourite folder, then the clip (after "Play All" and
    // "Add All").
    ASSERT_TRUE(openFavouriteEntry(layout, 2));
    ASSERT_TRUE(
        waitFor([&](const juce::Image& s) { return share(s, layout.topBand(), isClipGrey) > 0.5; }))
        << "the clip did not start";

    // The menu again; "Menu", "Subtitles" (third root entry), then
    // "OpenSubtitles.com", the first search row once a key is set (after
    // "No subtitles" and "Add...").
    click(layout.backgroundPoint(), 3);
    ASSERT_TRUE(waitFor([&](const juce::Image& s) { return textMask(s, wideRows).contains("1"); }))
        << "the menu did not open over the video";
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.pathRow(true, 0), rows));
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(false, 1, 2), wideRows));
    ASSERT_TRUE(clickAndWaitForNewLevel(layout.levelRow(true, 2, 2), wideRows));
    // Found: "en: Long.Road", "Retry...", then the three account rows; the
    // fifth row shows once the search has answered.
    const juce::Point<int> fifth = layout.levelRow(true, 3, 4);
    const juce::Rectangle<int> fifthRow =
        wideRows.withY(fifth.y - layout.row / 3).withHeight(layout.row * 2 / 3);
    ASSERT_TRUE(waitFor([&](const juce::Image& s) { return textMask(s, fifthRow).contains("1"); }))
        << "no result listed";
    screenshot("rest-01-found");

    click(layout.levelRow(true, 3, 0), 1);
    ASSERT_TRUE(
        waitFor([&](const juce::Image& s) { return share(s, picture, isSubtitleYellow) > 0.002; }))
        << "no subtitle text on the picture";
    EXPECT_GT(share(screenshot("rest-02-text"), picture, isSubtitleYellow), 0.002);
    EXPECT_TRUE(films.getChildFile("The.Long.Road.2019.en.srt").existsAsFile());
}
