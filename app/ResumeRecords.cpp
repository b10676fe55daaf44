#include "ResumeRecords.h"

#include "files/FolderListing.h"

namespace
{
int clampSeconds(juce::int64 seconds)
{
    return (int)juce::jlimit<juce::int64>(0, maxResumeSeconds, seconds);
}
} // namespace

void storeResumeRecord(juce::PropertySet& records, const juce::String& name, int seconds,
                       int maxRecords)
{
    records.setValue(name, clampSeconds(seconds));
    juce::StringPairArray& all = records.getAllProperties();
    const int excess = all.size() - juce::jmax(0, maxRecords);
    if (excess <= 0)
        return;
    juce::StringPairArray kept(all.getIgnoresCase());
    for (int i = excess; i < all.size(); ++i)
        kept.set(all.getAllKeys()[i], all.getAllValues()[i]);
    all = kept;
}

int resumeRecordFor(const juce::PropertySet& records, const juce::String& name)
{
    return clampSeconds(records.getValue(name).getLargeIntValue());
}

juce::String resumeKeyFor(const std::string& name)
{
    return readableName(name.data(), name.size());
}
