// How far each item was watched, as "watched.xml" keeps it.
#include "app/WatchedRecords.h"
#include "app/ResumeRecords.h"
#include "app/StoredPropertiesFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// A stop within the last 5 % or the last 2 minutes is the end; anywhere else
// the share reached is kept, and the last stop counts.
TEST(WatchedRecords, AStopNearTheEndIsWatchedElsewhereItsShareIsKept)
{
    const int64_t minute = 60 * 1000;
    const struct
    {
        int64_t timeMs, lengthMs;
        int progress;
    } cases[] = {
        {0, 120 * minute, 0},
        {60 * minute, 120 * minute, 500},
        {113 * minute, 120 * minute, 941},                     // 7 min left: more than 5 %
        {114 * minute, 120 * minute, WatchedRecords::watched}, // 6 min: 5 %
        {minute, 300 * 1000, 200},                             // 4 of 5 min left
        {3 * minute + 1, 300 * 1000, WatchedRecords::watched},
        {1000, 90 * 1000, WatchedRecords::watched},            // a short clip ends at once
        {400 * minute, 120 * minute, WatchedRecords::watched}, // past the end
        {-5000, 120 * minute, 0},
    };
    juce::PropertySet records, resume;
    WatchedRecords watched(records, resume);
    for (const auto& c : cases)
    {
        watched.noteStopped("film.mkv", c.timeMs, c.lengthMs);
        EXPECT_EQ(watched.progressOf("film.mkv"), c.progress) << c.timeMs << " of " << c.lengthMs;
    }
    // An unknown length notes nothing; an ended item is watched.
    watched.noteStopped("film.mkv", 0, 0);
    EXPECT_EQ(watched.progressOf("film.mkv"), 0);
    watched.noteEnded("other.mkv");
    EXPECT_EQ(watched.progressOf("other.mkv"), WatchedRecords::watched);
    EXPECT_EQ(watched.progressOf("new.mkv"), WatchedRecords::none);
}

// Marked as new, an item has no record and starts from its beginning again;
// values a foreign or hand-edited file holds read as new, never as watched.
TEST(WatchedRecords, MarksAndForeignValues)
{
    juce::PropertySet records, resume;
    WatchedRecords watched(records, resume);
    storeResumeRecord(resume, "film.mkv", 1200);
    watched.markWatched("film.mkv");
    EXPECT_EQ(watched.progressOf("film.mkv"), WatchedRecords::watched);
    EXPECT_EQ(resumeRecordFor(resume, "film.mkv"), 1200);
    watched.markNew("film.mkv");
    EXPECT_EQ(watched.progressOf("film.mkv"), WatchedRecords::none);
    EXPECT_EQ(resumeRecordFor(resume, "film.mkv"), 0);
    EXPECT_FALSE(records.containsKey("film.mkv"));

    for (const char* value : {"", "abc", "-3", "1001", "99999999999999", "12abc", "5.5"})
    {
        records.setValue("foreign.mkv", value);
        EXPECT_EQ(watched.progressOf("foreign.mkv"), WatchedRecords::none) << value;
    }
    records.setValue("foreign.mkv", " 250 ");
    EXPECT_EQ(watched.progressOf("foreign.mkv"), 250);
}

// The file keeps the newest 10,000 records: a new one pushes the oldest out.
TEST(WatchedRecords, TheFileKeepsTheNewestTenThousand)
{
    const moravio::test::ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("watched.xml");
    juce::String full("<PROPERTIES>");
    for (int i = 0; i < watchedRecordLimit; ++i)
        full << "<VALUE name=\"clip" << i << ".mkv\" val=\"1000\"/>";
    ASSERT_TRUE(file.replaceWithText(full + "</PROPERTIES>"));
    juce::PropertySet resume;
    {
        StoredPropertiesFile stored(file, watchedRecordLimit, StoredPropertiesFile::Keep::Newest);
        WatchedRecords watched(stored, resume);
        ASSERT_EQ(watched.progressOf("clip0.mkv"), WatchedRecords::watched);
        watched.noteStopped("new.mkv", 1000, 3600 * 1000);
        EXPECT_TRUE(stored.save());
    }
    StoredPropertiesFile stored(file, watchedRecordLimit, StoredPropertiesFile::Keep::Newest);
    const WatchedRecords watched(stored, resume);
    EXPECT_EQ(stored.getAllProperties().size(), watchedRecordLimit);
    EXPECT_EQ(watched.progressOf("clip0.mkv"), WatchedRecords::none);
    EXPECT_EQ(watched.progressOf("clip1.mkv"), WatchedRecords::watched);
    EXPECT_EQ(watched.progressOf("new.mkv"), 0);
}
