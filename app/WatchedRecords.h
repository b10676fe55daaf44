#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>

// The most records "watched.xml" keeps, oldest out.
inline constexpr int watchedRecordLimit = 10000;

// How far each item was watched, in "watched.xml" beside "mediaTimes.xml"
// (the same format: record key -> a whole number, oldest first; the keys are
// the resume records' keys, app/ResumeRecords.h). The number is the share of
// the item's length reached when it last stopped, in per-mille (0..999), or
// `watched` (1000) for an item seen to its end: stopped or ended within its
// last 5 % or its last 2 minutes, or marked so. An item without a record is
// new. Message thread (juce::PropertySet locks itself; the tiles read it
// while painting).
class WatchedRecords
{
public:
    static constexpr int none = -1;
    static constexpr int watched = 1000;

    // Not owned; both outlive this object.
    WatchedRecords(juce::PropertySet& records, juce::PropertySet& resumeRecords);

    // none, 0..999, or watched; a stored value that is not a number in range
    // reads as none.
    int progressOf(const juce::String& key) const;
    // The item stopped (or was left) at timeMs of lengthMs (ms); nothing for
    // an unknown length or an empty key.
    void noteStopped(const juce::String& key, int64_t timeMs, int64_t lengthMs);
    // The item played to its end.
    void noteEnded(const juce::String& key);
    // "Mark as watched"; "Mark as new" also forgets its resume position, so
    // that it starts from its beginning as a new item does.
    void markWatched(const juce::String& key);
    void markNew(const juce::String& key);

    // The record key of a local file: its name, as the engine keys the
    // item that plays it.
    static juce::String keyOf(const juce::File& file);
    // Whether a stop at timeMs of lengthMs counts as watched to the end.
    static bool isNearEnd(int64_t timeMs, int64_t lengthMs);

private:
    void store(const juce::String& key, int perMille);

    juce::PropertySet& m_records;
    juce::PropertySet& m_resumeRecords;
};
