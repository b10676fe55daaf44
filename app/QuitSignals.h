#pragma once

#include <functional>
#include <memory>

// Turns the signals by which a desktop session or a service manager asks a
// program to end (SIGTERM at logout or shutdown, SIGHUP when its terminal
// goes) into a call on the message thread, so that the player can close as
// Exit closes it: the film's resume position and the preview cache saved.
// The toolkit itself handles only SIGINT.
//
// The handler only writes a byte to a pipe (all a signal handler may do
// safely); the pipe's read end is watched by the toolkit's event loop, which
// calls `onQuit` on the message thread once for the signals that came
// since it last looked.
//
// Message thread: construct and destroy there, one object at a time. The
// destructor gives both signals their default action back. Without a pipe
// (an error, said in one line on standard error) the signals keep their
// default action.
class QuitSignals
{
public:
    explicit QuitSignals(std::function<void()> onQuit);
    ~QuitSignals();

    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    void drain();

    std::function<void()> m_onQuit;
    std::shared_ptr<QuitSignals*> m_self = std::make_shared<QuitSignals*>(this);
    int m_readEnd = -1;
    int m_writeEnd = -1;
};
