#include "ResumeRecords.h"

void storeResumeRecord(juce::PropertySet& records, const juce::String& name, int seconds,
                       int maxRecords)
{
    records.setValue(name, seconds);
    juce::StringPairArray& all = records.getAllProperties();
    const int excess = all.size() - juce::jmax(0, maxRecords);
    if (excess <= 0)
        return;
    juce::StringPairArray kept(all.getIgnoresCase());
    for (int i = excess; i < all.size(); ++i)
        kept.set(all.getAllKeys()[i], all.getAllValues()[i]);
    all = kept;
}
