#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The most resume records "mediaTimes.xml" keeps.
inline constexpr int resumeRecordLimit = 30;

// The resume records of "mediaTimes.xml": item name -> position in whole
// seconds, at most maxRecords of them, oldest first. Updating a record keeps
// its place; a new record beyond the limit pushes out the oldest. Trimming
// is one pass, however many records a foreign file brought.
void storeResumeRecord(juce::PropertySet& records, const juce::String& name, int seconds,
                       int maxRecords = resumeRecordLimit);
