/*
 * Splits milliseconds by integer division, dropping the part below a second: 3725999 gives
 * "01:02:05".
 */
#include "TimeFormat.h"

#include <cstdio>

std::string toString(long long t)
{
    const long long hours = t / 3600000;
    const long long minutes = t / 60000 - hours * 60;
    const long long seconds = t / 1000 - (t / 60000) * 60;
    char text[64];
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}
