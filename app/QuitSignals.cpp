#include "QuitSignals.h"

#include <iostream>

#if defined(__linux__)
#include <juce_events/juce_events.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr std::array<int, 2> quitSignals = {SIGTERM, SIGHUP};

// The pipe's write end for the handler; -1 while no object is alive. Written
// on the message thread only while the signals have their default action.
volatile std::sig_atomic_t writeEnd = -1;

extern "C"
{
    static void onQuitSignal(int)
    {
        const int saved = errno;
        const char byte = 1;
        if (writeEnd >= 0)
            (void)!::write(writeEnd, &byte, 1); // a full pipe already holds a request
        errno = saved;
    }
}

void setAction(void (*handler)(int))
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : quitSignals)
        sigaction(signal, &action, nullptr);
}
} // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit) : m_onQuit(std::move(onQuit))
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        std::cerr << "QuitSignals: no pipe (" << std::strerror(errno)
                  << "); a logout ends the player without saving\n";
        return;
    }
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    writeEnd = m_writeEnd;
    // The toolkit may still call a copy of the callback in the pass that
    // removes it, after this object is gone: the copy checks first.
    std::weak_ptr<QuitSignals*> alive = m_self;
    juce::LinuxEventLoop::registerFdCallback(m_readEnd,
                                             [alive](int)
                                             {
                                                 if (auto self = alive.lock())
                                                     (*self)->drain();
                                             });
    setAction(onQuitSignal);
}

QuitSignals::~QuitSignals()
{
    m_self.reset();
    if (m_readEnd < 0)
        return;
    setAction(SIG_DFL);
    writeEnd = -1;
    juce::LinuxEventLoop::unregisterFdCallback(m_readEnd);
    ::close(m_readEnd);
    ::close(m_writeEnd);
}

void QuitSignals::drain()
{
    char bytes[16];
    bool any = false;
    while (::read(m_readEnd, bytes, sizeof bytes) > 0)
        any = true;
    if (any)
        m_onQuit();
}

#else

QuitSignals::QuitSignals(std::function<void()> onQuit) : m_onQuit(std::move(onQuit)) {}
QuitSignals::~QuitSignals() = default;
void QuitSignals::drain() {}

#endif
