#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <string>

// The most resume records "mediaTimes.xml" keeps.
inline constexpr int resumeRecordLimit = 30;
// The latest position a record holds, in seconds (far beyond any media): a
// larger stored number is clamped, not wrapped.
inline constexpr int maxResumeSeconds = 100 * 24 * 3600;

// The resume records of "mediaTimes.xml": record key -> position in whole
// seconds, at most maxRecords of them, oldest first. Updating a record keeps
// its place; a new record beyond the limit pushes out the oldest. Trimming
// is one pass, however many records a foreign file brought. Seconds are
// clamped into 0..maxResumeSeconds.
void storeResumeRecord(juce::PropertySet& records, const juce::String& name, int seconds,
                       int maxRecords = resumeRecordLimit);

// The position stored for the name, in 0..maxResumeSeconds; 0 when there is
// none or it is not a number.
int resumeRecordFor(const juce::PropertySet& records, const juce::String& name);

// The record key of an item's key from the engine (VLCWrapper's
// getCurrentPlayListItemKey, UTF-8 bytes: a file name, say). A name that
// is not valid UTF-8 (a file from an old Latin-1 disk) is read as Latin-1:
// the key is then the same at every start and survives the XML file, which
// would otherwise alter its bytes.
juce::String resumeKeyFor(const std::string& name);
