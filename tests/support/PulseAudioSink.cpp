/*
 * Runs a private sound server as a child process and measures what reaches its sinks. A static
 * initialiser sets the request flag; startIfRequested() then leaves either a server in running()
 * or an explanation in reason(). All measuring rests on listen(), which records a sink's monitor
 * to a file and cuts the samples out of it: listenUntil() repeats it, settledLoudness() builds on
 * that, and settlesAtVolume() compares the settled level with a reference. Starting changes this
 * process's environment, so it has to come before the engine reads it.
 */
#include "PulseAudioSink.h"

#include "TestSupport.h"
#include "VirtualDisplay.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace moravio::test
{
namespace
{
// A static inside a function is built on first use, so a static initialiser in another source file
// can set it whatever order the files are initialised in.
bool& requested()
{
    static bool wanted = false;
    return wanted;
}

// Owns the server until the program exits; its destruction then stops the child and removes the
// scratch folder.
std::unique_ptr<PulseAudioSink>& running()
{
    static std::unique_ptr<PulseAudioSink> sink;
    return sink;
}

std::string& reason()
{
    static std::string text = "no test of this program listens";
    return text;
}

// Waits (at most the time-out, ms) for a child to exit; its exit status, or
// -1 when it did not exit (it is then stopped).
int exitStatus(pid_t pid, int timeoutMs)
{
    // A pid of 0 or less stands for a helper that could not be started.
    if (pid <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (!helperExited(pid, &status))
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            stopHelper(pid);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child ended by a signal has no exit status and gives -1 too, so runClient() counts it as
    // failed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::uintmax_t sizeOf(const std::string& path)
{
    // The error_code form does not throw: a recording whose file does not exist yet simply counts
    // as 0 bytes.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// The last line of a log that is not a warning, to say why a server stopped.
std::string tail(const std::string& path)
{
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (line.rfind("W: ", 0) != 0) // warnings (running as root, no bus) are harmless
            last = line;
    return last;
}
} // namespace

bool PulseAudioSink::requestForThisProcess()
{
    requested() = true;
    return true;
}

void PulseAudioSink::startIfRequested()
{
    if (!requested() || running())
        return;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<PulseAudioSink> sink(new PulseAudioSink);
    const std::string failure = sink->start();
    // On failure the local pointer still owns the half-started sink, and its destructor clears up
    // the child and the folder on return.
    if (failure.empty())
    {
        running() = std::move(sink);
        return;
    }
    reason() = "PulseAudio could not start: " + failure;
    std::cerr << "PulseAudioSink: " << reason() << "; the tests that listen are skipped\n";
}

PulseAudioSink* PulseAudioSink::instance()
{
    return running().get();
}

std::string PulseAudioSink::unavailableReason()
{
    return running() ? std::string() : reason();
}

std::string PulseAudioSink::start()
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char scratch[] = "/tmp/moravio-sound-XXXXXX";
    if (mkdtemp(scratch) == nullptr)
        return "no scratch folder";
    // Stored at once, so that the destructor removes the folder whichever later step fails.
    m_folder = scratch;
    const std::string home = m_folder + "/home", runtime = m_folder + "/run";
    for (const auto& folder : {home, runtime})
        if (mkdir(folder.c_str(), 0700) != 0)
            return "no folder " + folder;
    m_socket = runtime + "/native";
    const std::string clientConfig = m_folder + "/client.conf";
    // A client that loses this server must not start one of its own in the
    // user's HOME.
    std::ofstream(clientConfig) << "autospawn = no\n";

    // Running as root needs no system mode: the server only warns.
    const std::string sinkArguments = " rate=" + std::to_string(rate) + " channels=2";
    // With -n the server skips its default start-up script and loads just the modules named here.
    // The idle time of -1 keeps it up while no client is connected, as between two recordings.
    m_server = spawnHelper(
        {"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
         "--disallow-exit", "--realtime=no", "--high-priority=no", "--disable-shm=yes",
         "--log-target=file:" + m_folder + "/server.log",
         std::string("--load=module-null-sink sink_name=") + heardSink + sinkArguments +
             " sink_properties=device.description=" + heardSinkText,
         std::string("--load=module-null-sink sink_name=") + otherSink + sinkArguments +
             " sink_properties=device.description=" + otherSinkText,
         "--load=module-native-protocol-unix auth-anonymous=1 socket=" + m_socket},
        -1,
        {"HOME=" + home, "XDG_RUNTIME_DIR=" + runtime, "XDG_CONFIG_HOME=" + home + "/.config",
         "PULSE_RUNTIME_PATH=" + runtime + "/pulse", "PULSE_STATE_PATH=" + m_folder + "/state",
         "DBUS_SESSION_BUS_ADDRESS=disabled:"});
    if (m_server <= 0)
        return "the server could not be started";

    // The clients of this process (the engine, the recorder) reach this
    // server, and only this one.
    setenv("PULSE_SERVER", ("unix:" + m_socket).c_str(), 1);
    setenv("PULSE_CLIENTCONFIG", clientConfig.c_str(), 1);
    setenv("PULSE_COOKIE", (m_folder + "/cookie").c_str(), 1);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The server needs a moment before it accepts clients, so it is asked until it answers. Each
    // failed try also looks whether the child has exited, which reports a missing program at once
    // and not after 30 s.
    while (!runClient({"pactl", "info"}))
    {
        int status = 0;
        if (helperExited(m_server, &status))
        {
            // The child is gone; clearing the pid keeps the destructor from passing on a number
            // the system may have given to another process.
            m_server = -1;
            const std::string last = tail(m_folder + "/server.log");
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
                return "pulseaudio is not installed";
            return "the server exited" + (last.empty() ? std::string() : " (" + last + ")");
        }
        if (std::chrono::steady_clock::now() > deadline)
            return "the server did not answer within 30 s";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!runClient({"pactl", "set-default-sink", heardSink}))
        return "the default sink could not be chosen";
    return {};
}

bool PulseAudioSink::runClient(const std::vector<std::string>& arguments) const
{
    return exitStatus(spawnHelper(arguments), 20000) == 0;
}

PulseAudioSink::~PulseAudioSink()
{
    // The server goes first, because its log and socket lie in the folder removed next.
    stopHelper(m_server);
    if (!m_folder.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

RecordedSound PulseAudioSink::listen(int milliseconds, const char* sink)
{
    // The first moments of a recording are its stream starting up.
    const int skippedFrames = rate / 20;
    // The product needs 64 bits: 60000 ms at 44100 Hz makes 2,646,000,000, more than an int holds.
    const int frames = (int)((int64_t)milliseconds * rate / 1000);
    // A frame is 4 bytes, two channels of 16 bits. For 300 ms that is 2205 skipped and 13230
    // wanted frames, 61740 bytes in all.
    const std::uintmax_t wantedBytes = (std::uintmax_t)(skippedFrames + frames) * 4;
    const std::string file = m_folder + "/heard-" + std::to_string(++m_recordings) + ".raw";
    const pid_t recorder = spawnHelper({"parec", std::string("--device=") + sink + ".monitor",
                                        "--raw", "--format=s16le", "--rate=" + std::to_string(rate),
                                        "--channels=2", "--latency-msec=20"},
                                       -1, {}, file);
    // However slow the machine, the sound arrives at its own pace.
    pumpUntil([&] { return sizeOf(file) >= wantedBytes || helperExited(recorder); },
              milliseconds + 20000);
    // The recorder has no length limit of its own and would go on writing if it were not stopped
    // before the file is read.
    stopHelper(recorder);

    std::vector<int16_t> samples;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    // A short recording is dropped whole, so a caller gets either the full length asked for or
    // nothing.
    if (bytes.size() < wantedBytes)
    {
        std::cerr << "PulseAudioSink: recorded " << bytes.size() << " of " << wantedBytes
                  << " bytes from " << sink << "\n";
        return {};
    }
    samples.resize((size_t)frames * 2);
    // Starts behind the skipped frames and takes exactly the wanted length; whatever the recorder
    // wrote beyond that is left out.
    std::memcpy(samples.data(), bytes.data() + (size_t)skippedFrames * 4, samples.size() * 2);
    return RecordedSound(std::move(samples), rate);
}

bool PulseAudioSink::listenUntil(const std::function<bool(const RecordedSound&)>& heard,
                                 RecordedSound* last, int timeoutMs, int stretchMs,
                                 const char* sink)
{
    RecordedSound sound;
    // Each try records a stretch; the time-out grows in slow builds.
    const bool met = pumpUntil(
        [&]
        {
            sound = listen(stretchMs, sink);
            // A failed recording lasts 0 seconds and is not shown to the predicate; the next try
            // records again.
            return sound.seconds() > 0 && heard(sound);
        },
        timeoutMs);
    // Filled in after a time-out as well, so a failing test can report what was heard.
    if (last != nullptr)
        *last = sound;
    return met;
}

double PulseAudioSink::settledLoudness(const char* sink)
{
    double previous = -1.;
    int alike = 0; // stretches in a row as loud as the one before
    RecordedSound sound;
    listenUntil(
        [&](const RecordedSound& s)
        {
            const double level = s.loudness();
            // The first stretch has nothing to compare with, as previous starts at -1. Silence
            // never counts as settled either, because previous must be above 0: a silent sink runs
            // to the time-out and gives 0.
            const bool same = previous > 0 && std::abs(level - previous) <= 0.1 * previous;
            // Levels of 4000, 1000, 1050 and 1020 give counts of 0, 0, 1 and 2, so the fourth
            // stretch ends the wait.
            alike = same ? alike + 1 : 0;
            previous = level;
            return alike >= 2;
        },
        &sound, 15000, 300, sink);
    return sound.loudness();
}

double PulseAudioSink::levelAt(double volumePercent)
{
    return std::pow(volumePercent / 100., 3.);
}

bool PulseAudioSink::settlesAtVolume(double volumePercent, double normalLevel, double* ratio,
                                     const char* sink)
{
    const double expected = levelAt(volumePercent);
    // Without a usable reference level the ratio is 0, which cannot pass the check below.
    const double heard = normalLevel > 0 ? settledLoudness(sink) / normalLevel : 0.;
    if (ratio != nullptr)
        *ratio = heard;
    // At 50 percent the expected ratio is 0.125, so anything between about 0.083 and 0.1875
    // passes.
    return heard > expected / 1.5 && heard < expected * 1.5;
}
} // namespace moravio::test
