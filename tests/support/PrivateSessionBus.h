#pragma once

#include <juce_core/juce_core.h>

namespace moravio::test
{
// A session bus of the test's own (dbus-daemon on a socket in a scratch
// folder), named in this process's environment while it lives, so that the
// player made here, a program started from here and the clients all find
// it. The environment gets the tests' "no bus" back afterwards. Message
// thread only.
class PrivateSessionBus
{
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Whether the daemon came up.
    bool isRunning();
    // Ends the daemon, as a session that goes does.
    void stop();

private:
    juce::File m_folder;
    juce::ChildProcess m_daemon;
};

// Runs a client of the bus (playerctl, dbus-send...) to its end, at most
// 10 s, while the message loop runs (a player of this process answers it
// from there); its standard output and error, trimmed.
juce::String busClient(const juce::StringArray& arguments);
} // namespace moravio::test
