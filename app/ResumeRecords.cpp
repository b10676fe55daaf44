#include "ResumeRecords.h"

void storeResumeRecord(juce::PropertySet& records, const juce::String& name, int seconds,
                       int maxRecords)
{
    records.setValue(name, seconds);
    while (records.getAllProperties().size() > maxRecords)
        records.removeValue(records.getAllProperties().getAllKeys()[0]);
}
