#include "files/FavoritesFile.h"
#include "files/FolderListing.h"
#include "files/StoredFileLock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

using moravio::test::fileBytes;
using moravio::test::ScopedWorkingDirectory;

namespace
{
void writeBytes(const juce::File& file, const std::string& bytes)
{
    ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
}
} // namespace

// A path from an old Latin-1 disk is not valid UTF-8: it is read, kept and
// written back byte for byte.
TEST(FavoritesFile, KeepsNamesThatAreNotUtf8ByteForByte)
{
    ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("shortcuts.list");
    const std::string latin1 = "/films/\xc0 bout de souffle/caf\xe9";
    writeBytes(file, "/films/one\r\n\n" + latin1 + "\n   \n");
    FavoritesFile favourites(file);
    const juce::StringArray read = favourites.load();
    ASSERT_EQ(read.size(), 2);
    // Shown by its Latin-1 reading, and checked under its own bytes.
    EXPECT_EQ(read[1], readableName(latin1.data(), latin1.size()));
    EXPECT_TRUE(read[1].startsWith(juce::String::fromUTF8("/films/\xc3\x80 bout")));
    EXPECT_TRUE(favourites.isKnownMissing(read[1]));

    juce::StringArray changed = read;
    changed.add("/films/two");
    EXPECT_EQ(favourites.save(changed).size(), 3);
    EXPECT_EQ(fileBytes(file), "/films/one\n" + latin1 + "\n/films/two");
}

TEST(FavoritesFile, LineBreaksCannotBeStored)
{
    EXPECT_TRUE(FavoritesFile::canHold("/films/one"));
    for (const char* path : {"/films/a\nb", "/films/a\rb", "", "  \t"})
        EXPECT_FALSE(FavoritesFile::canHold(path)) << path;

    ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("shortcuts.list");
    FavoritesFile favourites(file);
    favourites.load();
    EXPECT_EQ(favourites.save({"/films/one", "/films/a\nb"}), juce::StringArray("/films/one"));
    EXPECT_EQ(fileBytes(file), "/films/one");
}

// Only a folder known to be gone counts as missing.
TEST(FavoritesFile, OnlyAFolderKnownToBeGoneIsMissing)
{
    ScopedWorkingDirectory cwd;
    const juce::File folder = cwd.folder().getChildFile("here");
    ASSERT_TRUE(folder.createDirectory());
    const juce::File plainFile = cwd.folder().getChildFile("plain");
    ASSERT_TRUE(plainFile.replaceWithText("x"));
    const juce::File loop = cwd.folder().getChildFile("loop");
    ASSERT_EQ(symlink(loop.getFullPathName().toRawUTF8(), loop.getFullPathName().toRawUTF8()), 0);

    const FavoritesFile favourites(cwd.folder().getChildFile("shortcuts.list"));
    EXPECT_FALSE(favourites.isKnownMissing(folder.getFullPathName()));
    EXPECT_TRUE(favourites.isKnownMissing(cwd.folder().getChildFile("gone").getFullPathName()));
    EXPECT_TRUE(favourites.isKnownMissing(plainFile.getChildFile("below").getFullPathName()));
    // A link to itself cannot be followed: it cannot be checked.
    EXPECT_FALSE(favourites.isKnownMissing(loop.getFullPathName()));
}

// Two players in one folder: what each adds survives, and a removal by one
// does not bring back or drop the other's entries.
TEST(FavoritesFile, TwoWritersMergeTheirChanges)
{
    ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("shortcuts.list");
    writeBytes(file, "/films/shared");
    FavoritesFile first(file);
    FavoritesFile second(file);
    juce::StringArray a = first.load();
    juce::StringArray b = second.load();

    a.add("/films/first");
    first.save(a);
    b.add("/films/second");
    b = second.save(b);
    EXPECT_EQ(b, juce::StringArray("/films/shared", "/films/first", "/films/second"));

    a.removeString("/films/shared");
    EXPECT_EQ(first.save(a), juce::StringArray("/films/first", "/films/second"));
    EXPECT_EQ(fileBytes(file), "/films/first\n/films/second");
}

// Two players start with the same list; the first saves a change, then the
// second: what one removed stays removed, and neither brings back nor drops
// what it did not touch.
TEST(FavoritesFile, OnlyEachWritersOwnChangesAreApplied)
{
    ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("shortcuts.list");
    const struct
    {
        const char* name;
        const char* start;
        const char* firstRemoves;
        const char* secondAdds;
        const char* secondRemoves;
        const char* file;
    } cases[] = {
        {"remove, then add", "/x\n/kept", "/x", "/y", "", "/kept\n/y"},
        {"remove, then remove", "/x\n/y\n/kept", "/x", "", "/y", "/kept"},
        {"remove the same, then add", "/x\n/kept", "/x", "/y", "/x", "/kept\n/y"},
        {"nothing, then add to an empty file", "", "", "/y", "", "/y"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeBytes(file, c.start);
        FavoritesFile first(file);
        FavoritesFile second(file);
        juce::StringArray a = first.load();
        juce::StringArray b = second.load();
        a.removeString(c.firstRemoves);
        first.save(a);
        b.removeString(c.secondRemoves);
        if (*c.secondAdds != 0)
            b.add(c.secondAdds);
        EXPECT_EQ(second.save(b).joinIntoString("\n"), c.file);
        EXPECT_EQ(fileBytes(file), c.file);
    }
}

// A save that cannot take the lock (another player holds it for longer
// than the time-out) writes nothing; the next one writes its change too.
TEST(FavoritesFile, ASaveWithoutTheLockIsSkippedAndTheNextOneMergesIt)
{
    ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("shortcuts.list");
    writeBytes(file, "/films/shared");
    FavoritesFile favourites(file);
    juce::StringArray list = favourites.load();
    auto other = std::make_unique<StoredFileLock>(file);
    ASSERT_EQ(other->acquire(0), StoredFileLock::Result::locked);
    list.add("/films/skipped");
    EXPECT_EQ(favourites.save(list), list);
    EXPECT_EQ(fileBytes(file), "/films/shared");

    // Meanwhile the other player added one.
    writeBytes(file, "/films/shared\n/films/other");
    other.reset();
    list.add("/films/next");
    EXPECT_EQ(favourites.save(list).joinIntoString("\n"),
              "/films/shared\n/films/other\n/films/skipped\n/films/next");
    EXPECT_EQ(fileBytes(file), "/films/shared\n/films/other\n/films/skipped\n/films/next");
}
