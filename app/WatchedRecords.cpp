#include "WatchedRecords.h"

#include "app/ResumeRecords.h"

#include <algorithm>

namespace
{
const int64_t endShareDivisor = 20; // the last 5 %
const int64_t endWindowMs = 2 * 60 * 1000;
} // namespace

WatchedRecords::WatchedRecords(juce::PropertySet& records, juce::PropertySet& resumeRecords)
    : m_records(records), m_resumeRecords(resumeRecords)
{
}

juce::String WatchedRecords::keyOf(const juce::File& file)
{
    return resumeKeyFor(file.getFileName().toStdString());
}

bool WatchedRecords::isNearEnd(int64_t timeMs, int64_t lengthMs)
{
    return lengthMs > 0 && lengthMs - timeMs <= std::max(lengthMs / endShareDivisor, endWindowMs);
}

int WatchedRecords::progressOf(const juce::String& key) const
{
    if (key.isEmpty())
        return none;
    // One search of the keys (a tile asks while painting).
    const juce::String text = m_records.getValue(key, "-").trim();
    if (text.isEmpty() || !text.containsOnly("0123456789") || text.length() > 4)
        return none;
    const int value = text.getIntValue();
    return value <= watched ? value : none;
}

void WatchedRecords::store(const juce::String& key, int perMille)
{
    if (key.isEmpty())
        return;
    // Records only grow by one at a time: the same trimming as the resume
    // records', at this file's limit.
    storeResumeRecord(m_records, key, perMille, watchedRecordLimit);
}

void WatchedRecords::noteStopped(const juce::String& key, int64_t timeMs, int64_t lengthMs)
{
    if (lengthMs <= 0)
        return;
    if (isNearEnd(timeMs, lengthMs))
    {
        store(key, watched);
        return;
    }
    const int64_t clampedTime = std::clamp<int64_t>(timeMs, 0, lengthMs);
    // The last stop counts: a watched film seen again and stopped early is
    // in progress again.
    store(key, (int)std::min<int64_t>(watched - 1, clampedTime * watched / lengthMs));
}

void WatchedRecords::noteEnded(const juce::String& key)
{
    store(key, watched);
}

void WatchedRecords::markWatched(const juce::String& key)
{
    store(key, watched);
}

void WatchedRecords::markNew(const juce::String& key)
{
    if (key.isEmpty())
        return;
    m_records.removeValue(key);
    m_resumeRecords.removeValue(key);
}
