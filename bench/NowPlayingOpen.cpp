// Opening "Now playing" in the player window with a long playlist: the time
// from choosing the entry to the level being listed, for 20 and 2,000
// entries (files that do not exist and addresses on 127.0.0.1 where nothing
// listens, none of which the listing may parse or open). Prints
// milliseconds; asserts nothing.
//
// moravio_now_playing_bench [--runs N]
#include "BenchWindow.h"
#include "LevelOpening.h"
#include "engine/VLCWrapper.h"

#include <boost/bind/bind.hpp>

#include <cstdio>
#include <vector>

namespace
{
// Fills the window's playlist up to `count` entries.
void fillPlaylist(VLCWrapper& vlc, int count)
{
    const juce::File gone = juce::File::getCurrentWorkingDirectory().getChildFile("gone");
    for (int i = (int)vlc.getCurrentPlayList().size(); i < count; ++i)
    {
        const juce::String name = "film" + juce::String(i).paddedLeft('0', 5) + ".mkv";
        vlc.addPlayListItem(i % 2 == 0 ? gone.getChildFile(name).getFullPathName().toStdString()
                                       : ("http://127.0.0.1:9/films/" + name).toStdString());
    }
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = levelTiming::runsFrom(argc, argv, 5);

    BenchWindow bench;
    for (int count : {20, 2000})
    {
        fillPlaylist(*bench.window().getVlc(), count);
        std::vector<double> times;
        int rows = 0;
        for (int r = 0; r < runs; ++r)
            times.push_back(
                levelTiming::timeLevelOpening(bench.window(),
                                              boost::bind(&moravio::menus::NowPlayingMenu::onShowPlaylist,
                                                          &bench.menus().nowPlaying(),
                                                          boost::placeholders::_1),
                                              rows));
        std::printf("\"Now playing\" of %d entries: %.2f ms (median of %d, %d rows)\n", count,
                    levelTiming::median(times), runs, rows);
    }
    return 0;
}
