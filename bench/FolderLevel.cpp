// Listing large folders: for folders of 5,000 and 20,000 empty files named
// like films (and a few sub-folders), in the same run, runs interleaved:
//   - the limit: read the folder, stat each entry once relative to it, sort
//     the names;
//   - the listing the file browser makes (read, kinds, its sort order);
//   - the front page's listing of the folder (with an empty picture cache);
//   - opening the file-browser level in the player window, from choosing
//     the folder's entry to the level being complete (also for 5 files).
// Prints the medians in milliseconds and each listing's ratio to the limit;
// asserts nothing.
//
// moravio_folder_level_bench [--runs N]
#include "BenchWindow.h"
#include "LevelOpening.h"
#include "files/FileSorter.h"
#include "files/FolderListing.h"
#include "files/MediaKinds.h"
#include "frontpage/IconMenu.h"

#include <boost/bind/bind.hpp>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A folder of `count` empty files named like films and 10 sub-folders, in
// the working folder.
juce::File makeFolder(int count)
{
    const juce::File folder =
        juce::File::getCurrentWorkingDirectory().getChildFile("folder" + juce::String(count));
    folder.createDirectory();
    for (int i = 0; i < count; ++i)
        folder.getChildFile("film" + juce::String(i).paddedLeft('0', 5) + ".mkv").create();
    for (int i = 0; i < 10; ++i)
        folder.getChildFile("Series " + juce::String(i)).createDirectory();
    return folder;
}

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// The least a sorted listing with kinds takes: one read of the folder, one
// fstatat per entry, a sort of the names. Returns the entries found.
size_t readStatSort(const juce::File& folder)
{
    DIR* dir = ::opendir(folder.getFullPathName().toRawUTF8());
    if (dir == nullptr)
        return 0;
    std::vector<std::pair<bool, std::string>> entries;
    while (const dirent* entry = ::readdir(dir))
    {
        if (entry->d_name[0] == '.')
            continue;
        struct stat info;
        if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0)
            entries.emplace_back(!S_ISDIR(info.st_mode), entry->d_name);
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end());
    return entries.size();
}

size_t browserListing(const juce::File& folder, const FileSorter& sorter)
{
    auto entries = readFolder(folder, true);
    sorter.sort(entries);
    return entries.size();
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = levelTiming::runsFrom(argc, argv, 5);

    BenchWindow bench;
    const FileSorter sorter(MediaKinds().sortOrder());
    IconMenu frontPage(juce::File::getCurrentWorkingDirectory().getChildFile("bench-thumbnails"));
    for (int count : {5, 5000, 20000})
    {
        const juce::File folder = makeFolder(count);
        std::vector<double> limit, browser, page, level;
        int rows = 0;
        size_t found = 0;
        for (int r = 0; r < runs; ++r)
        {
            double start = nowMs();
            found = readStatSort(folder);
            limit.push_back(nowMs() - start);
            start = nowMs();
            browserListing(folder, sorter);
            browser.push_back(nowMs() - start);
            start = nowMs();
            frontPage.setCurrentMediaRootPath(folder.getFullPathName().toStdString());
            page.push_back(nowMs() - start);
            level.push_back(levelTiming::timeLevelOpening(
                bench.window(),
                boost::bind(&moravio::menus::FileBrowserMenu::onMenuOpenFolder,
                            &bench.menus().fileBrowser(), boost::placeholders::_1, folder),
                rows));
        }
        const double least = levelTiming::median(limit);
        std::printf("folder of %d files (%zu entries), median of %d runs:\n", count, found, runs);
        std::printf("  read, stat, sort (the limit):  %7.2f ms\n", least);
        std::printf("  file-browser listing:          %7.2f ms  (%.2f x the limit)\n",
                    levelTiming::median(browser), levelTiming::median(browser) / least);
        std::printf("  front-page listing:            %7.2f ms  (%.2f x the limit)\n",
                    levelTiming::median(page), levelTiming::median(page) / least);
        std::printf("  file-browser level in window:  %7.2f ms  (%.2f x the limit, %d rows)\n",
                    levelTiming::median(level), levelTiming::median(level) / least, rows);
    }
    return 0;
}
