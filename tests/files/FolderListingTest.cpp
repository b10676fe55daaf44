#include "files/FolderListing.h"
#include "files/FileSorter.h"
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

// One read of a folder gives each entry's kind: a link counts as what it
// leads to, a dangling link and a name that is not UTF-8 are listed but
// marked as not reachable by their juce::File. The entries sort as the files
// would (folders first, then by extension group, then by name ignoring case)
// on the kinds as read.
TEST(FolderListing, ReadsEachEntrysKindOnceAndSortsOnIt)
{
    ScopedWorkingDirectory cwd;
    const juce::File root = cwd.folder();
    const std::string folder = root.getFullPathName().toStdString();
    for (const char* name : {"b.srt", "A.mkv", "_under.mkv", "c.txt", ".hidden.mkv"})
        ASSERT_TRUE(root.getChildFile(name).create());
    ASSERT_TRUE(root.getChildFile("Zed").createDirectory());
    ASSERT_EQ(symlink((folder + "/Zed").c_str(), (folder + "/alpha").c_str()), 0);
    ASSERT_EQ(symlink((folder + "/absent").c_str(), (folder + "/dangling.mkv").c_str()), 0);
    std::fclose(std::fopen((folder + "/\xc0 bout.mkv").c_str(), "w"));

    auto entries = readFolder(root, true);
    const FileSorter sorter({{"mkv"}, {"srt"}});
    sorter.sort(entries);
    struct Expected
    {
        std::string name;
        bool isFolder, reachable;
    };
    const std::vector<Expected> expected = {
        {"alpha", true, true},       {"Zed", true, true},
        {"A.mkv", false, true},      {"dangling.mkv", false, false},
        {"_under.mkv", false, true}, {"\xc3\x80 bout.mkv", false, false},
        {"b.srt", false, true},      {"c.txt", false, true}};
    ASSERT_EQ(entries.size(), expected.size());
    juce::Array<juce::File> files;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ(entries[i].file.getFileName().toStdString(), expected[i].name) << i;
        EXPECT_EQ(entries[i].isFolder, expected[i].isFolder) << expected[i].name;
        EXPECT_EQ(entries[i].reachable, expected[i].reachable) << expected[i].name;
        if (entries[i].reachable)
            files.add(entries[i].file);
    }
    // The same order as sorting the files, which asks the file system.
    juce::Array<juce::File> resorted = files;
    std::reverse(resorted.begin(), resorted.end());
    sorter.sort(resorted);
    EXPECT_EQ(resorted, files);
    EXPECT_EQ(readFolder(root, false).size(), entries.size() + 1);
    EXPECT_EQ(std::remove((folder + "/\xc0 bout.mkv").c_str()), 0);
}
