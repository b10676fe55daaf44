#include "MediaServerNetwork.h"

#include "support/TestSupport.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

namespace moravio::test
{
namespace
{
// Addresses from a documentation range, private to the two namespaces.
const char* const testAddress = "203.0.113.1/24";
const char* const serverAddress = "203.0.113.2/24";
// A unique local IPv6 address that both sides claim.
const char* const duplicateAddress = "fd00:6d76::2/64";

// Entered while the binary loads: no thread exists yet, so every thread of
// the process (the engine's included) is created inside the namespace.
struct PrivateNamespace
{
    std::string failure;
    PrivateNamespace()
    {
        if (geteuid() != 0)
            failure = "it needs root to create network namespaces";
        else if (unshare(CLONE_NEWNET) != 0)
            failure = std::string("no network namespace could be created: ") + std::strerror(errno);
    }
};
const PrivateNamespace privateNamespace;

// Starts a program (argv[0] an absolute path) in the given network
// namespace (-1: a new one of its own; -2: this process's), its output
// appended to `log` when given, without this process's display when
// `ownDisplay` (a test program then starts its own). It is killed when this
// thread ends.
pid_t spawn(const std::vector<std::string>& arguments, int netNamespace, const juce::File& log = {},
            bool ownDisplay = false)
{
    std::vector<char*> argv;
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The environment, without DISPLAY when the program is to start a
    // virtual display of its own.
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e)
        if (!ownDisplay || std::strncmp(*e, "DISPLAY=", 8) != 0)
            envp.push_back(*e);
    envp.push_back(nullptr);
    const int out = log == juce::File() ? open("/dev/null", O_WRONLY | O_CLOEXEC)
                                        : open(log.getFullPathName().toRawUTF8(),
                                               O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t pid = fork();
    if (pid == 0)
    {
        // Only async-signal-safe calls between fork and exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (netNamespace == -1 && unshare(CLONE_NEWNET) != 0)
            _exit(126);
        if (netNamespace >= 0 && setns(netNamespace, CLONE_NEWNET) != 0)
            _exit(126);
        if (out >= 0)
        {
            dup2(out, 1);
            dup2(out, 2);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (out >= 0)
        close(out);
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool run(const std::vector<std::string>& arguments, int netNamespace = -2)
{
    const pid_t pid = spawn(arguments, netNamespace);
    return pid > 0 && waitFor(pid) == 0;
}

// Whether the interface of this thread's namespace carries traffic (up, and
// its peer up too) with an IPv4 address, as discovery needs it.
bool isRunning(const std::string& interface)
{
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0)
        return false;
    bool running = false;
    for (const ifaddrs* a = all; a != nullptr; a = a->ifa_next)
        if (a->ifa_name == interface && a->ifa_addr != nullptr &&
            a->ifa_addr->sa_family == AF_INET && (a->ifa_flags & IFF_RUNNING) != 0)
            running = true;
    freeifaddrs(all);
    return running;
}

// Waits (at most 30 s) until the interface carries traffic.
bool waitUntilRunning(const std::string& interface)
{
    for (int i = 0; i < 3000; ++i)
    {
        if (isRunning(interface))
            return true;
        usleep(10000);
    }
    return false;
}

std::string findProgram(const char* name)
{
    for (const char* folder : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"})
    {
        const std::string path = std::string(folder) + "/" + name;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}
} // namespace

MediaServerNetwork& MediaServerNetwork::get()
{
    static MediaServerNetwork network;
    return network;
}

MediaServerNetwork::MediaServerNetwork()
{
    const std::string id = std::to_string(getpid() % 10000000);
    m_testSide = "mvu" + id + "t";
    m_serverSide = "mvu" + id + "s";
    m_reason = privateNamespace.failure;
    if (m_reason.empty() && findProgram("minidlnad").empty())
        m_reason = "minidlna is not installed (tools/packages.sh installs it)";
    if (m_reason.empty() && findProgram("ip").empty())
        m_reason = "the ip tool (iproute2) is not installed";
    if (m_reason.empty() && !setUp())
        m_reason = "the veth pair between the namespaces could not be set up";
}

MediaServerNetwork::~MediaServerNetwork()
{
    stopServer();
    if (m_holderPid > 0)
    {
        kill(m_holderPid, SIGKILL);
        waitFor(m_holderPid);
    }
    if (m_serverNamespace >= 0)
        close(m_serverNamespace);
    if (m_state.exists())
        m_state.deleteRecursively();
}

bool MediaServerNetwork::setUp()
{
    const std::string ip = findProgram("ip");
    // The server's namespace lives as long as this process that sleeps in it.
    m_holderPid = spawn({findProgram("sleep"), "infinity"}, -1);
    if (m_holderPid <= 0)
        return false;
    const std::string nsPath = "/proc/" + std::to_string(m_holderPid) + "/ns/net";
    const std::string ownPath = "/proc/self/ns/net";
    // Wait until the child has left this namespace (its own file differs).
    struct stat own = {}, other = {};
    for (int i = 0; i < 500; ++i)
    {
        if (stat(ownPath.c_str(), &own) == 0 && stat(nsPath.c_str(), &other) == 0 &&
            own.st_ino != other.st_ino)
            break;
        usleep(10000);
    }
    if (own.st_ino == other.st_ino)
        return false;
    m_serverNamespace = open(nsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_serverNamespace < 0)
        return false;
    const std::string holder = std::to_string(m_holderPid);
    return run({ip, "link", "set", "lo", "up"}) &&
           run({ip, "link", "add", m_testSide, "type", "veth", "peer", "name", m_serverSide}) &&
           run({ip, "link", "set", m_serverSide, "netns", holder}) &&
           // IPv4 only (this side's mode is set by bringTestSideUp): an IPv6
           // address still being checked for duplicates right after the link
           // comes up makes the UPnP library's set-up fail, and it then
           // blocks for good in its own clean-up.
           run({ip, "link", "set", "dev", m_serverSide, "addrgenmode", "none"},
               m_serverNamespace) &&
           run({ip, "link", "set", "lo", "up"}, m_serverNamespace) &&
           run({ip, "addr", "add", serverAddress, "dev", m_serverSide}, m_serverNamespace) &&
           run({ip, "link", "set", m_serverSide, "up"}, m_serverNamespace) &&
           run({ip, "route", "add", "224.0.0.0/4", "dev", m_serverSide}, m_serverNamespace) &&
           bringTestSideUp();
}

bool MediaServerNetwork::takeTestSideDown()
{
    const std::string ip = findProgram("ip");
    return run({ip, "link", "set", m_testSide, "down"}) &&
           run({ip, "addr", "flush", "dev", m_testSide});
}

bool MediaServerNetwork::bringTestSideUp(bool linkLocalIPv6)
{
    const std::string ip = findProgram("ip");
    return run({ip, "link", "set", "dev", m_testSide, "addrgenmode",
                linkLocalIPv6 ? "eui64" : "none"}) &&
           run({ip, "link", "set", m_testSide, "up"}) &&
           run({ip, "route", "add", "224.0.0.0/4", "dev", m_testSide}) &&
           run({ip, "addr", "add", testAddress, "dev", m_testSide}) && waitUntilRunning(m_testSide);
}

bool MediaServerNetwork::addDuplicateAddress()
{
    const std::string ip = findProgram("ip");
    return run({ip, "addr", "add", duplicateAddress, "dev", m_serverSide, "nodad"},
               m_serverNamespace) &&
           run({ip, "addr", "add", duplicateAddress, "dev", m_testSide});
}

bool MediaServerNetwork::removeDuplicateAddress()
{
    const std::string ip = findProgram("ip");
    return run({ip, "addr", "del", duplicateAddress, "dev", m_testSide}) &&
           run({ip, "addr", "del", duplicateAddress, "dev", m_serverSide}, m_serverNamespace);
}

const std::string& MediaServerNetwork::privateNamespaceFailure()
{
    return privateNamespace.failure;
}

bool MediaServerNetwork::startServer(const juce::File& folder, const juce::String& friendlyName)
{
    if (!available())
        return false;
    stopServer();
    if (m_state == juce::File())
        m_state = juce::File::createTempFile("moravio-minidlna");
    m_state.deleteRecursively();
    m_state.getChildFile("db").createDirectory();
    const juce::File config = m_state.getChildFile("minidlna.conf");
    juce::String text;
    text << "media_dir=V," << folder.getFullPathName() << "\n"
         << "db_dir=" << m_state.getChildFile("db").getFullPathName() << "\n"
         << "log_dir=" << m_state.getFullPathName() << "\n"
         << "network_interface=" << m_serverSide << "\n"
         << "port=8200\n"
         << "friendly_name=" << friendlyName << "\n"
         << "inotify=yes\n"
         << "notify_interval=5\n";
    if (!config.replaceWithText(text))
        return false;
    m_serverPid =
        spawn({findProgram("minidlnad"), "-S", "-f", config.getFullPathName().toStdString(), "-P",
               m_state.getChildFile("minidlna.pid").getFullPathName().toStdString()},
              m_serverNamespace, m_state.getChildFile("output.log"));
    if (m_serverPid <= 0)
    {
        std::cerr << "minidlna could not be started\n";
        return false;
    }
    return true;
}

bool MediaServerNetwork::serveFilms(const juce::File& folder, const juce::String& friendlyName)
{
    const juce::File films = folder.getChildFile("Films");
    return films.createDirectory() &&
           juce::File(clipPath("tone.mkv")).copyFileTo(films.getChildFile("tone.mkv")) &&
           startServer(folder, friendlyName);
}

void MediaServerNetwork::freezeServer(bool frozen)
{
    if (m_serverPid <= 0 || m_frozen == frozen)
        return;
    kill(m_serverPid, frozen ? SIGSTOP : SIGCONT);
    m_frozen = frozen;
}

void MediaServerNetwork::stopServer()
{
    if (m_serverPid <= 0)
        return;
    freezeServer(false);
    kill(m_serverPid, SIGTERM);
    // A server that does not end on request within 10 s is killed.
    int status = 0;
    for (int i = 0; i < 1000 && waitpid(m_serverPid, &status, WNOHANG) == 0; ++i)
        usleep(10000);
    if (waitpid(m_serverPid, &status, WNOHANG) == 0)
    {
        kill(m_serverPid, SIGKILL);
        waitFor(m_serverPid);
    }
    m_serverPid = -1;
}

bool passesInAFreshProcess(const juce::String& suite)
{
    const juce::File report =
        juce::File::createTempFile("moravio-" + suite + ".xml").withFileExtension("xml");
    const juce::File log = report.withFileExtension("log");
    // The copy starts a display of its own: from its own network namespace
    // it would reach this one's only through the socket file, which the
    // other programs on the machine may tidy away. Found from /proc: JUCE finds its own program
    // from the command line, which may be relative to a working folder a fixture has changed.
    const std::string self =
        juce::File("/proc/self/exe").getLinkedTarget().getFullPathName().toStdString();
    const pid_t copy = spawn({self, "--gtest_also_run_disabled_tests",
                              ("--gtest_filter=" + suite + ".*").toStdString(),
                              ("--gtest_output=xml:" + report.getFullPathName()).toStdString()},
                             -2, log, true);
    if (copy <= 0)
    {
        ADD_FAILURE() << "the copy of the tests did not start";
        return false;
    }
    // Its exit status, or -1 when a library of this process has taken it
    // (the report then tells).
    int status = -1;
    bool ended = false;
    for (int i = 0; i < 60000 && !ended; ++i)
    {
        int state = 0;
        const pid_t done = waitpid(copy, &state, WNOHANG);
        if (done == copy)
            status = WIFEXITED(state) ? WEXITSTATUS(state) : 128;
        ended = done != 0;
        if (!ended)
            usleep(10000);
    }
    if (!ended)
    {
        kill(copy, SIGKILL);
        waitFor(copy);
    }
    const juce::String text = report.loadFileAsString();
    const juce::String output = log.loadFileAsString();
    report.deleteFile();
    log.deleteFile();
    const bool passed = ended && (status == 0 || status == -1) && text.contains("<testcase") &&
                        !text.contains("<failure") && !text.contains("<skipped");
    if (!passed)
        ADD_FAILURE() << "in the copy ("
                      << (ended ? "exit status " + std::to_string(status)
                                : std::string("did not end"))
                      << "):\n"
                      << text << "\n"
                      << output.getLastCharacters(4000);
    return passed;
}
} // namespace moravio::test
