#pragma once

#include <juce_core/juce_core.h>

// Opens an address in the user's web browser without a shell: on Linux the
// desktop's opener (xdg-open, found on PATH) receives the address as its one
// argument, so no character of it can run a command; elsewhere JUCE's
// Process::openDocument. Returns at once; false when the opener could not be
// started. The caller checks that the address is one to open. Any thread.
bool openInWebBrowser(const juce::String& address);
