/*
 * Separators in a title become "+", and the episode marker is found between two of them:
 * "Show.S02E05.mkv" must be normalised first to give 2 and 5.
 */
#include "TitleAnalysis.h"

#include <boost/regex.hpp>

#include <climits>
#include <string>

namespace
{
// The decimal digits as an int; false when the value does not fit.
bool toInt(const std::string& digits, int& value)
{
    long long result = 0;
    for (const char c : digits)
    {
        result = result * 10 + (c - '0');
        // Checked after each digit, so result never exceeds INT_MAX * 10 + 9 and cannot overflow
        // however long the number is.
        if (result > INT_MAX)
            return false;
    }
    value = (int)result;
    return true;
}
} // namespace

juce::String normalizeSubtitleQuery(const juce::String& title)
{
    return title.replace("%", "%25").replace(" ", "+").replace("_", "+").replace(".", "+");
}

bool isTVEpisode(juce::String name, int& season, int& episode)
{
    static const boost::regex marker("\\+s([0-9]+)e([0-9]+)\\+",
                                     boost::regex::perl | boost::regex::icase);
    const std::string text = name.toStdString();
    boost::smatch match;
    try
    {
        if (!boost::regex_search(text, match, marker))
            return false;
    }
    catch (const std::runtime_error&)
    {
        return false; // too complex to match: not an episode
    }
    // Both numbers are converted before either is stored, which keeps the caller's values whole on
    // failure.
    int foundSeason = 0;
    int foundEpisode = 0;
    if (!toInt(match[1].str(), foundSeason) || !toInt(match[2].str(), foundEpisode))
        return false;
    season = foundSeason;
    episode = foundEpisode;
    return true;
}
