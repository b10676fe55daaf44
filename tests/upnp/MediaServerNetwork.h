#pragma once

// A real UPnP media server (minidlna) on a network of the test's own: the
// test process runs in a private network namespace (entered when the binary
// loads, before any thread exists) and reaches the server over a veth pair
// whose other end lies in a second private namespace, where the server runs.
// The host's network is never touched; the namespaces, the pair and the
// server disappear with the test process (its children die with it).
#include <juce_core/juce_core.h>

#include <sys/types.h>

#include <string>

namespace moravio::test
{
class MediaServerNetwork
{
public:
    // The network of this process, set up on first use. Message thread.
    static MediaServerNetwork& get();
    // Why the network cannot be had (not root, no namespaces, no minidlna),
    // or "" when it is up.
    const std::string& unavailableReason() const { return m_reason; }
    bool available() const { return m_reason.empty(); }

    // Why this process is not in a network namespace of its own, or "" when
    // it is (and then has no usable interface until get() sets the pair up).
    static const std::string& privateNamespaceFailure();

    // Starts minidlna on the server side serving `folder` as videos under
    // `friendlyName`; false (with a line on stderr) when it did not start.
    bool startServer(const juce::File& folder, const juce::String& friendlyName);
    // Starts the server on `folder` after copying the generated clip
    // tone.mkv into its folder "Films" (made when missing).
    bool serveFilms(const juce::File& folder, const juce::String& friendlyName);
    // Stops the server and waits for it to end.
    void stopServer();
    // Freezes the server (it still accepts connections but answers nothing,
    // as a hung server does) or lets it go on.
    void freezeServer(bool frozen);

    // Takes this process's side of the pair down, without its address, as
    // an interface not configured yet is; the server's side stays as it is.
    bool takeTestSideDown();
    // Brings it up again as a network manager does (the link, its multicast
    // route, then its address) and waits until it carries traffic. With
    // `linkLocalIPv6`, the kernel also gives the link an IPv6 address, which
    // stays tentative for about a second while it is checked for duplicates,
    // as on a real network.
    bool bringTestSideUp(bool linkLocalIPv6 = false);
    // Gives this side an IPv6 address that the server's side already has,
    // so that the kernel finds it a duplicate and never uses it; then takes
    // it away again.
    bool addDuplicateAddress();
    bool removeDuplicateAddress();

    MediaServerNetwork(const MediaServerNetwork&) = delete;
    MediaServerNetwork& operator=(const MediaServerNetwork&) = delete;

private:
    MediaServerNetwork();
    ~MediaServerNetwork();
    bool setUp();

    std::string m_reason;
    std::string m_testSide; // interface names, unique to this process
    std::string m_serverSide;
    pid_t m_holderPid = -1;     // keeps the server's namespace
    int m_serverNamespace = -1; // its namespace, for the processes started in it
    bool m_frozen = false;
    pid_t m_serverPid = -1;
    juce::File m_state; // the server's database, logs and configuration
};

// Runs the tests of the suite (named DISABLED_..., so that only this runs
// them) in a new copy of this program, which has a network namespace of its
// own. Some states of the engine's UPnP library last as long as the process
// (a start that failed, a program of the test's own discovering beside it),
// so tests that bring them about run there. True when each of its tests ran
// and passed; a failure is reported as part of the calling test.
bool passesInAFreshProcess(const juce::String& suite);
} // namespace moravio::test
