// The message thread while the network is slow: a subtitle search and the
// front page's poster lookups run against a local server that trickles its
// replies, in the player window. Prints the longest gap between two turns
// of the message loop (the goal: none over 16 ms); asserts nothing.
//
// moravio_network_stall_bench [--seconds N]
#include "BenchWindow.h"
#include "app/Settings.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "menu/MenuItem.h"
#include "menus/SubtitleSeekerMenu.h"
#include "support/LocalHttpServer.h"
#include "support/TurnGapMeter.h"

#include <cstdio>
#include <cstring>

namespace
{
int secondsFrom(int argc, char** argv, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0)
            return juce::jmax(1, std::atoi(argv[i + 1]));
    return fallback;
}

// A folder of empty clips named like releases: each asks the poster service.
juce::File makeFilms()
{
    const juce::File films = juce::File::getCurrentWorkingDirectory().getChildFile("films");
    films.createDirectory();
    for (const char* name : {"The.Long.Road.2019.1080p.mkv", "Coast.2001.mkv", "Blue.1993.avi"})
        films.getChildFile(name).create();
    return films;
}
} // namespace

int main(int argc, char** argv)
{
    const int seconds = secondsFrom(argc, argv, 10);
    BenchWindow bench;
    moravio::test::LocalHttpServer slow;
    moravio::test::LocalHttpServer::Reply trickle;
    const juce::String reply = "<?xml version=\"1.0\"?><results><items><item><title>Film</title>"
                               "<year>1</year><imdb>1</imdb></item></items></results>";
    trickle.body.append(reply.toRawUTF8(), reply.getNumBytesAsUTF8());
    trickle.bytesPerSecond = 40;
    slow.serve("/", trickle);
    slow.serve("/api/search/", trickle);

    namespace settings = moravio::settings;
    settings::set(bench.window().getSettings(), settings::subtitleSearchEndpoint,
                  slow.base() + "/api");
    IconMenu& page = bench.window().frontPage().page();
    page.setPosterService({slow.base(), "key"});
    page.setMediaRootPath(makeFilms().getFullPathName().toStdString());
    bench.window().repaint();

    const moravio::test::TurnGapMeter meter;
    MenuItem item;
    bench.menus().subtitleSeeker().onMenuSearchSubtitleSeeker(item, "The.Long.Road.2019.mkv");
    juce::MessageManager::getInstance()->runDispatchLoopUntil(seconds * 1000);
    std::printf("longest message-thread stall during a slow subtitle search and poster "
                "lookups: %.1f ms over %d s (goal: 16 ms); %d requests served\n",
                meter.longestMs(), seconds, slow.requests().size());
    return 0;
}
