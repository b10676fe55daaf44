// The gap between two items of a playlist, as a person sees it: ten
// generated 2 s clips, each of one solid colour, listed in one M3U file and
// played by the real program (started with the list, as a first start:
// full screen) and by VLC's own player (cvlc, full screen), one after the
// other on the same virtual screen. One pixel of the screen is read back
// all along; a gap runs from when one clip's last frame was due (its first
// reading plus the clip's length less a frame) to the first reading of the
// next clip's colour. Prints each player's gaps (ms).
// Asserts nothing.
//
// moravio_playlist_gap_bench [--runs N]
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
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const int screenWidth = 1280;
const int screenHeight = 720;
// Where the pixel is read: inside the video of either player, a full-screen
// window or one at the screen's corner (cvlc's without a window manager).
const int probeX = 100;
const int probeY = 100;
const double playSeconds = 60.; // a run that has not shown every clip by then is cut

struct Colour
{
    const char* name; // as ffmpeg names it
    int r, g, b;
};
const Colour colours[] = {{"red", 255, 0, 0},       {"lime", 0, 255, 0},
                          {"blue", 0, 0, 255},      {"yellow", 255, 255, 0},
                          {"cyan", 0, 255, 255},    {"magenta", 255, 0, 255},
                          {"white", 255, 255, 255}, {"orange", 255, 165, 0},
                          {"purple", 128, 0, 128},  {"teal", 0, 128, 128}};
const int clipCount = (int)std::size(colours);
// Each clip lasts 2 s at 25 frames a second: its last frame is due 1960 ms
// after its first.
const double lastFrameDueMs = 1960.;

// A folder every user can read (cvlc runs as another user when we are root).
std::string makeFolder()
{
    char name[] = "/tmp/moravio-gap-XXXXXX";
    if (mkdtemp(name) == nullptr)
        return {};
    std::error_code error;
    fs::permissions(name,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    return name;
}

// The clips and the list; the list's path, "" when ffmpeg failed.
std::string makeList(const std::string& folder)
{
    std::ofstream list(folder + "/gap.m3u");
    for (int i = 0; i < clipCount; ++i)
    {
        const std::string clip = folder + "/" + std::to_string(i) + "-" + colours[i].name + ".mkv";
        MeasuredProcess ffmpeg({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi",
                                "-i",
                                std::string("color=c=") + colours[i].name + ":s=640x360:r=25:d=2",
                                "-c:v", "mpeg4", "-q:v", "3", clip},
                               folder + "/ffmpeg.log");
        if (ffmpeg.run(60.).exitStatus != 0)
            return {};
        std::error_code error;
        fs::permissions(clip,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read,
                        error);
        list << clip << "\n";
    }
    return folder + "/gap.m3u";
}

// The clip whose colour the pixel is, -1 for none.
int classify(int r, int g, int b)
{
    for (int i = 0; i < clipCount; ++i)
        if (std::abs(r - colours[i].r) + std::abs(g - colours[i].g) + std::abs(b - colours[i].b) <
            60)
            return i;
    return -1;
}

// Reads the screen's centre pixel until every clip has shown and the last
// one has gone (or the time is up); the gaps (ms) between clips i and i + 1.
std::vector<double> watch(Display* display)
{
    std::vector<double> firstSeen(clipCount, -1.);
    const Window root = DefaultRootWindow(display);
    const auto start = Clock::now();
    int lastClass = -1;
    for (;;)
    {
        const double now = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (now > playSeconds * 1000.)
            break;
        XImage* image = XGetImage(display, root, probeX, probeY, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            continue;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        const int shown =
            classify((int)((pixel >> 16) & 0xff), (int)((pixel >> 8) & 0xff), (int)(pixel & 0xff));
        if (shown >= 0 && firstSeen[(size_t)shown] < 0)
            firstSeen[(size_t)shown] = now;
        if (lastClass == clipCount - 1 && shown != lastClass && firstSeen.front() >= 0)
            break; // the last clip has ended
        lastClass = shown;
    }
    // A player may leave the last frame on the screen until the next item's
    // first one: the last frame is taken as due one frame period before the
    // clip's length has passed since its first frame.
    std::vector<double> gaps;
    for (int i = 0; i + 1 < clipCount; ++i)
        gaps.push_back(firstSeen[(size_t)i] >= 0 && firstSeen[(size_t)i + 1] >= 0
                           ? firstSeen[(size_t)i + 1] - (firstSeen[(size_t)i] + lastFrameDueMs)
                           : -1.);
    return gaps;
}

struct Player
{
    const char* name;
    std::vector<std::string> arguments;
    std::string user; // who runs it when we are root
};

std::vector<double> play(const Player& player, Display* display, const std::string& folder)
{
    // The program keeps its settings in the folder it starts from: a fresh
    // one is a first start.
    const std::string work = makeFolder();
    const std::string before = fs::current_path();
    fs::current_path(work);
    MeasuredProcess process(player.arguments, folder + "/" + player.name + ".log",
                            getuid() == 0 ? player.user : std::string());
    const pid_t pid = process.start();
    fs::current_path(before);
    if (pid < 0)
        return {};
    std::vector<double> gaps = watch(display);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code error;
    fs::remove_all(work, error);
    return gaps;
}

void printGaps(const char* name, std::vector<double> gaps)
{
    std::printf("%-10s", name);
    bool complete = !gaps.empty();
    for (double gap : gaps)
    {
        std::printf(" %6.0f", gap);
        complete = complete && gap >= 0;
    }
    if (complete)
    {
        std::sort(gaps.begin(), gaps.end());
        std::printf("   median %4.0f  max %4.0f", gaps[gaps.size() / 2], gaps.back());
    }
    else
    {
        std::printf("   (some clips never showed: -1)");
    }
    std::printf("\n");
}
} // namespace

int main(int argc, char** argv)
{
    int runs = 1;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    const std::string folder = makeFolder();
    const std::string list = folder.empty() ? std::string() : makeList(folder);
    if (list.empty())
    {
        std::fprintf(stderr, "could not generate the clips\n");
        return 1;
    }
    VirtualScreen screen(screenWidth, screenHeight);
    if (!screen.use())
        return 1;
    Display* display = XOpenDisplay(screen.display().c_str());
    if (display == nullptr)
        return 1;
    // VLC's own player refuses to run as root.
    const Player players[] = {
        {"cvlc",
         {"cvlc", "--play-and-exit", "--fullscreen", "--no-video-title-show", "--ignore-config",
          list},
         "nobody"},
        {"Moravio", {MORAVIO_APP_PATH, list}, {}},
    };
    std::printf("gap between items of a %d-clip playlist (ms, last frame of one to first frame of "
                "the next, read from the screen)\n",
                clipCount);
    for (int run = 0; run < runs; ++run)
        for (const Player& player : players)
            printGaps(player.name, play(player, display, folder));
    XCloseDisplay(display);
    std::error_code error;
    fs::remove_all(folder, error);
    return 0;
}
