// Replacing a stored file, and the lock its writers share: a failing step
// leaves the file as it was, and a lock file that cannot be used is said
// once.
#include "files/SafeFileReplace.h"
#include "files/StoredFileLock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

using moravio::test::fileBytes;
using moravio::test::ScopedWorkingDirectory;

namespace
{
// Standard error while it lives.
class CapturedErrors
{
public:
    CapturedErrors() : m_old(std::cerr.rdbuf(m_text.rdbuf())) {}
    ~CapturedErrors() { std::cerr.rdbuf(m_old); }
    juce::StringArray lines() const
    {
        return juce::StringArray::fromLines(juce::String(m_text.str()).trim());
    }

private:
    std::ostringstream m_text;
    std::streambuf* m_old;
};

// What the folder holds besides the file and its lock file.
juce::StringArray othersBeside(const juce::File& file)
{
    return moravio::test::namesIn(
        file.getParentDirectory(),
        {file.getFileName(), StoredFileLock::lockFileFor(file).getFileName()});
}
} // namespace

// Each step that can fail: the old content stays, nothing is left beside
// it, and one line says what happened.
TEST(SafeFileReplace, AFailingStepLeavesTheFileAsItWas)
{
    ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("settings.xml");
    const std::string old = "<PROPERTIES/>";
    const std::string big(100000, 'x');
    struct rlimit noLimit;
    getrlimit(RLIMIT_FSIZE, &noLimit);
    const struct
    {
        const char* name;
        juce::File target;
        std::function<void()> before, after;
    } cases[] = {
        {"a folder in the file's place", cwd.folder().getChildFile("folder"),
         [&] { ASSERT_TRUE(cwd.folder().getChildFile("folder/inside").create()); }, [] {}},
        {"a folder that is gone", cwd.folder().getChildFile("gone/settings.xml"), [] {}, [] {}},
        {"a full disk", file,
         [&]
         {
             // Writes beyond a size limit fail.
             signal(SIGXFSZ, SIG_IGN);
             struct rlimit small = noLimit;
             small.rlim_cur = 50000;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&]
         {
             setrlimit(RLIMIT_FSIZE, &noLimit);
             signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(file.replaceWithData(old.data(), old.size()));
        const std::string before = fileBytes(c.target);
        c.before();
        CapturedErrors errors;
        const bool replaced = SafeFileReplace::replaceWithData(c.target, big.data(), big.size());
        c.after();
        EXPECT_FALSE(replaced);
        EXPECT_EQ(fileBytes(c.target), before);
        EXPECT_EQ(fileBytes(file), old);
        EXPECT_EQ(errors.lines().size(), 1) << errors.lines().joinIntoString("\n");
        EXPECT_EQ(othersBeside(file), juce::StringArray("folder")) << c.name;
    }
}

// A file the user made private stays private once replaced.
TEST(SafeFileReplace, TheReplacedFileKeepsItsPermissions)
{
    ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("settings.xml");
    ASSERT_TRUE(file.replaceWithText("old"));
    ASSERT_EQ(chmod(file.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE(SafeFileReplace::replaceWithText(file, "new"));
    struct stat info;
    ASSERT_EQ(stat(file.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(fileBytes(file), "new");
}

// A file that holds secrets is its owner's alone from the moment its
// temporary file exists, whatever the old file allowed; any other keeps
// the old bits. (old mode 0: no file before.)
TEST(SafeFileReplace, AnOwnerOnlyFileIsNeverReadableByOthers)
{
    using Access = SafeFileReplace::Access;
    struct Case
    {
        mode_t before;
        Access access;
        mode_t after;
    };
    const mode_t mask = ::umask(022);
    for (const Case& c : {Case{0, Access::OwnerOnly, 0600}, Case{0644, Access::OwnerOnly, 0600},
                          Case{0666, Access::OwnerOnly, 0600}, Case{0400, Access::OwnerOnly, 0400},
                          Case{0640, Access::AsBefore, 0640}, Case{0, Access::AsBefore, 0644}})
    {
        SCOPED_TRACE(testing::Message() << std::oct << c.before << " -> " << c.after);
        ScopedWorkingDirectory cwd;
        const juce::File file = cwd.folder().getChildFile("settings.xml");
        if (c.before != 0)
        {
            ASSERT_TRUE(file.replaceWithText("old"));
            ASSERT_EQ(chmod(file.getFullPathName().toRawUTF8(), c.before), 0);
        }
        SafeFileReplace replace(file, c.access);
        ASSERT_NE(replace.stream(), nullptr);
        replace.stream()->writeText("secret", false, false, nullptr);
        const juce::Array<juce::File> temporary =
            cwd.folder().findChildFiles(juce::File::findFiles, false, ".settings.xml.*");
        ASSERT_EQ(temporary.size(), 1);
        struct stat info;
        ASSERT_EQ(stat(temporary[0].getFullPathName().toRawUTF8(), &info), 0);
        if (c.access == Access::OwnerOnly)
        {
            EXPECT_EQ(info.st_mode & 077, 0u) << "the temporary file is readable by others";
        }
        ASSERT_TRUE(replace.commit());
        ASSERT_EQ(stat(file.getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.after);
    }
    ::umask(mask);
}

// Two holders of one stored file's lock, in one process as in two: the
// second waits for the first, or gives up after its time-out.
TEST(StoredFileLock, OneHolderAtATime)
{
    ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("shortcuts.list");
    auto first = std::make_unique<StoredFileLock>(file);
    ASSERT_EQ(first->acquire(0), StoredFileLock::Result::locked);
    StoredFileLock second(file);
    {
        CapturedErrors errors;
        EXPECT_EQ(second.acquire(100), StoredFileLock::Result::timedOut);
        EXPECT_EQ(errors.lines().size(), 1);
    }
    first.reset();
    EXPECT_EQ(second.acquire(100), StoredFileLock::Result::locked);
    EXPECT_EQ(StoredFileLock::lockFileFor(file).getFileName(), ".shortcuts.list.lock");
}

// A lock file that cannot be opened (here a symbolic link, which is never
// followed; another user's private file is the same to open): no lock, and
// one line however often it is tried.
TEST(StoredFileLock, ALockFileThatCannotBeOpenedIsReportedOnce)
{
    ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("mediaTimes.xml");
    const juce::File elsewhere = cwd.folder().getChildFile("elsewhere");
    ASSERT_TRUE(elsewhere.replaceWithText(""));
    ASSERT_TRUE(elsewhere.createSymbolicLink(StoredFileLock::lockFileFor(file), false));
    CapturedErrors errors;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(StoredFileLock(file).acquire(100), StoredFileLock::Result::unavailable);
    ASSERT_EQ(errors.lines().size(), 1);
    EXPECT_TRUE(errors.lines()[0].contains(StoredFileLock::lockFileFor(file).getFullPathName()))
        << errors.lines()[0];
}
