// Opening a file-browser level of a large folder in the player window: the
// time from choosing the folder's entry to the level being complete, for a
// folder of 5 and of 5,000 files. Prints milliseconds; asserts nothing.
//
// moravio_folder_level_bench [--runs N]
#include "BenchWindow.h"
#include "menu/AbstractMenu.h"
#include "menu/MenuComponent.h"

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// Milliseconds from choosing the folder's entry to its level being listed.
double openLevel(VideoComponent& window, const juce::File& folder)
{
    auto* menu = dynamic_cast<MenuComponent*>(window.getMenu());
    menu->levelList().clear();
    menu->addMenuItem(
        "folder", AbstractMenuItem::ActionOpensLevel,
        boost::bind(&VideoComponent::onMenuOpenFolder, &window, boost::placeholders::_1, folder),
        nullptr, false);
    const double start = juce::Time::getMillisecondCounterHiRes();
    menu->levelList().getListBox().selectRow(0);
    const double elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    menu->forceRecentItem(0); // back to the root level for the next run
    return elapsed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));

    BenchWindow bench;
    for (int count : {5, 5000})
    {
        const juce::File folder = makeFolder(count);
        std::vector<double> times;
        for (int r = 0; r < runs; ++r)
            times.push_back(openLevel(bench.window(), folder));
        std::printf("level of %d files: %.1f ms (median of %d)\n", count, median(times), runs);
    }
    return 0;
}
