// How long the real program takes to show its window when the folder it
// starts from holds stored files of 100,000 records each (settings of
// 100,000 entries, 100,000 resume records, 100,000 favourites and a
// thumbnail cache of 100,000 entries), against the same start without
// stored files, on a virtual screen. Prints the median of the runs (s)
// beside the goal: under 2 s. Asserts nothing.
//
// moravio_stored_files_bench [--runs N]
#include "MeasuredProcess.h"
#include "VirtualScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const int records = 100000;
const double goalSeconds = 2.;
const double giveUpSeconds = 120.;

void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

std::string properties(const std::string& first, const std::string& prefix)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n" + first;
    for (int i = 0; i < records; ++i)
        text += "  <VALUE name=\"" + prefix + std::to_string(i) + ".mkv\" val=\"" +
                std::to_string(i % 7200) + "\"/>\n";
    return text + "</PROPERTIES>\n";
}

void putLittleEndian(std::string& out, unsigned long long value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += (char)((value >> (8 * i)) & 0xff);
}

// The cache's index alone: every entry without a picture, used today.
std::string thumbnails()
{
    const auto now = (unsigned long long)std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::vector<std::string> keys;
    for (int i = 0; i < records; ++i)
        keys.push_back("film" + std::to_string(i) + ".mkv");
    std::sort(keys.begin(), keys.end());
    std::string out;
    putLittleEndian(out, records, 4);
    for (const auto& key : keys)
    {
        out += key;
        out += '\0';
        putLittleEndian(out, 0xFFFFFFFFull, 8);
        putLittleEndian(out, now, 8);
    }
    return out;
}

// The files of 100,000 records, made once and copied before each start (a
// start rewrites some of them).
void writeStoredFiles(const fs::path& folder)
{
    fs::create_directories(folder);
    writeText(folder / "settings.xml",
              properties("  <VALUE name=\"SETTINGS_FULLSCREEN\" val=\"0\"/>\n", "foreign"));
    writeText(folder / "mediaTimes.xml", properties("", "clip"));
    std::string favourites;
    for (int i = 0; i < records; ++i)
        favourites += (i > 0 ? "\n" : "") + (folder / ("folder" + std::to_string(i))).string();
    writeText(folder / "shortcuts.list", favourites);
    writeText(folder / "thumbnails", thumbnails());
}

// Whether a mapped top-level window named "Moravio" is on the screen.
bool windowShows(Display* display)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i)
    {
        // JUCE names its windows in UTF-8, which XFetchName does not read.
        XWindowAttributes attributes;
        XTextProperty name{};
        found = XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && XGetWMName(display, children[i], &name) &&
                name.value != nullptr &&
                std::string(reinterpret_cast<const char*>(name.value), name.nitems) == "Moravio";
        if (name.value != nullptr)
            XFree(name.value);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// One start from the folder: seconds until the window shows, -1 when it
// never did.
double timedStart(Display* display, const fs::path& work, const fs::path& log)
{
    const fs::path before = fs::current_path();
    fs::current_path(work);
    MeasuredProcess process({MORAVIO_APP_PATH}, log.string());
    const auto start = Clock::now();
    const pid_t pid = process.start();
    fs::current_path(before);
    if (pid < 0)
        return -1;
    double seconds = -1;
    while (std::chrono::duration<double>(Clock::now() - start).count() < giveUpSeconds)
    {
        if (windowShows(display))
        {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    VirtualScreen screen(1280, 720);
    if (!screen.use())
        return 1;
    Display* display = XOpenDisplay(screen.display().c_str());
    if (display == nullptr)
        return 1;

    const fs::path folder =
        fs::temp_directory_path() / ("moravio-stored-bench-" + std::to_string(getpid()));
    const fs::path large = folder / "large";
    writeStoredFiles(large);
    const fs::path work = folder / "work";
    const struct
    {
        const char* name;
        bool withFiles;
    } starts[] = {{"no stored files", false}, {"100,000 records in each stored file", true}};
    for (const auto& s : starts)
    {
        std::vector<double> seconds;
        for (int run = 0; run < runs; ++run)
        {
            fs::remove_all(work);
            if (s.withFiles)
                fs::copy(large, work);
            else
                fs::create_directories(work);
            seconds.push_back(timedStart(display, work, folder / "moravio.log"));
        }
        const double m = median(seconds);
        if (m < 0)
            std::printf("%-36s the window did not show within %.0f s\n", s.name, giveUpSeconds);
        else
            std::printf("%-36s window shown after %.2f s (median of %d; goal under %.0f s: %s)\n",
                        s.name, m, runs, goalSeconds, m < goalSeconds ? "met" : "NOT met");
    }
    XCloseDisplay(display);
    std::error_code error;
    fs::remove_all(folder, error);
    return 0;
}
