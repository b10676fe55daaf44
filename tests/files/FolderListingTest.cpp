#include "files/FolderListing.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using moravio::test::ScopedWorkingDirectory;

namespace
{
std::vector<std::string> namesOf(const juce::Array<juce::File>& files)
{
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back(file.getFileName().toRawUTF8());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// Names from an old Latin-1 disk: "\xC0" (a capital A grave) is the start of
// a name that JUCE's own listing reads as shorter than it is.
TEST(FolderListing, ListsNamesThatAreNotUtf8UnderTheirOwnBytes)
{
    ScopedWorkingDirectory cwd;
    const std::string folder = cwd.folder().getFullPathName().toStdString();
    const std::string oddFile = "\xc0 bout de souffle, version longue.avi";
    const std::string oddFolder = "\xc9t\xe9 \x80";
    std::fclose(std::fopen((folder + "/" + oddFile).c_str(), "w"));
    std::fclose(std::fopen((folder + "/plain.mkv").c_str(), "w"));
    std::fclose(std::fopen((folder + "/.hidden").c_str(), "w"));
    ASSERT_EQ(mkdir((folder + "/" + oddFolder).c_str(), 0755), 0);

    // Listed by their Latin-1 reading (JUCE's own listing overran the heap).
    const auto readable = [](const std::string& bytes)
    { return std::string(readableName(bytes.data(), bytes.size()).toRawUTF8()); };
    EXPECT_EQ(namesOf(listFolder(cwd.folder(), juce::File::findFiles, true)),
              (std::vector<std::string>{"plain.mkv", readable(oddFile)}));
    EXPECT_EQ(namesOf(listFolder(cwd.folder(), juce::File::findDirectories, true)),
              (std::vector<std::string>{readable(oddFolder)}));
    EXPECT_EQ(readable(oddFolder), "\xc3\x89t\xc3\xa9 \xc2\x80");
    EXPECT_EQ(readable("d\xc3\xa9j\xc3\xa0 vu"), "d\xc3\xa9j\xc3\xa0 vu");
    EXPECT_EQ(readable("\xc0\x80"), "\xc3\x80\xc2\x80"); // an overlong NUL
    EXPECT_EQ(listFolder(cwd.folder(), juce::File::findFilesAndDirectories, false).size(), 4);
    EXPECT_TRUE(
        listFolder(cwd.folder().getChildFile("absent"), juce::File::findFiles, true).isEmpty());
    // JUCE's own removal of the folder would list these names: they go first.
    EXPECT_EQ(std::remove((folder + "/" + oddFile).c_str()), 0);
    EXPECT_EQ(rmdir((folder + "/" + oddFolder).c_str()), 0);
}
