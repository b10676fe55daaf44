#pragma once

#include "RecordedSound.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace moravio::test
{
// A private PulseAudio server for one test binary, with two null sinks (no
// sound card needed) whose monitors are recorded to hear what the player
// plays. The engine opens its audio output on the server the environment
// names, so the server must be up, and PULSE_SERVER set, before the first
// engine object exists and before any thread runs: a test binary that
// listens asks for it from a static initialiser,
//     const bool listens = moravio::test::PulseAudioSink::requestForThisProcess();
// and the shared test main calls startIfRequested() first thing.
//
// The server, its sockets, its HOME and its runtime folder live in a
// scratch folder of their own, removed at exit; it dies with the process.
// Where it cannot start (PulseAudio not installed, say), instance() is null
// and unavailableReason() says why, so that listening tests skip.
//
// Message thread only, after start-up.
class PulseAudioSink
{
public:
    // The default sink, where the engine plays unless told otherwise.
    static constexpr const char* heardSink = "moravio_heard";
    // A second sink, for choosing a device.
    static constexpr const char* otherSink = "moravio_other";
    // The sinks' descriptions, which the sound menu shows.
    static constexpr const char* heardSinkText = "Heard";
    static constexpr const char* otherSinkText = "Other";
    // The sinks' and the recordings' rate (Hz).
    static constexpr int rate = 44100;

    // Called before main (static initialisers); always true.
    static bool requestForThisProcess();
    // Starts the server when a test asked for one. Call before any thread
    // and any engine object; says on standard error why it could not.
    static void startIfRequested();
    // The running server, or null.
    static PulseAudioSink* instance();
    static std::string unavailableReason();

    // Records what reaches the sink for the given time (ms of sound, however
    // long the machine takes), running the message loop meanwhile. Empty
    // (one line on standard error) when recording failed.
    RecordedSound listen(int milliseconds, const char* sink = heardSink);
    // Records stretches of the given length until one satisfies the
    // predicate or the time-out (ms) passes; the last stretch is kept in
    // *last. True when the predicate was met.
    bool listenUntil(const std::function<bool(const RecordedSound&)>& heard,
                     RecordedSound* last = nullptr, int timeoutMs = 15000, int stretchMs = 300,
                     const char* sink = heardSink);

    // Waits until three stretches in a row are as loud as each other (each
    // within 10 % of the one before), and gives that level: a change takes a
    // moment to be heard. The last stretch's level when the sound does not
    // settle in time.
    double settledLoudness(const char* sink = heardSink);

    // The level a volume (percent) gives, against the level at 100: the
    // server's volume scale is cubic, as a desktop's volume control is, so
    // half the volume is an eighth of the level (-18 dB).
    static double levelAt(double volumePercent);

    // Whether the level heard settles at what the volume (percent) gives
    // against the level at 100 (within a factor of 1.5 either way); the
    // ratio heard goes to *ratio.
    bool settlesAtVolume(double volumePercent, double normalLevel, double* ratio,
                         const char* sink = heardSink);

    ~PulseAudioSink();
    PulseAudioSink(const PulseAudioSink&) = delete;
    PulseAudioSink& operator=(const PulseAudioSink&) = delete;

private:
    PulseAudioSink() = default;
    // Empty when the server answers, else why it does not.
    std::string start();
    // Runs a client tool against the server; true when it exits with 0.
    bool runClient(const std::vector<std::string>& arguments) const;

    std::string m_folder; // scratch folder
    std::string m_socket; // the server's native socket
    pid_t m_server = -1;
    int m_recordings = 0;
};
} // namespace moravio::test
