// The front page against a poster service that misbehaves: the previews
// still come, the window keeps turning, and closing never waits for it.
#include "app/VideoComponent.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "support/LocalHttpServer.h"
#include "support/PlayerFixture.h"
#include "support/TurnGapMeter.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
using moravio::test::clipPath;
using moravio::test::LocalHttpServer;
using moravio::test::pumpUntil;

class PosterServiceWindow : public moravio::test::PlayerFixture
{
protected:
    // A front page of two clips, one with artwork beside it, whose poster
    // service is the server.
    void openOn(const LocalHttpServer& service)
    {
        films = cwd.folder().getChildFile("Films");
        ASSERT_TRUE(films.createDirectory());
        ASSERT_TRUE(juce::File(clipPath("tone.mkv")).copyFileTo(films.getChildFile("tone.mkv")));
        ASSERT_TRUE(juce::File(clipPath("colours.mkv"))
                        .copyFileTo(films.getChildFile("The.Film.2019.1080p.mkv")));
        juce::Image art(juce::Image::RGB, 30, 40, false);
        art.clear(art.getBounds(), juce::Colours::green);
        juce::FileOutputStream out(films.getChildFile("tone-poster.jpg"));
        juce::JPEGImageFormat().writeImageToStream(art, out);
        out.flush();
        auto value = [](const char* name, const juce::String& text)
        { return "<VALUE name=\"" + juce::String(name) + "\" val=\"" + text + "\"/>"; };
        writeWindowedSettings(value("SETTINGS_POSTER_BROWSER_ROOT_PATH", films.getFullPathName()) +
                              value("SETTINGS_POSTER_SERVICE_ENDPOINT", service.base()) +
                              value("SETTINGS_POSTER_SERVICE_KEY", "secret"));
        open();
    }
    bool hasPicture(const char* name)
    {
        return window->frontPage().page().getCatalog().get(films.getChildFile(name)).isValid();
    }

    juce::File films;
};
} // namespace

TEST_F(PosterServiceWindow, ATricklingServiceDelaysNoPreviewAndNoClose)
{
    LocalHttpServer service;
    LocalHttpServer::Reply trickle;
    trickle.body.append("{\"Poster\":\"x\"}", 14);
    trickle.bytesPerSecond = 1;
    service.serve("/", trickle);
    ASSERT_NO_FATAL_FAILURE(openOn(service));
    const moravio::test::TurnGapMeter meter;
    // The artwork beside a clip at once; the other clip's frames once the
    // service has had its deadline, asked with the title and the year apart.
    EXPECT_TRUE(pumpUntil([&] { return hasPicture("tone.mkv"); }, 10000));
    EXPECT_TRUE(pumpUntil([&] { return hasPicture("The.Film.2019.1080p.mkv"); }, 60000));
    EXPECT_EQ(service.requests(), juce::StringArray("/?i=&t=The%20Film&y=2019&apikey=secret"));
    EXPECT_LT(meter.longestMs(), 100.0);
}

TEST_F(PosterServiceWindow, ClosingCancelsALookupInFlight)
{
    LocalHttpServer silent(LocalHttpServer::Answers::Never);
    ASSERT_NO_FATAL_FAILURE(openOn(silent));
    ASSERT_TRUE(pumpUntil([&] { return !silent.requests().isEmpty(); }, 10000));
    const auto start = std::chrono::steady_clock::now();
    close();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    // The window opens again on what it stored.
    open();
    EXPECT_TRUE(pumpUntil([&] { return hasPicture("tone.mkv"); }, 10000));
}
