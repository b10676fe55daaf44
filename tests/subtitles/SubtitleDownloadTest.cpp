#include "subtitles/SubtitleDownload.h"
#include "SubtitleTestSupport.h"
#include "subtitles/ZipEntrySorter.h"
#include "menus/PlayerMenus.h"

#include <sys/stat.h>

using moravio::test::makeZip;
using moravio::test::pumpUntil;
using moravio::test::repeated;
using moravio::test::replyOf;
using moravio::test::srtText;

namespace
{
juce::MemoryBlock bytesOf(const juce::String& text)
{
    return juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// The files below the folder, as paths relative to it, sorted.
juce::StringArray filesBelow(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles(juce::File::findFiles, true, "*"))
        names.add(f.getRelativePathFrom(folder));
    names.sort(false);
    return names;
}

class Unpacking : public ::testing::Test
{
protected:
    juce::TemporaryFile scratch{juce::String(), juce::TemporaryFile::useHiddenFile};
    juce::File root = scratch.getFile();
    juce::File folder = root.getChildFile("downloads");
    void SetUp() override { ASSERT_TRUE(folder.createDirectory()); }
    void TearDown() override { root.deleteRecursively(); }
};
} // namespace

TEST_F(Unpacking, ArchivesGiveTheirBestSubtitleOrEveryEntry)
{
    struct Case
    {
        std::vector<std::pair<juce::String, juce::String>> entries;
        juce::StringArray extracted;
        const char* loaded; // "" for nothing
    };
    const Case cases[] = {
        {{{"movie.nfo", repeated('n', 200)},
          {"movie.srt", repeated('s', 40000)},
          {"movie.eng.srt", repeated('e', 38000)}},
         {"movie.eng.srt"},
         "movie.eng.srt"},
        {{{"movie.jpg", "j"}, {"readme.txt", repeated('t', 500)}}, {"readme.txt"}, "readme.txt"},
        {{{"a.nfo", "a"}, {"b.jpg", "b"}}, {"a.nfo", "b.jpg"}, ""},
        {{{"notes.doc", "d"}}, {"notes.doc"}, "notes.doc"},
        {{{"big.txt", "t"}, {"MOVIE.SRT", repeated('s', 900)}}, {"MOVIE.SRT"}, "MOVIE.SRT"},
        {{{"info.nfo", "i"}, {"sub/inner.ssa", "s"}}, {"sub/inner.ssa"}, "sub/inner.ssa"},
    };
    for (const auto& c : cases)
    {
        folder.deleteRecursively();
        folder.createDirectory();
        const juce::File loaded = storeSubtitle(makeZip(c.entries), "ignored.zip", folder);
        EXPECT_EQ(filesBelow(folder), c.extracted) << c.entries.front().first;
        EXPECT_EQ(loaded, *c.loaded ? folder.getChildFile(c.loaded) : juce::File())
            << c.entries.front().first;
    }

    // An existing file of the entry's name is kept, and that file is loaded.
    folder.getChildFile("movie.srt").replaceWithText("old");
    EXPECT_EQ(storeSubtitle(makeZip({{"movie.srt", "new"}}), "x.zip", folder),
              folder.getChildFile("movie.srt"));
    EXPECT_EQ(folder.getChildFile("movie.srt").loadFileAsString(), "old");
}

TEST_F(Unpacking, RankingPutsSubtitlesThenTextThenTheRestSmallestFirst)
{
    const ZipEntrySorter sorter({{"srt", "sub"}, {"txt"}});
    juce::ZipFile::ZipEntry a, b;
    auto compare = [&](const char* first, int64_t firstSize, const char* second, int64_t secondSize)
    {
        a.filename = first;
        a.uncompressedSize = firstSize;
        b.filename = second;
        b.uncompressedSize = secondSize;
        return sorter.compareElements(&a, &b);
    };
    EXPECT_LT(compare("x.SRT", 900, "y.txt", 1), 0);
    EXPECT_GT(compare("y.txt", 1, "x.sub", 900), 0);
    EXPECT_LT(compare("y.txt", 1, "z.nfo", 1), 0);
    EXPECT_LT(compare("noextension", 1, "z.nfo", 9), 0); // both rank last: size decides
    EXPECT_LT(compare("a.srt", 10, "b.srt", 11), 0);
    EXPECT_EQ(compare("a.srt", 10, "b.srt", 10), 0);
    // The extension is taken from the whole stored path.
    EXPECT_EQ(compare("dir.srt/readme", 1, "z.nfo", 1), 0);
    // Sizes far apart do not wrap around.
    EXPECT_LT(compare("a.srt", 0, "b.srt", int64_t(1) << 40), 0);
    EXPECT_GT(compare("a.srt", int64_t(1) << 40, "b.srt", 0), 0);
}

TEST_F(Unpacking, EntriesThatLeaveTheFolderAreNeverExtracted)
{
    const juce::File outside = root.getChildFile("outside");
    const std::vector<std::pair<juce::String, juce::String>> entries = {
        {"../escaped.nfo", "1"},
        {"sub/../../escaped2.nfo", "2"},
        {outside.getChildFile("absolute.nfo").getFullPathName(), "3"},
        {"C:\\drive.nfo", "4"},
        {"..\\backslash.nfo", "5"},
        {"kept.nfo", "6"},
    };
    const juce::MemoryBlock zipBytes = makeZip(entries);

    // JUCE alone already refuses a parent step.
    {
        juce::MemoryInputStream in(zipBytes, false);
        juce::ZipFile zip(in);
        ASSERT_EQ(zip.getNumEntries(), (int)entries.size());
        EXPECT_EQ(zip.getEntry(0)->filename, "../escaped.nfo");
        EXPECT_TRUE(zip.uncompressEntry(0, folder, false).failed());
        EXPECT_FALSE(root.getChildFile("escaped.nfo").exists());
        for (int i = 0; i < zip.getNumEntries(); ++i)
            EXPECT_EQ(isSafeArchiveEntry(*zip.getEntry(i)), i == 5) << zip.getEntry(i)->filename;
    }

    // Only the one entry inside is extracted, and so it is loaded.
    EXPECT_EQ(storeSubtitle(zipBytes, "x.zip", folder), folder.getChildFile("kept.nfo"));
    EXPECT_EQ(filesBelow(root), juce::StringArray("downloads/kept.nfo"));
    EXPECT_FALSE(outside.exists());
}

// Names whose bytes are not UTF-8 (an old archiver's code page, or a damaged
// archive): the entry ranks last and is skipped, and nothing reads past the
// name (the sanitizer build sees any such read).
TEST_F(Unpacking, EntriesNotNamedInUtf8AreSkippedAndNothingReadsPastThem)
{
    struct Case
    {
        std::vector<std::pair<juce::String, juce::String>> entries; // '#' becomes byte 0xF0
        juce::StringArray extracted;
    };
    const Case cases[] = {
        {{{"film.sr#", "s"}}, {}},
        {{{"fil#m.srt", "s"}, {"film.eng.srt", "e"}}, {"film.eng.srt"}},
        {{{"#", "x"}, {"readme.nfo", "n"}}, {"readme.nfo"}},
    };
    for (const auto& c : cases)
    {
        folder.deleteRecursively();
        folder.createDirectory();
        juce::MemoryBlock bytes = makeZip(c.entries);
        for (size_t i = 0; i < bytes.getSize(); ++i)
            if (bytes[i] == '#')
                bytes[i] = (char)0xF0;
        {
            juce::MemoryInputStream in(bytes, false);
            juce::ZipFile zip(in);
            ASSERT_EQ(zip.getNumEntries(), (int)c.entries.size());
            const ZipEntrySorter sorter({{"srt"}});
            EXPECT_FALSE(ZipEntrySorter::hasReadableName(*zip.getEntry(0)));
            EXPECT_EQ(sorter.rank(*zip.getEntry(0)), 1);
            EXPECT_FALSE(isSafeArchiveEntry(*zip.getEntry(0)));
        }
        const juce::File loaded = storeSubtitle(bytes, "x.zip", folder);
        EXPECT_EQ(filesBelow(folder), c.extracted) << c.entries.front().first;
        EXPECT_EQ(loaded, c.extracted.size() == 1 ? folder.getChildFile(c.extracted[0])
                                                  : juce::File());
    }
}

TEST_F(Unpacking, DownloadNamesKeepOnlyASafeFinalName)
{
    const juce::MemoryBlock srt = bytesOf(srtText("x"));
    const juce::MemoryBlock zip = makeZip({{"a.srt", "x"}});
    struct Case
    {
        const char* address;
        const char* header; // Content-Disposition, nullptr for none
        const juce::MemoryBlock* body;
        const char* name;
    };
    const Case cases[] = {
        {"http://h/dl/Movie.srt", nullptr, &srt, "Movie.srt"},
        {"http://h/get.php?id=3/x.srt", nullptr, &srt, "get.php"},
        {"http://h/dl/", nullptr, &srt, "subtitle.srt"},
        {"http://h/dl/", nullptr, &zip, "subtitle.zip"},
        {"http://h/x", "attachment; filename=Movie.eng.srt", &srt, "Movie.eng.srt"},
        {"http://h/x", "attachment; filename=\"Movie.eng.srt\"", &srt, "Movie.eng.srt"},
        {"http://h/x", "attachment; filename=\" ../../x.srt \"", &srt, "x.srt"},
        {"http://h/x", "attachment; filename=/etc/passwd", &srt, "passwd"},
        {"http://h/x", "attachment; filename=", &srt, "subtitle.srt"},
        {"http://h/x", "attachment; filename=\"..\"", &srt, "subtitle.srt"},
        {"http://h/x", "attachment; filename=\".hidden.srt\"", &srt, "hidden.srt"},
        {"http://h/x", "attachment; filename=\"a<b>:c?|*.srt\"", &srt, "abc.srt"},
        {"http://h/x", "attachment; filename=\"..\\\\..\\\\win.srt\"", &srt, "win.srt"},
        {"http://h/x", "inline; filename=other.srt", &srt, "x"},
    };
    for (const auto& c : cases)
    {
        juce::StringPairArray headers(true);
        if (c.header != nullptr)
            headers.set("content-disposition", c.header);
        EXPECT_EQ(downloadFileName(c.address, headers, *c.body), juce::String(c.name))
            << c.address << " " << (c.header ? c.header : "");
    }
    EXPECT_EQ(safeFileName(juce::String::fromUTF8("tab\tand\x01"
                                                  "bell.srt"),
                           srt),
              "tabandbell.srt");
}

TEST_F(Unpacking, PlainFilesReplaceAndNeverWriteThroughALink)
{
    const juce::File target = folder.getChildFile("a.srt");
    target.replaceWithText(repeated('o', 5000));
    EXPECT_EQ(storeSubtitle(bytesOf("new"), "a.srt", folder), target);
    EXPECT_EQ(target.loadFileAsString(), "new");

    const juce::File elsewhere = root.getChildFile("elsewhere.txt");
    elsewhere.replaceWithText("keep");
    ASSERT_TRUE(elsewhere.createSymbolicLink(folder.getChildFile("link.srt"), true));
    EXPECT_EQ(storeSubtitle(bytesOf("new"), "link.srt", folder), juce::File());
    EXPECT_EQ(elsewhere.loadFileAsString(), "keep");

    EXPECT_EQ(storeSubtitle({}, "empty.srt", folder), juce::File());
}

TEST_F(Unpacking, DownloadFolderFallsBackToAWritableOne)
{
    const juce::File media = root.getChildFile("media/film.mkv");
    media.getParentDirectory().createDirectory();
    const juce::File cwd = juce::File::getCurrentWorkingDirectory();
    EXPECT_EQ(downloadFolder(folder.getFullPathName(), media), folder);
    EXPECT_EQ(downloadFolder("", media), media.getParentDirectory());
    EXPECT_EQ(downloadFolder(root.getChildFile("gone").getFullPathName(), media),
              media.getParentDirectory());
    EXPECT_EQ(downloadFolder("relative/path", media), media.getParentDirectory());
    EXPECT_EQ(downloadFolder("", juce::File()), cwd);
    if (geteuid() != 0) // root writes anywhere
    {
        chmod(folder.getFullPathName().toRawUTF8(), 0500);
        chmod(media.getParentDirectory().getFullPathName().toRawUTF8(), 0500);
        EXPECT_EQ(downloadFolder(folder.getFullPathName(), media), cwd);
        chmod(folder.getFullPathName().toRawUTF8(), 0700);
        chmod(media.getParentDirectory().getFullPathName().toRawUTF8(), 0700);
    }
}

namespace
{
class Download : public moravio::test::SubtitleFixture
{
protected:
    // A copy of a clip in its own folder of the working folder, playing.
    juce::File playCopy()
    {
        const juce::File media = cwd.folder().getChildFile("media/tone.mkv");
        media.getParentDirectory().createDirectory();
        juce::File(moravio::test::clipPath("tone.mkv")).copyFileTo(media);
        window->appendAndPlay(media.getFullPathName().toStdString());
        EXPECT_TRUE(pumpUntil([&] { return window->getVlc()->isPlaying(); }, 10000));
        return media;
    }
    void download(const juce::String& path)
    {
        MenuItem item;
        menus->subtitleSeeker().onMenuDowloadOpenSubtitle(item, server.base() + path);
        moravio::test::pumpFor(20);
    }
};
} // namespace

TEST_F(Download, StoresUnderTheCleanedNameAndLoadsIt)
{
    openWithServices();
    const juce::File media = playCopy();
    const juce::File last = cwd.folder().getChildFile("last");
    last.createDirectory();
    window->getSettings().setValue("SETTINGS_LAST_OPEN_PATH", last.getFullPathName());
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    const int before = subtitleTracks();

    server.serve("/dl/file",
                 replyOf(bytesOf(srtText("Hello")),
                         {"Content-Disposition: attachment; filename=\"../../x.srt\""}));
    download("/dl/file");
    EXPECT_EQ(filesBelow(last), juce::StringArray("x.srt"));
    EXPECT_FALSE(cwd.folder().getParentDirectory().getChildFile("x.srt").exists());
    EXPECT_TRUE(waitForTracksAbove(before));
    EXPECT_FALSE(window->isMenuVisible());

    // No usable last folder: the media's folder; a zip is unpacked there.
    window->getSettings().setValue("SETTINGS_LAST_OPEN_PATH", "");
    server.serve("/dl/pack.zip",
                 replyOf(makeZip({{"readme.nfo", "n"}, {"film.eng.srt", srtText("Zip")}})));
    const int afterFirst = subtitleTracks();
    download("/dl/pack.zip");
    EXPECT_TRUE(media.getSiblingFile("film.eng.srt").existsAsFile());
    EXPECT_FALSE(media.getSiblingFile("readme.nfo").exists());
    EXPECT_TRUE(waitForTracksAbove(afterFirst));
}

TEST_F(Download, FailuresAndLongBodiesStoreNothing)
{
    openWithServices();
    playCopy();
    const juce::File last = cwd.folder().getChildFile("last");
    last.createDirectory();
    window->getSettings().setValue("SETTINGS_LAST_OPEN_PATH", last.getFullPathName());
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);

    server.serve("/empty.srt", juce::String());
    download("/empty.srt");   // nothing read
    download("/missing.srt"); // 404 with an empty body
    MenuItem item;
    menus->subtitleSeeker().onMenuDowloadOpenSubtitle(item,
                                      moravio::test::LocalHttpServer::refusedBase() + "/a.srt");
    menus->subtitleSeeker().onMenuDowloadOpenSubtitle(item, "file:///etc/passwd");
    moravio::test::pumpFor(20);
    EXPECT_TRUE(filesBelow(last).isEmpty());
    EXPECT_TRUE(window->isMenuVisible());

    // A reply over 1 MiB is refused whole, never stored cut.
    juce::Random random(7);
    juce::String big;
    for (int i = 0; i < 1200 * 1024 / 16; ++i)
        big << juce::String::toHexString(random.nextInt64()).paddedLeft('0', 16);
    server.serve("/big.zip", replyOf(makeZip({{"big.srt", big}})));
    download("/big.zip");
    EXPECT_TRUE(filesBelow(last).isEmpty()) << filesBelow(last).joinIntoString(" ");
}
