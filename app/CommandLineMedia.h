#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// The media named on the player's command line, as a desktop's file manager
// ("Open with", the entry's %U) or a shell gives them. Each argument is one of:
// - a local file or folder: a plain path, absolute or relative to the folder
//   the player was started from, or a "file:" URI (percent-encoded, host
//   empty or "localhost");
// - a network stream's address (isNetworkStreamAddress: http, https, rtsp,
//   rtp, udp, mms, mmsh, ftp), taken as it is.
// Everything else is refused with a reason: an argument starting with "-"
// (the player takes no options), an address of another scheme, a file URI
// of another host or that does not decode, a path that names nothing.
// Nothing is opened or run here; the file system is only asked whether a
// path exists. Any thread.
class CommandLineMedia
{
public:
    // arguments: as the program got them, without its own name. startFolder:
    // the folder relative paths are taken from (the file system's bytes).
    CommandLineMedia(const juce::StringArray& arguments, const std::string& startFolder);

    // What to play, in the order given: local paths absolute, as the file
    // system's bytes; addresses as given.
    const std::vector<std::string>& locations() const { return m_locations; }
    // One line (no line break) per refused argument, for standard error. An
    // address is named by its scheme alone: it may carry a password.
    const std::vector<std::string>& refusals() const { return m_refusals; }

private:
    void take(const std::string& argument, const std::string& startFolder);
    void takeFileUri(const std::string& uri);
    void takeExisting(const std::string& path);

    std::vector<std::string> m_locations;
    std::vector<std::string> m_refusals;
};
