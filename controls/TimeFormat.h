#pragma once

#include <string>

// A time in ms as "HH:MM:SS"; hours are not wrapped at 24.
std::string toString(long long timeMs);
