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
    // The usual case, one record too many: the oldest goes by itself. Each
    // removal shifts the arrays once; rebuilding them would look every kept
    // key up again (quadratic: seconds for 10,000 records).
    if (excess * 4 <= all.size())
    {
        for (int i = 0; i < excess; ++i)
            all.remove(0);
        return;
    }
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
