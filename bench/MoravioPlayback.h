#pragma once

#include <string>

// Plays one clip in the player window of the core library, the way the player
// does (appendAndPlay), with the control bar kept on screen or left to hide
// itself, until the clip has played to its end. Runs its own JUCE message
// loop on the calling thread, which must be the process's main thread; meant
// to be the whole of a child process.
class MoravioPlayback
{
public:
    MoravioPlayback(std::string clip, bool barShown, double timeoutSeconds);

    // 0 once the clip has played to its end; 2 on time-out, 3 when it never
    // started. Prints how often the bar was seen on screen.
    int run();

private:
    std::string m_clip;
    bool m_barShown;
    double m_timeoutSeconds;
};
