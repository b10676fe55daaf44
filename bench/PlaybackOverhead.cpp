// What the player's on-screen controls cost above the engine's own decoding
// and display: one generated 30 s 1080p H.264 clip played in VLC's own player
// (cvlc, same engine) and in the player window of the core library with the
// control bar shown and then hidden, each in its own process on the same
// virtual screen and compositor. Prints CPU seconds and peak resident size of
// each, the CPU seconds of the player's own message thread (from /proc), the
// X server's and the compositor's CPU seconds during each run, and the ratios
// to cvlc, among them the X server's with the bar hidden against the goal of
// 3 % above cvlc's; runs interleave between the players. Asserts nothing.
//
// moravio_playback_bench [--clip FILE] [--runs N]
#include "MeasuredProcess.h"
#include "MoravioPlayback.h"
#include "VirtualScreen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const int screenWidth = 1920;
const int screenHeight = 1080;
const double clipSeconds = 30.;
const double runTimeoutSeconds = clipSeconds + 30.;

struct Options
{
    std::string clip = std::string(MORAVIO_BENCH_DIR) + "/clips/playback-1080p-30s.mp4";
    int runs = 1;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--clip") == 0)
            options.clip = argv[i + 1];
        else if (std::strcmp(argv[i], "--runs") == 0)
            options.runs = std::max(1, std::atoi(argv[i + 1]));
    }
    return options;
}

// Generates the clip once; later runs reuse it.
bool ensureClip(const std::string& clip)
{
    if (std::filesystem::exists(clip))
        return true;
    std::filesystem::create_directories(std::filesystem::path(clip).parent_path());
    std::printf("generating %s with ffmpeg...\n", clip.c_str());
    const std::string seconds = std::to_string((int)clipSeconds);
    MeasuredProcess ffmpeg({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "testsrc2=duration=" + seconds + ":size=1920x1080:rate=30", "-c:v",
                            "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", clip},
                           clip + ".log");
    const auto result = ffmpeg.run(600.);
    return result.exitStatus == 0 && std::filesystem::exists(clip);
}

// As root, cvlc runs as another user, who may not reach the build folder:
// then every player plays a copy in a fresh folder that anyone can read.
// Returns the clip to play; folder receives the copy's folder, if any.
std::string readableClip(const std::string& clip, std::string& folder)
{
    if (getuid() != 0)
        return clip;
    char name[] = "/tmp/moravio-bench-XXXXXX";
    if (mkdtemp(name) == nullptr)
        return clip;
    folder = name;
    namespace fs = std::filesystem;
    const fs::path copy = fs::path(folder) / fs::path(clip).filename();
    std::error_code error;
    fs::permissions(folder,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    fs::copy_file(clip, copy, error);
    fs::permissions(copy,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read,
                    error);
    return error ? clip : copy.string();
}

struct Player
{
    const char* name;
    std::vector<std::string> arguments;
    std::string user; // who runs it when we are root
};

struct Figures
{
    double cpu = 0., rss = 0., wall = 0., server = 0., compositor = 0.;
    double messageThread = 0.; // CPU seconds of the player's own message thread
    int failures = 0;
};

// The message thread's CPU seconds that a Moravio run printed in its log;
// 0 when it printed none (cvlc).
double messageThreadSeconds(const std::string& logFile)
{
    std::ifstream log(logFile);
    const std::string marker = "message thread CPU: ";
    for (std::string line; std::getline(log, line);)
        if (line.rfind(marker, 0) == 0)
            return std::atof(line.c_str() + marker.size());
    return 0.;
}

// One run of the player, added to its sums.
void measureOnce(const Player& player, const VirtualScreen& screen, int run,
                 const std::string& logFile, Figures& sum)
{
    const double server = screen.serverCpuSeconds();
    const double compositor = screen.compositorCpuSeconds();
    const auto result =
        MeasuredProcess(player.arguments, logFile, player.user).run(runTimeoutSeconds);
    if (!result.started || result.timedOut || result.exitStatus != 0)
    {
        ++sum.failures;
        std::printf("  %s: run %d failed (exit %d%s), see %s\n", player.name, run + 1,
                    result.exitStatus, result.timedOut ? ", timed out" : "", logFile.c_str());
    }
    sum.cpu += result.cpuSeconds;
    sum.rss = std::max(sum.rss, result.peakRssMegabytes);
    sum.wall += result.wallSeconds;
    sum.server += screen.serverCpuSeconds() - server;
    sum.compositor += screen.compositorCpuSeconds() - compositor;
    sum.messageThread += messageThreadSeconds(logFile);
}

void average(Figures& sum, int runs)
{
    sum.cpu /= runs;
    sum.wall /= runs;
    sum.server /= runs;
    sum.compositor /= runs;
    sum.messageThread /= runs;
}

void printRow(const char* name, const Figures& f)
{
    std::printf("%-22s %8.2f %12.1f %10.2f %12.2f %8.1f %9.3f\n", name, f.cpu, f.rss, f.server,
                f.compositor, f.wall, f.messageThread);
}

double ratio(double value, double reference)
{
    return reference > 0. ? value / reference : 0.;
}

void printRatio(const char* name, const Figures& f, const Figures& reference)
{
    std::printf("%-22s CPU %.2f   peak RSS %.2f   Xvfb CPU %.2f   xcompmgr CPU %.2f\n", name,
                ratio(f.cpu, reference.cpu), ratio(f.rss, reference.rss),
                ratio(f.server, reference.server), ratio(f.compositor, reference.compositor));
}

// The X server's work while nothing is drawn over the film: blending the
// player's window over each frame is the compositor's request, the server's
// CPU. The goal is cvlc's figure on the same video output, within 3 %.
void printServerGoal(const Figures& hidden, const Figures& reference)
{
    const double r = ratio(hidden.server, reference.server);
    std::printf("\nX server CPU with the controls hidden: %.2f s against cvlc's %.2f s, %+.1f %% "
                "(goal: within 3 %%: %s)\n",
                hidden.server, reference.server, (r - 1.) * 100., r <= 1.03 ? "met" : "not met");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--moravio") == 0)
        return MoravioPlayback(argv[2], std::strcmp(argv[3], "shown") == 0, runTimeoutSeconds)
            .run();

    const Options options = parse(argc, argv);
    if (!ensureClip(options.clip))
    {
        std::fprintf(stderr, "could not generate the clip %s\n", options.clip.c_str());
        return 1;
    }
    VirtualScreen screen(screenWidth, screenHeight);
    if (!screen.use())
        return 1;

    std::string copyFolder;
    const std::string clip = readableClip(options.clip, copyFolder);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    // VLC's own player refuses to run as root.
    const Player players[] = {
        {"cvlc",
         {"cvlc", "--play-and-exit", "--no-video-title-show", "--ignore-config", clip},
         "nobody"},
        {"Moravio, bar shown", {self, "--moravio", clip, "shown"}, {}},
        {"Moravio, bar hidden", {self, "--moravio", clip, "hidden"}, {}},
    };
    const std::string logFolder = std::filesystem::path(options.clip).parent_path();
    // Runs interleave (cvlc, Moravio, Moravio, cvlc, ...) so that a change in
    // the machine's load falls on every player alike.
    std::vector<Figures> figures(std::size(players));
    for (int run = 0; run < options.runs; ++run)
        for (size_t p = 0; p < std::size(players); ++p)
        {
            const Player& player = players[p];
            std::printf("run %d: playing with %s...\n", run + 1, player.name);
            std::fflush(stdout);
            std::string log = logFolder + "/" + player.name + ".log";
            for (auto& c : log)
                if (c == ' ' || c == ',')
                    c = '-';
            measureOnce(player, screen, run, log, figures[p]);
        }
    for (auto& f : figures)
        average(f, options.runs);

    std::printf("\n%d s %dx%d H.264 clip, Xvfb %dx%d + xcompmgr, %d run(s) each\n",
                (int)clipSeconds, 1920, 1080, screenWidth, screenHeight, options.runs);
    std::printf("%-22s %8s %12s %10s %12s %8s %9s\n", "player", "CPU s", "peak RSS MB",
                "Xvfb CPU s", "xcompmgr s", "wall s", "msg thr s");
    for (size_t i = 0; i < figures.size(); ++i)
        printRow(players[i].name, figures[i]);
    std::printf("\nratios to cvlc\n");
    printRatio(players[1].name, figures[1], figures[0]);
    printRatio(players[2].name, figures[2], figures[0]);
    printServerGoal(figures[2], figures[0]);
    if (!copyFolder.empty())
        std::filesystem::remove_all(copyFolder);
    return 0;
}
