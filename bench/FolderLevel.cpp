// Opening a file-browser level of a large folder in the player window: the
// time from choosing the folder's entry to the level being complete, for a
// folder of 5 and of 5,000 files. Prints milliseconds; asserts nothing.
//
// moravio_folder_level_bench [--runs N]
#include "BenchWindow.h"
#include "LevelOpening.h"

#include <boost/bind/bind.hpp>

#include <cstdio>
#include <vector>

namespace
{
// A folder of `count` empty files named like films, in the working folder.
juce::File makeFolder(int count)
{
    const juce::File folder =
        juce::File::getCurrentWorkingDirectory().getChildFile("folder" + juce::String(count));
    folder.createDirectory();
    for (int i = 0; i < count; ++i)
        folder.getChildFile("film" + juce::String(i).paddedLeft('0', 5) + ".mkv").create();
    return folder;
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = levelTiming::runsFrom(argc, argv, 5);

    BenchWindow bench;
    for (int count : {5, 5000})
    {
        const juce::File folder = makeFolder(count);
        std::vector<double> times;
        int rows = 0;
        for (int r = 0; r < runs; ++r)
            times.push_back(levelTiming::timeLevelOpening(
                bench.window(),
                boost::bind(&moravio::menus::FileBrowserMenu::onMenuOpenFolder,
                            &bench.menus().fileBrowser(),
                            boost::placeholders::_1, folder),
                rows));
        std::printf("level of %d files: %.1f ms (median of %d)\n", count,
                    levelTiming::median(times), runs);
    }
    return 0;
}
