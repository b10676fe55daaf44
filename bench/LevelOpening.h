#pragma once

#include "app/VideoComponent.h"
#include "menu/AbstractMenu.h"
#include "menu/MenuComponent.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// Timing the opening of a menu level in the player window, for the
// benchmarks that print it. Message thread.
namespace levelTiming
{
// Milliseconds from choosing an entry whose action lists a level to the
// level being listed, starting from the root level and going back to it
// after; `rows` gets the number of rows the level listed.
inline double timeLevelOpening(VideoComponent& window, const AbstractAction& action, int& rows)
{
    auto* menu = dynamic_cast<MenuComponent*>(window.getMenu());
    menu->levelList().clear();
    menu->addMenuItem("level", AbstractMenuItem::ActionOpensLevel, action, nullptr, false);
    const double start = juce::Time::getMillisecondCounterHiRes();
    menu->levelList().getListBox().selectRow(0);
    const double elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    rows = menu->levelList().size();
    menu->forceRecentItem(0);
    return elapsed;
}

// The number of runs given as "--runs N" on the command line, else the default.
inline int runsFrom(int argc, char** argv, int defaultRuns)
{
    int runs = defaultRuns;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    return runs;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace levelTiming
