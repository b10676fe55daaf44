#pragma once

#include <string>

class VLCWrapper;

// The change action of the video-output sliders: hands the value, truncated
// to an int, to the current video output's option. Stores nothing; nothing
// without a wrapper. Message thread.
void setVoutOptionInt(VLCWrapper* vlc, std::string option, double value);
