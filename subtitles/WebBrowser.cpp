#include "WebBrowser.h"

#if defined(__linux__)
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>
#endif

bool openInWebBrowser(const juce::String& address)
{
#if defined(__linux__)
    // JUCE's openDocument hands the address to /bin/sh inside double quotes,
    // where "$(...)", backquotes and a quote in an address taken from a web
    // page would run commands.
    const std::string argument = address.toStdString();
    char opener[] = "xdg-open";
    char* const argv[] = {opener, const_cast<char*>(argument.c_str()), nullptr};
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        // The grandchild runs the opener; the child ends at once, so the
        // opener is nobody's zombie while the player runs.
        setsid();
        if (fork() == 0)
        {
            execvp(argv[0], argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
    return juce::Process::openDocument(address, {});
#endif
}
