/*
 * Checks how downloaded subtitle bytes become a file on disk, from choosing an archive entry to
 * naming and placing the result. The first fixture calls the storing functions directly on
 * archives and texts built in memory, then compares the returned file and reason with what lies in
 * a scratch folder. The second runs the player window against a local server, so a download also
 * passes through the menu, the video's folder and the loading of the subtitle track. In both,
 * files that must survive are written first and read back afterwards.
 */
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
// The byte count leaves out the terminating zero, so the block holds the text alone, as a reply
// body would.
juce::MemoryBlock bytesOf(const juce::String& text)
{
    return juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// The files below the folder, as paths relative to it, sorted.
juce::StringArray filesBelow(const juce::File& folder)
{
    // Only files are listed, at every depth, so an empty folder does not show. Disk order is not
    // fixed, hence the sort; it is case-sensitive, and expected lists must be in that same order.
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles(juce::File::findFiles, true, "*"))
        names.add(f.getRelativePathFrom(folder));
    names.sort(false);
    return names;
}

// Gives each test a scratch root with the downloads folder one level below it. A file that escapes
// by one "../" therefore still lands inside root, where a test can see it. The members depend on
// each other in declaration order: scratch names the path, root copies it and folder extends it.
class Unpacking : public ::testing::Test
{
protected:
    juce::TemporaryFile scratch{juce::String(), juce::TemporaryFile::useHiddenFile};
    juce::File root = scratch.getFile();
    juce::File folder = root.getChildFile("downloads");
    void SetUp() override { ASSERT_TRUE(folder.createDirectory()); }
    // The root has become a directory with contents, which the plain delete of a TemporaryFile
    // does not remove, so it is cleared recursively here.
    void TearDown() override { root.deleteRecursively(); }
};
} // namespace

// Stores each archive beside a file named Film.mkv and compares the folder, the returned file, the
// failure text and the content. An archive without a usable entry must add nothing and give a
// reason.
TEST_F(Unpacking, ArchivesGiveTheirBestSubtitleUnderTheVideosNameOrNothing)
{
    struct Case
    {
        std::vector<std::pair<juce::String, juce::String>> entries;
        const char* stored;   // "" for nothing
        juce::String content; // of the stored file
    };
    // In the first case movie.nfo is the smallest entry but not a subtitle type. Of the two srt
    // entries, 38000 characters beat 40000, so Film.en.srt must hold the e's. A txt entry counts
    // only where no better type is present, as big.txt against MOVIE.SRT shows.
    const Case cases[] = {
        {{{"movie.nfo", repeated('n', 200)},
          {"movie.srt", repeated('s', 40000)},
          {"movie.eng.srt", repeated('e', 38000)}},
         "Film.en.srt",
         repeated('e', 38000)},
        {{{"movie.jpg", "j"}, {"readme.txt", "t"}}, "Film.en.txt", "t"},
        {{{"a.nfo", "a"}, {"b.jpg", "b"}}, "", ""},
        {{{"notes.doc", "d"}}, "", ""},
        {{{"big.txt", "t"}, {"MOVIE.SRT", "s"}}, "Film.en.srt", "s"},
        {{{"info.nfo", "i"}, {"sub/inner.ssa", "s"}}, "Film.en.ssa", "s"},
        // An entry named like the video is no subtitle: the video is kept.
        {{{"Film.mkv", "not a film"}}, "", ""},
        // Entries that would leave the folder are passed over.
        {{{"../escaped.srt", "1"}, {"C:\\drive.srt", "2"}, {"kept.srt", "3"}}, "Film.en.srt", "3"},
    };
    const SubtitlePlace place{folder, "Film", "en"};
    for (const auto& c : cases)
    {
        // Each case needs an empty folder: a Film.en.srt left by the case before would push the
        // next one to a numbered name.
        root.deleteRecursively();
        folder.createDirectory();
        folder.getChildFile("Film.mkv").replaceWithText("the film");
        const StoredSubtitle stored = storeSubtitle(makeZip(c.entries), "ignored.zip", place);
        const juce::String name = c.entries.front().first;
        juce::StringArray expected("Film.mkv");
        if (*c.stored)
            expected.add(c.stored);
        // Film.mkv was put in first, but Film.en.srt sorts before it, so the list must be sorted
        // the way filesBelow sorts.
        expected.sort(false);
        EXPECT_EQ(filesBelow(root.getChildFile("downloads")), expected) << name;
        // Counting from root as well catches a file written outside downloads, such as escaped.srt
        // one level up.
        EXPECT_EQ(filesBelow(root).size(), expected.size()) << name;
        EXPECT_EQ(stored.file, *c.stored ? folder.getChildFile(c.stored) : juce::File()) << name;
        EXPECT_EQ(stored.failure.isEmpty(), *c.stored != 0) << name;
        if (*c.stored)
        {
            EXPECT_EQ(stored.file.loadFileAsString(), c.content) << name;
        }
        EXPECT_EQ(folder.getChildFile("Film.mkv").loadFileAsString(), "the film") << name;
    }
}

// Bombs and floods: refused before anything is written, each with its reason.
TEST_F(Unpacking, OversizedAndCrowdedArchivesAreRefused)
{
    std::vector<std::pair<juce::String, juce::String>> crowd;
    // The bound is inclusive, so the archive holds maxArchiveEntries + 1 entries, one more than
    // allowed, and each of them would otherwise be a fine subtitle.
    for (int i = 0; i <= maxArchiveEntries; ++i)
        crowd.push_back({"part" + juce::String(i) + ".srt", "x"});
    std::vector<std::pair<juce::String, juce::String>> overlapping;
    // Forty entries of 100,000 characters make 4,000,000 bytes unpacked, but none has a subtitle
    // extension, so the expected reason is the type and not the size.
    for (int i = 0; i < 40; ++i)
        overlapping.push_back({"d" + juce::String(i) + ".dat", repeated('0', 100000)});
    const std::pair<std::vector<std::pair<juce::String, juce::String>>, const char*> cases[] = {
        {{{"bomb.srt", repeated('0', (int)maxSubtitleBytes + 1)}}, "The subtitle is too large"},
        {crowd, "The archive holds too many files"},
        {overlapping, "Not a subtitle"},
    };
    for (const auto& c : cases)
    {
        const juce::MemoryBlock zip = makeZip(c.first, 9);
        // The archive itself stays small, so a refusal has to come from the number of entries or
        // from what they unpack to, not from the size of the download.
        EXPECT_LT(zip.getSize(), 100000u);
        const StoredSubtitle stored = storeSubtitle(zip, "x.zip", {folder, "Film", "en"});
        EXPECT_EQ(stored.file, juce::File());
        EXPECT_EQ(stored.failure, c.second);
        EXPECT_TRUE(filesBelow(root).isEmpty()) << c.second;
    }
}

// The order is by group first and by size within a group. A negative result means that the first
// entry goes first.
TEST_F(Unpacking, RankingPutsSubtitlesThenTextThenTheRestSmallestFirst)
{
    // The groups rank in the order given: srt and sub share the first, txt is the second, and
    // every other name falls behind both.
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
    // The group outweighs the size, 900 bytes against 1, and the case of the extension does not
    // matter.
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
    // The low 32 bits of 1 << 40 are all zero, so a difference cut down to a 32-bit int would be 0
    // and the two entries would pass for equal.
    EXPECT_GT(compare("a.srt", int64_t(1) << 40, "b.srt", 0), 0);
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
    // In film.sr# the replaced byte is the last of the name. 0xF0 opens a four-byte UTF-8
    // character, so a decoder trusting it would want three more bytes beyond the name's end. The
    // other two cases check that a readable entry behind the bad one is still found.
    const Case cases[] = {
        {{{"film.sr#", "s"}}, {}},
        {{{"fil#m.srt", "s"}, {"film.eng.srt", "e"}}, {"Film.srt"}},
        {{{"#", "x"}, {"readme.txt", "n"}}, {"Film.txt"}},
    };
    for (const auto& c : cases)
    {
        folder.deleteRecursively();
        folder.createDirectory();
        juce::MemoryBlock bytes = makeZip(c.entries);
        // The names are patched in the finished archive. One byte replaces one byte, so the
        // recorded lengths and offsets stay right, and the checksums in a zip cover the contents,
        // not the names.
        for (size_t i = 0; i < bytes.getSize(); ++i)
            if (bytes[i] == '#')
                bytes[i] = (char)0xF0;
        {
            // The stream reads from bytes without copying them, and the archive reads through the
            // stream. The inner scope ends both before bytes is used again below.
            juce::MemoryInputStream in(bytes, false);
            juce::ZipFile zip(in);
            // This must stop the test on failure, since the lines below dereference entry 0, which
            // is null in an archive that could not be read.
            ASSERT_EQ(zip.getNumEntries(), (int)c.entries.size());
            const ZipEntrySorter sorter({{"srt"}});
            EXPECT_FALSE(ZipEntrySorter::hasReadableName(*zip.getEntry(0)));
            // With a single group its members rank 0 and everything else ranks 1, so 1 is the last
            // place here.
            EXPECT_EQ(sorter.rank(*zip.getEntry(0)), 1);
            EXPECT_FALSE(isSafeArchiveEntry(*zip.getEntry(0)));
        }
        // With an empty language the name has no language part: Film.srt, not Film.en.srt.
        const juce::File loaded = storeSubtitle(bytes, "x.zip", {folder, "Film", ""}).file;
        EXPECT_EQ(filesBelow(folder), c.extracted) << c.entries.front().first;
        EXPECT_EQ(loaded, c.extracted.size() == 1 ? folder.getChildFile(c.extracted[0])
                                                  : juce::File());
    }
}

// The name comes from the attachment header if there is one, otherwise from the address, and if
// neither leaves anything usable it is "subtitle" with an extension chosen by the body.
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
    // For get.php?id=3/x.srt the query has to go before the last slash is looked for, or the
    // result would be x.srt. In a header both kinds of slash separate folders, outer blanks and
    // leading dots go, and characters such as < and : are dropped. A header that is not an
    // attachment is ignored.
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
        // The array is told to ignore case in its keys, so the lower-case key set below is found
        // however the lookup spells it.
        juce::StringPairArray headers(true);
        if (c.header != nullptr)
            headers.set("content-disposition", c.header);
        EXPECT_EQ(downloadFileName(c.address, headers, *c.body), juce::String(c.name))
            << c.address << " " << (c.header ? c.header : "");
    }
    // The literal is split after \x01 because a hex escape takes all hex digits that follow, and
    // would swallow the "be" of bell. Both control characters must vanish from the name without a
    // replacement.
    EXPECT_EQ(safeFileName(juce::String::fromUTF8("tab\tand\x01"
                                                  "bell.srt"),
                           srt),
              "tabandbell.srt");
}

TEST_F(Unpacking, PlainFilesNeverReplaceAndMustBeSubtitles)
{
    const SubtitlePlace place{folder, "Film", "en"};
    const juce::File first = folder.getChildFile("Film.en.srt");
    first.replaceWithText("old");
    // Film.en.srt is taken, so the number goes between language and extension, starting at 2.
    const StoredSubtitle second = storeSubtitle(bytesOf(srtText("new")), "a.srt", place);
    EXPECT_EQ(second.file, folder.getChildFile("Film.en.2.srt"));
    EXPECT_EQ(first.loadFileAsString(), "old");
    EXPECT_EQ(second.file.loadFileAsString(), srtText("new"));

    // A link in the way is passed over, never written through.
    const juce::File elsewhere = root.getChildFile("elsewhere.txt");
    elsewhere.replaceWithText("keep");
    // The link occupies number 3, so the next free name is 4. Writing through the link would have
    // changed elsewhere.txt, which is read back below.
    ASSERT_TRUE(elsewhere.createSymbolicLink(folder.getChildFile("Film.en.3.srt"), true));
    EXPECT_EQ(storeSubtitle(bytesOf(srtText("3")), "a.srt", place).file,
              folder.getChildFile("Film.en.4.srt"));
    EXPECT_EQ(elsewhere.loadFileAsString(), "keep");

    // Names and bodies that are no subtitle: nothing is written.
    folder.getChildFile("Film.mkv").replaceWithText("the film");
    // Film.mkv carries a valid SRT body, so its extension alone must refuse it. 12345 has no
    // extension, which leaves the decision to the body.
    const std::pair<const char*, juce::String> refused[] = {
        {"Film.mkv", srtText("x")},
        {"run.sh", "#!/bin/sh"},
        {"12345", "<html><body>Captcha</body></html>"},
        {"12345", ""},
    };
    const juce::StringArray before = filesBelow(folder);
    for (const auto& r : refused)
        EXPECT_EQ(storeSubtitle(bytesOf(r.second), r.first, place).failure, "Not a subtitle")
            << r.first;
    // Bytes that are not UTF-8, cut inside a character: read within the body
    // (the sanitizer build sees any read past it).
    EXPECT_EQ(storeSubtitle(juce::MemoryBlock("\xfb..", 3), "12345", place).failure,
              "Not a subtitle");
    EXPECT_EQ(filesBelow(folder), before);
    EXPECT_EQ(folder.getChildFile("Film.mkv").loadFileAsString(), "the film");
    // A bare name with an SRT body is an SRT file.
    EXPECT_EQ(storeSubtitle(bytesOf(srtText("n")), "12345", {folder, "Other", ""}).file,
              folder.getChildFile("Other.srt"));
}

TEST_F(Unpacking, ThePlaceIsBesideTheVideoUnderItsNameAndLanguage)
{
    const juce::File media = root.getChildFile("media/The Film (2019).mkv");
    media.getParentDirectory().createDirectory();
    // With a video known, its folder and name win, and neither the given folder nor x.zip shows in
    // the result. Only the last extension is cut off, so the year stays in the name.
    const SubtitlePlace beside = subtitlePlace(media, folder.getFullPathName(), "English", "x.zip");
    EXPECT_EQ(beside.folder, media.getParentDirectory());
    EXPECT_EQ(beside.baseName, "The Film (2019)");
    EXPECT_EQ(beside.language, "en");
    // Without a video the given folder is used, and the download's own name without its extension
    // becomes the base.
    const SubtitlePlace noMedia = subtitlePlace({}, folder.getFullPathName(), "fr", "Show.srt");
    EXPECT_EQ(noMedia.folder, folder);
    EXPECT_EQ(noMedia.baseName, "Show");
    // A known language name becomes its short code and an unknown one is just lower-cased. "../.."
    // leaves nothing, so a tag cannot add a path to the file name.
    for (const auto& tag : {std::pair<const char*, const char*>{"French", "fr"},
                            {"pt-BR", "pt-br"},
                            {"Klingon", "klingon"},
                            {"../..", ""},
                            {"", ""}})
        EXPECT_EQ(languageTag(tag.first), juce::String(tag.second)) << tag.first;
}

// The candidates are tried in order: the configured folder, the video's folder, then the working
// folder. One that is empty, relative, absent or not writable is passed over.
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
        // Mode 0500 lets the owner list and enter a folder but not create files in it. With both
        // candidates closed this way, only the working folder is left.
        chmod(folder.getFullPathName().toRawUTF8(), 0500);
        chmod(media.getParentDirectory().getFullPathName().toRawUTF8(), 0500);
        EXPECT_EQ(downloadFolder(folder.getFullPathName(), media), cwd);
        chmod(folder.getFullPathName().toRawUTF8(), 0700);
        chmod(media.getParentDirectory().getFullPathName().toRawUTF8(), 0700);
    }
}

namespace
{
// Plays a copy of a clip, so that subtitles stored beside the video land in the test's own working
// folder and not among the shared clips.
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
        // Playback starts while the loop turns, so it is waited for. ASSERT_TRUE cannot be used in
        // a function that returns a value.
        EXPECT_TRUE(pumpUntil([&] { return window->getVlc()->isPlaying(); }, 10000));
        return media;
    }
    void download(const juce::String& path)
    {
        MenuItem item;
        menus->subtitleSeeker().onMenuDowloadOpenSubtitle(item, server.base() + path);
        // A failed assertion leaves only this helper; the calling test goes on with its own
        // checks.
        ASSERT_TRUE(settle());
        moravio::test::pumpFor(20);
    }
};
} // namespace

TEST_F(Download, StoresBesideTheVideoAndLoadsIt)
{
    openWithServices();
    const juce::File media = playCopy();
    const juce::File last = cwd.folder().getChildFile("last");
    last.createDirectory();
    // The last-used folder exists and differs from the video's, so the test shows which of the two
    // is chosen.
    window->getSettings().setValue("SETTINGS_LAST_OPEN_PATH", last.getFullPathName());
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    const int before = subtitleTracks();

    server.serve("/dl/file",
                 replyOf(bytesOf(srtText("Hello")),
                         {"Content-Disposition: attachment; filename=\"../../x.srt\""}));
    download("/dl/file");
    EXPECT_EQ(filesBelow(media.getParentDirectory()), juce::StringArray("tone.mkv", "tone.srt"));
    EXPECT_TRUE(filesBelow(last).isEmpty());
    // From the media folder, ../../x.srt would end up in the parent of the working folder. The
    // header's name must not lead there.
    EXPECT_FALSE(cwd.folder().getParentDirectory().getChildFile("x.srt").exists());
    EXPECT_TRUE(waitForTracksAbove(before));
    EXPECT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 3000));

    // A zip is unpacked there too, beside the first one.
    server.serve("/dl/pack.zip",
                 replyOf(makeZip({{"readme.nfo", "n"}, {"film.eng.srt", srtText("Zip")}})));
    // Counted again, because the first download has already added a track; the zip must raise the
    // number once more.
    const int afterFirst = subtitleTracks();
    download("/dl/pack.zip");
    EXPECT_EQ(moravio::test::fileBytes(media.getSiblingFile("tone.2.srt")),
              srtText("Zip").toStdString());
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
    // These two addresses do not start with the server's base, so they cannot go through
    // download().
    menus->subtitleSeeker().onMenuDowloadOpenSubtitle(item,
                                      moravio::test::LocalHttpServer::refusedBase() + "/a.srt");
    ASSERT_TRUE(settle());
    menus->subtitleSeeker().onMenuDowloadOpenSubtitle(item, "file:///etc/passwd");
    ASSERT_TRUE(settle());
    moravio::test::pumpFor(20);
    EXPECT_TRUE(filesBelow(last).isEmpty());
    EXPECT_EQ(filesBelow(cwd.folder().getChildFile("media")), juce::StringArray("tone.mkv"));
    EXPECT_TRUE(window->isMenuVisible());

    // A reply over 1 MiB is refused whole, never stored cut.
    juce::Random random(7);
    // The fixed seed gives the same text on every run. Hex output drops leading zeros, so padding
    // keeps each round at 16 digits: 76,800 rounds make 1,228,800 characters.
    juce::String big;
    for (int i = 0; i < 1200 * 1024 / 16; ++i)
        big << juce::String::toHexString(random.nextInt64()).paddedLeft('0', 16);
    server.serve("/big.zip", replyOf(makeZip({{"big.srt", big}})));
    download("/big.zip");
    EXPECT_TRUE(filesBelow(last).isEmpty()) << filesBelow(last).joinIntoString(" ");
    EXPECT_EQ(filesBelow(cwd.folder().getChildFile("media")), juce::StringArray("tone.mkv"));
}
