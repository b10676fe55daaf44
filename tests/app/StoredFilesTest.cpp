// Bad stored files, a full disk and a second player in the same folder: the
// player starts, and nothing the user stored is lost.
#include "app/ResumeRecords.h"
#include "app/Settings.h"
#include "app/StoredPropertiesFile.h"
#include "app/VideoComponent.h"
#include "engine/VLCWrapper.h"
#include "files/FavoritesFile.h"
#include "files/SafeFileReplace.h"
#include "files/StoredFileLock.h"
#include "menu/AppProportionnalComponent.h"
#include "menu/MenuItem.h"
#include "menus/PlayerMenus.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using moravio::test::fileBytes;
using moravio::test::pumpUntil;
using moravio::test::runTool;

namespace
{
std::string records(int count)
{
    std::string text("<PROPERTIES>");
    for (int i = 0; i < count; ++i)
        text +=
            "<VALUE name=\"clip" + std::to_string(i) + ".mkv\" val=\"" + std::to_string(i) + "\"/>";
    return text + "</PROPERTIES>";
}

int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class StoredFiles : public moravio::test::PlayerFixture
{
public:
    // For the cases' checks.
    using moravio::test::PlayerFixture::openWithKeys;
    using moravio::test::PlayerFixture::playClip;
    using moravio::test::PlayerFixture::menus;
    using moravio::test::PlayerFixture::window;
    juce::File file(const char* name) const { return cwd.folder().getChildFile(name); }
    void write(const char* name, const std::string& bytes) const
    {
        ASSERT_TRUE(file(name).replaceWithData(bytes.data(), bytes.size()));
    }
};

struct BadFileCase
{
    const char* name;
    const char* file;
    std::string content;
    bool badCopy; // a ".bad" copy of the content is due
    // What the player shows and does while it runs.
    std::function<void(StoredFiles& test)> whileOpen;
    // What the files hold once the window has closed again.
    std::function<void(StoredFiles& test)> afterClose;
};
} // namespace

TEST_F(StoredFiles, BadFilesStartThePlayerAndLoseNothing)
{
    const std::string windowed = "<VALUE name=\"SETTINGS_FULLSCREEN\" val=\"0\"/>";
    std::string hugeSettings = "<PROPERTIES>" + windowed;
    for (int i = 0; i < 100000; ++i)
        hugeSettings += "<VALUE name=\"foreign" + std::to_string(i) + "\" val=\"x\"/>";
    hugeSettings += "</PROPERTIES>";
    // A folder named on an old Latin-1 disk.
    const std::string latin1 = cwd.folder().getFullPathName().toStdString() + "/caf\xe9";
    ASSERT_EQ(mkdir(latin1.c_str(), 0755), 0);

    const auto nothing = [](StoredFiles&) {};
    // Settings rewritten at the next save: what the window stored is there.
    const auto settingsRewritten = [](StoredFiles& t)
    {
        const std::string settings = fileBytes(t.file("settings.xml"));
        EXPECT_EQ(countOf(settings, "SETTINGS_FULLSCREEN"), 1);
        EXPECT_EQ(countOf(settings, "SETTINGS_VOLUME\" val=\"50"), 1);
    };
    const auto changeVolume = [](StoredFiles& t)
    { t.window->getSettings().setValue("SETTINGS_VOLUME", 50); };
    const BadFileCase cases[] = {
        {"junk settings", "settings.xml", "\x01\x02 not a settings file at all \xff", true,
         changeVolume, settingsRewritten},
        {"truncated settings", "settings.xml",
         "<PROPERTIES>" + windowed + "<VALUE name=\"SETTINGS_VOLUME\" val=\"8", true, changeVolume,
         settingsRewritten},
        {"settings with 100 000 entries", "settings.xml", hugeSettings, true,
         [](StoredFiles& t)
         {
             // The first entries are read: the window mode is among them.
             EXPECT_FALSE(t.window->getSettings().getBoolValue("SETTINGS_FULLSCREEN", true));
             t.window->getSettings().setValue("SETTINGS_VOLUME", 50);
         },
         [&](StoredFiles& t)
         {
             settingsRewritten(t);
             EXPECT_LE(countOf(fileBytes(t.file("settings.xml")), "<VALUE"), 1000);
         }},
        {"another program's settings", "settings.xml",
         "<OTHER><VALUE name=\"a\" val=\"1\"/></OTHER>", true, changeVolume, settingsRewritten},
        {"settings out of range", "settings.xml",
         "<PROPERTIES>" + windowed +
             "<VALUE name=\"SETTINGS_VOLUME\" val=\"1e9\"/>"
             "<VALUE name=\"SETTINGS_FONT_SIZE\" val=\"99999999999\"/>"
             "<VALUE name=\"freetype-opacity\" val=\"1000000000\"/></PROPERTIES>",
         false,
         [](StoredFiles& t)
         {
             // What reaches the engine and the window is clamped to what
             // their controls offer.
             ASSERT_TRUE(t.playClip("tone.mkv"));
             EXPECT_EQ(t.window->getVlc()->getVolume(), 200.);
             EXPECT_EQ(t.window->getVlc()->getConfigOptionInt("freetype-opacity"), 255);
             EXPECT_EQ(AppProportionnalComponent::getItemHeightPercentageRelativeToScreen(), 175);
             t.window->getSettings().setValue("SETTINGS_VOLUME", 1e12);
             EXPECT_EQ(moravio::settings::get(t.window->getSettings(), moravio::settings::volume),
                       200.);
         },
         nothing},
        {"resume records out of range", "mediaTimes.xml",
         "<PROPERTIES><VALUE name=\"tone.mkv\" val=\"99999999999\"/>"
         "<VALUE name=\"pattern.mkv\" val=\"-5\"/></PROPERTIES>",
         false,
         [](StoredFiles& t)
         {
             auto& times = t.window->getMediaTimes();
             EXPECT_EQ(resumeRecordFor(times, "tone.mkv"), maxResumeSeconds);
             EXPECT_EQ(resumeRecordFor(times, "pattern.mkv"), 0);
             storeResumeRecord(times, "audio.mp3", -7);
             EXPECT_EQ(times.getIntValue("audio.mp3", -1), 0);
         },
         nothing},
        {"junk resume records", "mediaTimes.xml", "<PROPERTIES><VALUE name=", true, nothing,
         nothing},
        {"100 000 resume records", "mediaTimes.xml", records(100000), false,
         [](StoredFiles& t)
         {
             // The newest 30 are read, and written at the next save.
             auto& times = t.window->getMediaTimes();
             EXPECT_EQ(times.getAllProperties().size(), 30);
             EXPECT_EQ(times.getIntValue("clip99999.mkv"), 99999);
             EXPECT_FALSE(times.containsKey("clip99969.mkv"));
             times.setValue("clip99999.mkv", 5);
         },
         [](StoredFiles& t)
         {
             const std::string saved = fileBytes(t.file("mediaTimes.xml"));
             EXPECT_EQ(countOf(saved, "<VALUE"), 30);
             EXPECT_EQ(countOf(saved, "\"clip99999.mkv\" val=\"5\""), 1);
         }},
        {"favourite that is not UTF-8", "shortcuts.list", latin1, false,
         [](StoredFiles& t)
         {
             // Opening the favourites level checks every favourite: this
             // folder exists, under its own bytes, and stays.
             MenuItem item;
             t.menus->fileBrowser().onMenuListFavorites(item, t.menus->fileBrowser().openFolderAction());
             EXPECT_EQ(t.menus->fileBrowser().favorites().size(), 1);
             t.menus->fileBrowser().onMenuAddFavorite(item, "/films/two");
         },
         [latin1](StoredFiles& t)
         { EXPECT_EQ(fileBytes(t.file("shortcuts.list")), latin1 + "\n/films/two"); }},
        {"favourite with a line break", "shortcuts.list", "/films/one", false,
         [](StoredFiles& t)
         {
             MenuItem item;
             t.menus->fileBrowser().onMenuAddFavorite(item, "/films/two\n/films/three");
             EXPECT_EQ(t.menus->fileBrowser().favorites(), juce::StringArray("/films/one"));
         },
         [](StoredFiles& t) { EXPECT_EQ(fileBytes(t.file("shortcuts.list")), "/films/one"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const char* name : {"settings.xml", "settings.xml.bad", "mediaTimes.xml",
                                 "mediaTimes.xml.bad", "shortcuts.list"})
            file(name).deleteFile();
        if (std::string(c.file) != "settings.xml")
            writeWindowedSettings();
        write(c.file, c.content);
        // (How long the start takes with such files: bench/StoredFilesStart.)
        open();
        const juce::File badCopy = file(c.file).getSiblingFile(juce::String(c.file) + ".bad");
        EXPECT_EQ(badCopy.existsAsFile(), c.badCopy);
        if (c.badCopy)
        {
            EXPECT_EQ(fileBytes(badCopy), c.content);
        }
        c.whileOpen(*this);
        close();
        c.afterClose(*this);
    }
}

// The disk fills up: adding or removing a favourite and pausing a clip keep
// every file as it was.
TEST_F(StoredFiles, AFullDiskKeepsEachFileAsItWas)
{
    if (geteuid() != 0)
    {
        std::cout << "[  SKIPPED ] the full-disk test mounts a small tmpfs, which needs root\n";
        GTEST_SKIP();
    }
    const juce::File disk = cwd.folder().getChildFile("disk");
    ASSERT_TRUE(disk.createDirectory());
    if (!runTool({"mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", disk.getFullPathName()}))
    {
        std::cout << "[  SKIPPED ] could not mount a tmpfs for the full-disk test\n";
        GTEST_SKIP();
    }
    const std::string settings =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
        "  <VALUE name=\"SETTINGS_FULLSCREEN\" val=\"0\"/>\n</PROPERTIES>\n";
    const std::string favourites = "/films/one\n/films/two";
    const std::string times = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
                              "  <VALUE name=\"other.mkv\" val=\"12\"/>\n</PROPERTIES>\n";
    const auto put = [&](const char* name, const std::string& bytes)
    { ASSERT_TRUE(disk.getChildFile(name).replaceWithData(bytes.data(), bytes.size())); };
    put("settings.xml", settings);
    put("shortcuts.list", favourites);
    put("mediaTimes.xml", times);
    disk.setAsCurrentWorkingDirectory();
    open();
    ASSERT_TRUE(playClip("tone.mkv"));
    // Fill what is left of the disk.
    runTool({"dd", "if=/dev/zero", "of=" + disk.getChildFile("filler").getFullPathName(), "bs=4k"});

    MenuItem item;
    menus->fileBrowser().onMenuAddFavorite(item, "/films/three");
    menus->fileBrowser().onMenuRemoveFavorite(item, "/films/one");
    window->pause();
    window->getSettings().setValue("SETTINGS_VOLUME", 33);
    close();
    cwd.folder().setAsCurrentWorkingDirectory();

    EXPECT_EQ(fileBytes(disk.getChildFile("shortcuts.list")), favourites);
    EXPECT_EQ(fileBytes(disk.getChildFile("mediaTimes.xml")), times);
    EXPECT_EQ(fileBytes(disk.getChildFile("settings.xml")), settings);
    EXPECT_TRUE(runTool({"umount", disk.getFullPathName()}));
}

// Two players in one folder, each saving what it changed: both records
// survive, and each player sees the other's after its save.
TEST(StoredPropertiesFile, TwoPlayersMergeTheirChanges)
{
    moravio::test::ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("mediaTimes.xml");
    ASSERT_TRUE(file.replaceWithText(records(2)));
    StoredPropertiesFile first(file, 30, StoredPropertiesFile::Keep::Newest);
    StoredPropertiesFile second(file, 30, StoredPropertiesFile::Keep::Newest);

    first.setValue("first.mkv", 10);
    first.removeValue("clip0.mkv");
    ASSERT_TRUE(first.save());
    second.setValue("second.mkv", 20);
    second.setValue("clip1.mkv", 21);
    ASSERT_TRUE(second.save());
    ASSERT_TRUE(first.save());

    for (auto* store : {&first, &second})
    {
        EXPECT_FALSE(store->containsKey("clip0.mkv"));
        EXPECT_EQ(store->getIntValue("clip1.mkv"), 21);
        EXPECT_EQ(store->getIntValue("first.mkv"), 10);
        EXPECT_EQ(store->getIntValue("second.mkv"), 20);
    }
    StoredPropertiesFile reread(file, 30, StoredPropertiesFile::Keep::Newest);
    EXPECT_EQ(reread.getAllProperties(), first.getAllProperties());
}

// A settings file that cannot be written (a folder, not empty, in its
// place): the values stay, the file stays marked for saving, and the next
// save that can write writes them all.
TEST(StoredPropertiesFile, AFileThatCannotBeWrittenKeepsItsValuesForTheNextSave)
{
    moravio::test::ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("settings.xml");
    ASSERT_TRUE(file.getChildFile("inside").create());
    StoredPropertiesFile settings(file, 1000, StoredPropertiesFile::Keep::First);
    settings.setValue("SETTINGS_CROP", "16:9");
    EXPECT_FALSE(settings.saveIfNeeded());
    EXPECT_EQ(settings.getValue("SETTINGS_CROP"), "16:9");
    EXPECT_TRUE(file.isDirectory());

    ASSERT_TRUE(file.deleteRecursively());
    settings.setValue("SETTINGS_LANG", "France");
    ASSERT_TRUE(settings.saveIfNeeded());
    StoredPropertiesFile reread(file, 1000, StoredPropertiesFile::Keep::First);
    EXPECT_EQ(reread.getValue("SETTINGS_CROP"), "16:9");
    EXPECT_EQ(reread.getValue("SETTINGS_LANG"), "France");
}

// A save that cannot take the lock within its time-out (another player
// holds it) writes nothing, not even unlocked; it is tried again a second
// later and then merges what the other player wrote meanwhile.
TEST(StoredPropertiesFile, ASaveWithoutTheLockIsSkippedAndTriedAgain)
{
    moravio::test::ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("settings.xml");
    ASSERT_TRUE(file.replaceWithText(records(1)));
    StoredPropertiesFile settings(file, 1000, StoredPropertiesFile::Keep::First);
    auto other = std::make_unique<StoredFileLock>(file);
    ASSERT_EQ(other->acquire(0), StoredFileLock::Result::locked);
    settings.setValue("SETTINGS_CROP", "16:9");
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(fileBytes(file), records(1));

    ASSERT_TRUE(file.replaceWithText(records(2)));
    other.reset();
    EXPECT_TRUE(pumpUntil([&] { return settings.containsKey("clip1.mkv"); }, 5000));
    StoredPropertiesFile reread(file, 1000, StoredPropertiesFile::Keep::First);
    EXPECT_EQ(reread.getValue("SETTINGS_CROP"), "16:9");
    EXPECT_EQ(reread.getValue("clip1.mkv"), "1");
}

// A clip from an old Latin-1 disk: its record is found again after the file
// has been written and read back.
TEST(ResumeRecords, NamesThatAreNotUtf8FindTheirRecordAgain)
{
    moravio::test::ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("mediaTimes.xml");
    const std::string name = "caf\xe9 cr\xe8me.mkv";
    {
        StoredPropertiesFile times(file, resumeRecordLimit, StoredPropertiesFile::Keep::Newest);
        storeResumeRecord(times, resumeKeyFor(name), 42);
        ASSERT_TRUE(times.save());
    }
    StoredPropertiesFile times(file, resumeRecordLimit, StoredPropertiesFile::Keep::Newest);
    EXPECT_EQ(resumeRecordFor(times, resumeKeyFor(name)), 42);
    EXPECT_EQ(resumeKeyFor("caf\xc3\xa9.mkv"), juce::String::fromUTF8("caf\xc3\xa9.mkv"));
}

// One of two players started by the test below, in a process of its own: it
// waits until the other one has started too, pauses its clip, adds its
// favourite and closes. Runs only when started that way.
TEST(TwoPlayers, DISABLED_OnePlayer)
{
    const char* clip = std::getenv("MORAVIO_TEST_CLIP");
    const char* favourite = std::getenv("MORAVIO_TEST_FAVOURITE");
    const char* self = std::getenv("MORAVIO_TEST_PLAYER");
    const char* other = std::getenv("MORAVIO_TEST_OTHER_PLAYER");
    ASSERT_TRUE(clip && favourite && self && other);
    const juce::File folder = juce::File::getCurrentWorkingDirectory();
    auto window = std::make_unique<VideoComponent>();
    auto& playerMenus = moravio::menus::PlayerMenus::attachTo(*window);
    // Both have read the files before either writes.
    ASSERT_TRUE(folder.getChildFile(juce::String(self) + ".started").replaceWithText("1"));
    ASSERT_TRUE(pumpUntil(
        [&] { return folder.getChildFile(juce::String(other) + ".started").exists(); }, 60000));
    window->appendAndPlay(moravio::test::clipPath(clip));
    ASSERT_TRUE(pumpUntil(
        [&] { return window->getVlc()->isPlaying() && window->getVlc()->GetTime() > 1000; },
        30000));
    window->pause();
    MenuItem item;
    playerMenus.fileBrowser().onMenuAddFavorite(item, favourite);
    window.reset();
}

// Two real player processes in one folder, each pausing a different clip and
// adding a different favourite: both records and both favourites survive.
TEST_F(StoredFiles, TwoPlayersInOneFolderKeepEachOthersChanges)
{
    writeWindowedSettings();
    // (The test may have been started by a path relative to another folder.)
    const juce::String self = juce::File("/proc/self/exe").getLinkedTarget().getFullPathName();
    const struct
    {
        const char* name;
        const char* other;
        const char* clip;
        const char* favourite;
    } players[] = {{"first", "second", "tone.mkv", "/films/first"},
                   {"second", "first", "colours.mkv", "/films/second"}};
    juce::ChildProcess processes[2];
    for (int i = 0; i < 2; ++i)
    {
        // A child process takes the environment as it is when it starts.
        setenv("MORAVIO_TEST_PLAYER", players[i].name, 1);
        setenv("MORAVIO_TEST_OTHER_PLAYER", players[i].other, 1);
        setenv("MORAVIO_TEST_CLIP", players[i].clip, 1);
        setenv("MORAVIO_TEST_FAVOURITE", players[i].favourite, 1);
        ASSERT_TRUE(
            processes[i].start(juce::StringArray{self, "--gtest_also_run_disabled_tests",
                                                 "--gtest_filter=TwoPlayers.DISABLED_OnePlayer"}))
            << self;
    }
    for (auto& process : processes)
    {
        const juce::String output = process.readAllProcessOutput();
        EXPECT_TRUE(process.waitForProcessToFinish(300000));
        EXPECT_EQ(process.getExitCode(), 0u) << output.getLastCharacters(3000);
    }
    const std::string times = fileBytes(file("mediaTimes.xml"));
    EXPECT_NE(times.find("\"tone.mkv\""), std::string::npos) << times;
    EXPECT_NE(times.find("\"colours.mkv\""), std::string::npos) << times;
    const std::string favourites = fileBytes(file("shortcuts.list"));
    EXPECT_NE(favourites.find("/films/first"), std::string::npos) << favourites;
    EXPECT_NE(favourites.find("/films/second"), std::string::npos) << favourites;
}

namespace
{
// How a stored file is damaged between the player's start and its next save.
struct Damage
{
    const char* name;
    bool badCopy; // what was there is kept as ".bad"
    std::function<void(const juce::File& file)> apply;
};

const Damage damages[] = {
    {"truncated", true,
     [](const juce::File& f)
     {
         // Inside an element, or inside the favourites' second line.
         const std::string bytes = fileBytes(f);
         ASSERT_NE(bytes[bytes.size() / 2], '\n');
         ASSERT_TRUE(f.replaceWithData(bytes.data(), bytes.size() / 2));
     }},
    {"junk", true,
     [](const juce::File& f)
     {
         const std::string junk("\x01\x02 not a stored file \xff\x00 at all", 29);
         ASSERT_TRUE(f.replaceWithData(junk.data(), junk.size()));
     }},
    {"empty", false, [](const juce::File& f) { ASSERT_TRUE(f.replaceWithText("")); }},
    {"deleted", false, [](const juce::File& f) { ASSERT_TRUE(f.deleteFile()); }},
};

// The entries of a settings or resume file, read without the player's code
// (which would keep a bad file as ".bad"); none when it does not parse.
juce::StringPairArray entriesIn(const juce::File& file)
{
    juce::StringPairArray entries(true);
    if (auto xml = juce::parseXML(file))
        for (auto* e : xml->getChildWithTagNameIterator("VALUE"))
            entries.set(e->getStringAttribute("name"), e->getStringAttribute("val"));
    return entries;
}

juce::String settingValue(const char* key, const juce::String& value)
{
    return "<VALUE name=\"" + juce::String(key) + "\" val=\"" + value + "\"/>";
}

// The settings a player has when the file goes bad under it.
const std::pair<const char*, const char*> sevenSettings[] = {
    {"SETTINGS_POSTER_SERVICE_KEY", "posterkey"},
    {"SETTINGS_SUBTITLESEEKER_API_KEY", "0123456789abcdef0123456789abcdef01234567"},
    {"SETTINGS_FONT_SIZE", "150"},
    {"SETTINGS_VOLUME", "40"},
    {"SETTINGS_CROP", "16:9"},
    {"SETTINGS_POSTER_BROWSER_ROOT_PATH", "/films/front"},
    {"SETTINGS_AUDIO_OUTPUT", "alsa"}};

// The seven, and full screen on (the change).
bool holdsSettings(const juce::StringPairArray& settings)
{
    for (const auto& [key, value] : sevenSettings)
        if (settings.getValue(key, {}) != value)
            return false;
    return settings.getValue("SETTINGS_FULLSCREEN", {}) == "1";
}

std::string tenRecords()
{
    std::string text("<PROPERTIES>");
    for (int i = 0; i < 10; ++i)
        text += "<VALUE name=\"film" + std::to_string(i) + ".mkv\" val=\"" +
                std::to_string(100 + i) + "\"/>\n";
    return text + "</PROPERTIES>";
}

// The ten, and the paused clip's (the change).
bool holdsRecords(const juce::StringPairArray& times)
{
    for (int i = 0; i < 10; ++i)
        if (times.getValue("film" + juce::String(i) + ".mkv", {}) != juce::String(100 + i))
            return false;
    return times.containsKey("tone.mkv");
}

const juce::StringArray threeFavourites{"/films/one", "/films/two", "/films/three"};

// The three, and the one added (the change).
bool holdsFavourites(const juce::StringArray& favourites)
{
    juce::StringArray all = threeFavourites;
    all.add("/films/four");
    return favourites == all;
}

// One stored file of the player: how the player starts with it, the change
// the user makes, and whether the file and the window hold the player's
// whole state.
struct StoredKind
{
    const char* file;
    std::function<void(StoredFiles& t)> start;
    std::function<void(StoredFiles& t)> change;
    std::function<bool(StoredFiles& t)> savedWhole;
    std::function<bool(StoredFiles& t)> inMemoryWhole;
};
} // namespace

// The file is truncated, made junk, emptied or deleted by something else
// while the player runs, and the user then changes one thing: the file and
// the player keep every other setting, record and favourite too, then and
// after quitting, and the damaged bytes are kept beside it as ".bad".
TEST_F(StoredFiles, AFileDamagedWhileThePlayerRunsLosesNothingAtTheNextSave)
{
    const StoredKind kinds[] = {
        {"settings.xml",
         [](StoredFiles& t)
         {
             juce::String values = settingValue("SETTINGS_FULLSCREEN", "0");
             for (const auto& [key, value] : sevenSettings)
                 values << settingValue(key, value);
             t.openWithKeys(values);
         },
         // Full screen, with the key that sets it.
         [](StoredFiles&) { ASSERT_TRUE(moravio::test::keys::press("f")); },
         [](StoredFiles& t) { return holdsSettings(entriesIn(t.file("settings.xml"))); },
         [](StoredFiles& t) { return holdsSettings(t.window->getSettings().getAllProperties()); }},
        {"mediaTimes.xml",
         [](StoredFiles& t)
         {
             t.write("mediaTimes.xml", tenRecords());
             t.openWithKeys(settingValue("SETTINGS_FULLSCREEN", "0"));
             ASSERT_TRUE(t.playClip("tone.mkv"));
         },
         // A pause stores the clip's record.
         [](StoredFiles&) { ASSERT_TRUE(moravio::test::keys::press("space")); },
         [](StoredFiles& t) { return holdsRecords(entriesIn(t.file("mediaTimes.xml"))); },
         [](StoredFiles& t) { return holdsRecords(t.window->getMediaTimes().getAllProperties()); }},
        {"shortcuts.list",
         [](StoredFiles& t)
         {
             t.write("shortcuts.list", threeFavourites.joinIntoString("\n").toStdString());
             t.openWithKeys(settingValue("SETTINGS_FULLSCREEN", "0"));
         },
         [](StoredFiles& t)
         {
             MenuItem item;
             t.menus->fileBrowser().onMenuAddFavorite(item, "/films/four");
         },
         [](StoredFiles& t)
         {
             return holdsFavourites(
                 juce::StringArray::fromLines(t.file("shortcuts.list").loadFileAsString()));
         },
         [](StoredFiles& t) { return holdsFavourites(t.menus->fileBrowser().favorites()); }},
    };
    for (const auto& kind : kinds)
        for (const auto& damage : damages)
        {
            SCOPED_TRACE(juce::String(kind.file) + ", " + damage.name);
            for (const char* name : {"settings.xml", "settings.xml.bad", "mediaTimes.xml",
                                     "mediaTimes.xml.bad", "shortcuts.list", "shortcuts.list.bad"})
                file(name).deleteFile();
            ASSERT_NO_FATAL_FAILURE(kind.start(*this));
            const juce::File stored = file(kind.file);
            const juce::File badCopy = stored.getSiblingFile(juce::String(kind.file) + ".bad");
            ASSERT_NO_FATAL_FAILURE(damage.apply(stored));
            const std::string damaged = fileBytes(stored);
            ASSERT_NO_FATAL_FAILURE(kind.change(*this));
            // Saved at once or a second after the change.
            EXPECT_TRUE(pumpUntil([&] { return kind.savedWhole(*this); }, 10000))
                << fileBytes(stored);
            EXPECT_TRUE(kind.inMemoryWhole(*this));
            EXPECT_EQ(badCopy.existsAsFile(), damage.badCopy);
            if (damage.badCopy)
            {
                EXPECT_EQ(fileBytes(badCopy), damaged);
            }
            close();
            EXPECT_TRUE(kind.savedWhole(*this)) << fileBytes(stored);
        }
}

namespace
{
// The value every record of a resume file written by the stand-in player
// holds; -1 when the file does not parse, holds another number of records
// or records of different values.
int generationOf(const juce::File& file, int records)
{
    const juce::StringPairArray entries = entriesIn(file);
    if (entries.size() != records)
        return -1;
    const juce::String first = entries.getAllValues()[0];
    for (const auto& value : entries.getAllValues())
        if (value != first)
            return -1;
    return first.getIntValue();
}

// What the folder holds besides the file and its lock file.
juce::StringArray othersBeside(const juce::File& file)
{
    return moravio::test::namesIn(
        file.getParentDirectory(),
        {file.getFileName(), StoredFileLock::lockFileFor(file).getFileName()});
}

// Spins until a temporary file shows beside the file, 5 s at most.
void waitForATemporaryFile(const juce::File& file)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (othersBeside(file).isEmpty() && std::chrono::steady_clock::now() < deadline)
    {
    }
}
} // namespace

// A player killed at random moments while it saves a large resume file, 50
// times: after each kill the file parses and holds either what the last
// save that finished wrote or what the save under way was writing, and the
// next start removes the temporary file the kill left. Only one lock file
// is ever made.
TEST(StoredFileSaves, AKillAtAnyMomentLeavesTheOldOrTheNewContent)
{
    moravio::test::ScopedWorkingDirectory cwd;
    const juce::File file = cwd.folder().getChildFile("mediaTimes.xml");
    // About 80 kB, a save of some tens of milliseconds (every record changes
    // at each save).
    const int records = 2000;
    const juce::int64 seed = juce::Time::currentTimeMillis();
    juce::Random random(seed);
    SCOPED_TRACE("random seed " + juce::String(seed));
    int generation = 0; // what the file holds
    int leftovers = 0;  // kills that left a temporary file
    for (int kill = 0; kill < 50; ++kill)
    {
        SCOPED_TRACE("kill " + juce::String(kill));
        juce::ChildProcess writer;
        ASSERT_TRUE(writer.start(
            {MORAVIO_STORED_FILE_WRITER, "records", file.getFullPathName(), juce::String(records)},
            juce::ChildProcess::wantStdOut));
        // Killed once its first save is done, somewhere in the saves after.
        char byte = 0;
        juce::String printed;
        while (!printed.containsChar('\n') && writer.readProcessOutput(&byte, 1) == 1)
            printed << juce::String::charToString((juce::juce_wchar)(juce::uint8)byte);
        ASSERT_TRUE(printed.containsChar('\n')) << "the writer did not save";
        // Every other kill lands while the new content is being written (the
        // temporary file exists for a few milliseconds of each save), the
        // others anywhere in a save.
        if (kill % 2 == 0)
            juce::Thread::sleep(random.nextInt(200));
        else
            waitForATemporaryFile(file);
        ASSERT_TRUE(writer.kill());
        writer.waitForProcessToFinish(10000);
        printed << writer.readAllProcessOutput();
        // The last save it reported, and the one it may have finished since.
        const juce::StringArray saves = juce::StringArray::fromLines(printed.trim());
        const int reported = saves[saves.size() - 1].getIntValue();
        const int found = generationOf(file, records);
        EXPECT_TRUE(found == reported || found == reported + 1)
            << "the file holds " << found << " after save " << reported << " was reported; "
            << fileBytes(file).substr(0, 300);
        EXPECT_GT(found, generation);
        generation = found;
        EXPECT_FALSE(file.getSiblingFile("mediaTimes.xml.bad").exists());
        if (!othersBeside(file).isEmpty())
            ++leftovers;
    }
    std::cout << leftovers << " of 50 kills left a temporary file\n";
    EXPECT_GT(leftovers, 0) << "no kill landed inside a write";
    StoredPropertiesFile start(file, records, StoredPropertiesFile::Keep::Newest);
    EXPECT_EQ(start.getIntValue("clip0.mkv"), generation);
    EXPECT_EQ(othersBeside(file), juce::StringArray());
}
