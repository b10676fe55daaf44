/*
 * Starts a dbus-daemon on a socket in a scratch folder, names that socket in
 * DBUS_SESSION_BUS_ADDRESS, and runs bus clients as child processes while the message loop turns.
 */
#include "PrivateSessionBus.h"

#include "TestSupport.h"

#include <cstdlib>

namespace moravio::test
{
PrivateSessionBus::PrivateSessionBus()
{
    m_folder = juce::File::createTempFile("moravio-bus");
    m_folder.createDirectory();
    const juce::File socket = m_folder.getChildFile("bus");
    const juce::String address = "unix:path=" + socket.getFullPathName();
    // The wait also ends when the daemon exits early, so a failed start does not cost the full 10
    // s.
    if (m_daemon.start(
            juce::StringArray{"dbus-daemon", "--session", "--nofork", "--address=" + address}, 0))
        pumpUntil([&] { return socket.exists() || !m_daemon.isRunning(); }, 10000);
    setenv("DBUS_SESSION_BUS_ADDRESS", address.toRawUTF8(), 1);
}

PrivateSessionBus::~PrivateSessionBus()
{
    // The daemon ends before the folder holding its socket is deleted.
    stop();
    // What the test program's main sets: no bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    m_folder.deleteRecursively();
}

bool PrivateSessionBus::isRunning()
{
    return m_daemon.isRunning() && m_folder.getChildFile("bus").exists();
}

void PrivateSessionBus::stop()
{
    if (m_daemon.isRunning())
        m_daemon.kill();
    m_daemon.waitForProcessToFinish(5000);
}

juce::String busClient(const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    if (!process.start(arguments))
        return "(did not start)";
    // Waiting here keeps the loop turning; readAllProcessOutput() blocks, so it comes after the
    // client has ended.
    pumpUntil([&] { return !process.isRunning(); }, 10000);
    return process.readAllProcessOutput().trim();
}
} // namespace moravio::test
