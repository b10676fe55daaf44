// The player at rest beside VLC's own player at rest: the CPU seconds each
// process uses in 20 s with nothing to play, and how often its threads wake
// (voluntary context switches), each in its own process on the same virtual
// display. The player rests with its window shown, first with the menu up as
// it starts, then with the menu hidden over an idle front page, then so
// again with the desktop's media controls on a session bus of the bench's
// own (a private dbus-daemon); nothing touches it. VLC runs as `cvlc --ignore-config` with no input
// (its dummy interface, no window). Runs interleave; figures are medians. The player's threads of
// the last run are listed by name. Prints figures; asserts nothing.
//
// moravio_idle_bench [--seconds N] [--runs N]
//
// The player's process is this program again, started as
// moravio_idle_bench --rest menu|frontpage|frontpage-bus --for SECONDS
#include "BenchWindow.h"
#include "MeasuredProcess.h"
#include "app/MprisBridge.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Start-up (engine, languages, first paints) settles before the count.
const int settleSeconds = 5;

// --- the resting player (child process) -----------------------------------

// Shows the window and runs JUCE's own blocking message loop, as the player
// does, for `seconds`; the menu is hidden first for "frontpage".
int rest(const std::string& state, int seconds)
{
    BenchWindow bench;
    if (state != "menu")
        bench.window().setMenuTreeVisibleAndUpdateMenuButtonIcon(false);
    std::unique_ptr<MprisBridge> mpris;
    if (state == "frontpage-bus")
    {
        mpris = std::make_unique<MprisBridge>(bench.window());
        if (!mpris->service().isConnected())
            return 1; // not measured
    }
    std::thread stopper(
        [seconds]
        {
            std::this_thread::sleep_for(std::chrono::seconds(seconds));
            juce::MessageManager::getInstance()->stopDispatchLoop();
        });
    juce::MessageManager::getInstance()->runDispatchLoop();
    stopper.join();
    mpris.reset();
    return 0;
}

// A session bus of the bench's own while it lives; the resting player that
// uses it is given its address (--bus), the other processes keep theirs.
class PrivateBus
{
public:
    explicit PrivateBus(const std::string& folder)
    {
        const std::string socket = folder + "/bus";
        const std::string address = "--address=unix:path=" + socket;
        char* args[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                        const_cast<char*>("--nofork"), const_cast<char*>(address.c_str()), nullptr};
        if (posix_spawnp(&m_pid, "dbus-daemon", nullptr, nullptr, args, environ) != 0)
            m_pid = -1;
        for (int i = 0; i < 500 && m_pid > 0 && access(socket.c_str(), F_OK) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_address = "unix:path=" + socket;
    }
    ~PrivateBus()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    const std::string& address() const { return m_address; }

private:
    pid_t m_pid = -1;
    std::string m_address;
};

// --- measuring (parent process) -------------------------------------------

struct ThreadFigures
{
    std::string name;
    double cpuSeconds = 0.;
    long long wakeups = 0;
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Per thread id: name, CPU time (from schedstat, in ns, else from stat in
// clock ticks) and voluntary context switches so far.
std::map<int, ThreadFigures> sampleThreads(pid_t pid)
{
    std::map<int, ThreadFigures> threads;
    std::error_code error;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& entry : std::filesystem::directory_iterator(tasks, error))
    {
        const std::string dir = entry.path().string();
        ThreadFigures figures;
        figures.name = readFile(dir + "/comm");
        if (!figures.name.empty() && figures.name.back() == '\n')
            figures.name.pop_back();
        unsigned long long runtimeNs = 0;
        std::istringstream(readFile(dir + "/schedstat")) >> runtimeNs;
        figures.cpuSeconds = (double)runtimeNs / 1e9;
        if (runtimeNs == 0)
        {
            // Fields after the command's closing parenthesis: utime is the 12th.
            const std::string stat = readFile(dir + "/stat");
            std::istringstream fields(stat.substr(stat.rfind(')') + 2));
            std::string field;
            unsigned long long utime = 0, stime = 0;
            for (int i = 1; i <= 13 && fields >> field; ++i)
                if (i == 12)
                    utime = std::strtoull(field.c_str(), nullptr, 10);
                else if (i == 13)
                    stime = std::strtoull(field.c_str(), nullptr, 10);
            figures.cpuSeconds = (double)(utime + stime) / (double)sysconf(_SC_CLK_TCK);
        }
        std::istringstream status(readFile(dir + "/status"));
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                figures.wakeups =
                    std::atoll(line.c_str() + std::strlen("voluntary_ctxt_switches:"));
        threads[std::atoi(entry.path().filename().c_str())] = figures;
    }
    return threads;
}

// What each thread alive at both samples used in between, summed by name.
std::map<std::string, ThreadFigures> difference(const std::map<int, ThreadFigures>& before,
                                                const std::map<int, ThreadFigures>& after)
{
    std::map<std::string, ThreadFigures> byName;
    for (const auto& [tid, later] : after)
    {
        const auto earlier = before.find(tid);
        if (earlier == before.end())
            continue;
        auto& sum = byName[later.name];
        sum.name = later.name;
        sum.cpuSeconds += later.cpuSeconds - earlier->second.cpuSeconds;
        sum.wakeups += later.wakeups - earlier->second.wakeups;
    }
    return byName;
}

struct Case
{
    std::string label;
    std::vector<std::string> arguments;
    std::string runAsUser;
    bool stopsItself; // the player ends its own loop; cvlc is stopped
};

struct Figures
{
    bool measured = false;
    double cpuSeconds = 0.;
    long long wakeups = 0;
    std::map<std::string, ThreadFigures> threads;
};

Figures measure(const Case& c, int seconds, const std::string& log)
{
    Figures figures;
    MeasuredProcess process(c.arguments, log, c.runAsUser);
    const pid_t pid = process.start();
    if (pid < 0)
        return figures;
    std::this_thread::sleep_for(std::chrono::seconds(settleSeconds));
    const auto before = sampleThreads(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const auto after = sampleThreads(pid);
    if (!c.stopsItself)
        kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (before.empty() || after.empty())
        return figures;
    figures.measured = true;
    figures.threads = difference(before, after);
    for (const auto& [name, thread] : figures.threads)
    {
        figures.cpuSeconds += thread.cpuSeconds;
        figures.wakeups += thread.wakeups;
    }
    return figures;
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int measureAll(int seconds, int runs)
{
    moravio::test::VirtualDisplay display; // children inherit its DISPLAY
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string restFor = std::to_string(settleSeconds + seconds + 1);
    // As root, VLC refuses to start: it runs as "nobody" then.
    std::vector<Case> cases = {
        {"cvlc --ignore-config, no input", {"cvlc", "--ignore-config"}, "nobody", false},
        {"Moravio, menu shown", {self, "--rest", "menu", "--for", restFor}, "", true},
        {"Moravio, front page", {self, "--rest", "frontpage", "--for", restFor}, "", true},
    };
    const std::string logs =
        (std::filesystem::temp_directory_path() / ("moravio-idle-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(logs);
    const PrivateBus bus(logs);
    cases.push_back({"Moravio, front page, on a bus",
                     {self, "--rest", "frontpage-bus", "--bus", bus.address(), "--for", restFor},
                     "",
                     true});

    std::vector<std::vector<Figures>> results(cases.size());
    for (int r = 0; r < runs; ++r)
        for (size_t i = 0; i < cases.size(); ++i)
        {
            std::printf("run %d: %s...\n", r + 1, cases[i].label.c_str());
            std::fflush(stdout);
            results[i].push_back(
                measure(cases[i], seconds, logs + "/case" + std::to_string(i) + ".log"));
        }

    bool allMeasured = true;
    std::printf("\nat rest for %d s (median of %d runs)   CPU s   wake-ups\n", seconds, runs);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        std::vector<double> cpu;
        std::vector<long long> wakeups;
        for (const auto& f : results[i])
            if (f.measured)
            {
                cpu.push_back(f.cpuSeconds);
                wakeups.push_back(f.wakeups);
            }
        allMeasured = allMeasured && cpu.size() == results[i].size();
        if (cpu.empty())
            std::printf("%-36s not measured (see %s)\n", cases[i].label.c_str(), logs.c_str());
        else
            std::printf("%-36s %6.3f %10lld\n", cases[i].label.c_str(), median(cpu),
                        median(wakeups));
    }
    for (size_t i = 1; i < cases.size(); ++i)
    {
        const auto& last = results[i].back();
        std::printf("\n%s, threads of the last run   CPU s   wake-ups\n", cases[i].label.c_str());
        for (const auto& [name, thread] : last.threads)
            if (thread.wakeups > 0 || thread.cpuSeconds >= 0.0005)
                std::printf("  %-34s %6.3f %10lld\n", name.c_str(), thread.cpuSeconds,
                            thread.wakeups);
    }
    std::error_code error;
    if (allMeasured)
        std::filesystem::remove_all(logs, error);
    else
        std::printf("\nlogs of the runs: %s\n", logs.c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    int seconds = 20;
    int runs = 3;
    std::string restState;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--seconds") == 0 || std::strcmp(argv[i], "--for") == 0)
            seconds = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--rest") == 0)
            restState = argv[i + 1];
        else if (std::strcmp(argv[i], "--bus") == 0)
            setenv("DBUS_SESSION_BUS_ADDRESS", argv[i + 1], 1);
    }
    if (!restState.empty())
        return rest(restState, seconds);
    return measureAll(seconds, runs);
}
