/*
 * Drives the menu's file browser in a player window, with folders that the tests create on disk,
 * and checks the rows shown, the path above them and what is stored. Two pieces of state link the
 * steps: the setting SETTINGS_LAST_OPEN_PATH, which decides where "Open" leads, and shortcuts.list
 * in the working folder, which holds the favourites. The setting is reached through the window, so
 * open() has to come before setLastOpenPath() or lastOpenPath(). A test that prepares
 * shortcuts.list itself writes it before open(), because the favourites are read at the start.
 */
#include "MenuTestSupport.h"

#include "engine/VLCWrapper.h"
#include "files/Drives.h"
#include "files/MediaFiles.h"
#include "menus/PlayerMenus.h"

using moravio::test::pumpFor;
using moravio::test::pumpUntil;
using moravio::test::strings;

namespace
{
class FileBrowser : public moravio::test::MenuFixture
{
protected:
    // Written before open() creates the window, because the widths checked below (600 and 200)
    // belong to a windowed player 800 px wide.
    void SetUp() override { writeWindowedSettings(); }

    void setLastOpenPath(const juce::String& path)
    {
        window->getSettings().setValue("SETTINGS_LAST_OPEN_PATH", path);
    }
    juce::String lastOpenPath()
    {
        return window->getSettings().getValue("SETTINGS_LAST_OPEN_PATH");
    }

    // "Menu", "Open", then the folder's chain from the root down.
    juce::StringArray pathTo(const juce::File& folder)
    {
        juce::StringArray chain;
        // Climbs from the folder and inserts each name at the front, so the outermost folder ends
        // up first. The root is left out of the loop and added with its own label: /tmp/x gives
        // "Menu", "Open", the label of "/", "tmp", "x". The folder must be an absolute path, or
        // the climb would not end at "/".
        for (juce::File f = folder; f != juce::File("/"); f = f.getParentDirectory())
            chain.insert(0, f.getFileName());
        chain.insert(0, name(juce::File("/")));
        chain.insert(0, "Open");
        chain.insert(0, "Menu");
        return chain;
    }

    juce::File shortcuts() const { return cwd.folder().getChildFile("shortcuts.list"); }
    // The label a favourite has in the "Open" level: the folder's name, a dash, then the volume
    // label with the drive in brackets, or the drive alone when the volume has no label. It asks
    // Drives instead of using fixed text, since the answer depends on the machine running the
    // test.
    juce::String favoriteLabel(const juce::File& folder)
    {
        const Drives drives;
        const juce::String volume = drives.getVolumeLabel(folder);
        const juce::String drive = drives.getVolume(folder);
        return folder.getFileName() + "-" +
               (volume.isNotEmpty() ? volume + "(" + drive + ")" : drive);
    }
};
} // namespace

TEST_F(FileBrowser, FolderListsSubfoldersThenFilesByKindThenName)
{
    // Neither the order of creation nor a plain byte order gives the expected list: "Zeta" would
    // come before "alpha" by bytes. Videos are expected first, then the subtitle, the playlist and
    // the other file; the two names starting with a dot must not appear.
    const juce::File folder = makeFolder("media", {"b.srt", "A.mkv", "c.m3u", "d.nfo", "e.avi",
                                                   "Zeta/", "alpha/", ".hidden/", ".secret.mkv"});
    open();
    setLastOpenPath(folder.getFullPathName());
    choose("Open");

    EXPECT_EQ(level(), strings({"Play All", "Add All", "alpha", "Zeta", "A.mkv", "e.avi", "b.srt",
                                "c.m3u", "d.nfo", "Add to favorites", "Set as frontpage"}));
    // Icons are compared by pointer, so files of one kind must share the same image object. The
    // extension is looked up both with and without its dot.
    const auto* video = iconFor(juce::String("mkv"));
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(entry("A.mkv").getIcon(), video);
    EXPECT_EQ(entry("e.avi").getIcon(), video);
    EXPECT_EQ(entry("b.srt").getIcon(), iconFor(juce::String(".srt")));
    EXPECT_EQ(entry("c.m3u").getIcon(), iconFor(juce::String("m3u")));
    EXPECT_NE(entry("b.srt").getIcon(), video);
    EXPECT_NE(entry("c.m3u").getIcon(), entry("b.srt").getIcon());
    // A file of no known kind is still listed, but without an icon.
    EXPECT_EQ(entry("d.nfo").getIcon(), nullptr);
    EXPECT_EQ(entry("alpha").getIcon(), iconFor(folder));
    EXPECT_EQ(entry("alpha").getActionEffect(), AbstractMenuItem::ActionOpensLevel);
    EXPECT_EQ(entry("A.mkv").getActionEffect(), AbstractMenuItem::ActionOnly);
    EXPECT_EQ(entry("Play All").getActionEffect(), AbstractMenuItem::ActionOnly);
    // Adding a favourite has to rebuild the level, because this row then turns into "Remove from
    // favorites".
    EXPECT_EQ(entry("Add to favorites").getActionEffect(), AbstractMenuItem::ActionAndRefresh);
    EXPECT_EQ(menuWidth(), 600); // long listings take three quarters of the width

    // Upper-case extensions count: the video sorts before the other file.
    const juce::File upper = makeFolder("upper", {"aaa.nfo", "MOVIE.MKV"});
    choose("alpha");
    chooseRecent("alpha");
    // Set only after "alpha" was opened: opening a folder from the level stores it as the last
    // folder and would overwrite this value.
    setLastOpenPath(upper.getFullPathName());
    chooseRecent("Menu");
    EXPECT_EQ(menuWidth(), 200);
    choose("Open");
    // By name alone "aaa.nfo" would come first, so this order can only come from MOVIE.MKV being
    // recognised as a video.
    EXPECT_EQ(level(), strings({"Play All", "Add All", "MOVIE.MKV", "aaa.nfo", "Add to favorites",
                                "Set as frontpage"}));
    EXPECT_EQ(entry("MOVIE.MKV").getIcon(), video);
}

TEST_F(FileBrowser, OpenReopensTheLastFolderWithItsParentsInThePath)
{
    const juce::File folder = makeFolder("films/new", {"a.mkv", "sub/"});
    open();
    // A stored path may name a file; the folder holding it is then opened, so both values must
    // give the same path and rows.
    for (const juce::String& last :
         {folder.getFullPathName(), folder.getChildFile("a.mkv").getFullPathName()})
    {
        chooseRecent("Menu");
        setLastOpenPath(last);
        choose("Open");
        EXPECT_EQ(path(), pathTo(folder)) << last;
        EXPECT_EQ(level()[0], "Play All") << last;
        EXPECT_TRUE(level().contains("a.mkv")) << last;
        // Shown again, it stays the last folder as it was stored.
        EXPECT_EQ(lastOpenPath(), last);
    }

    // Every parent is one selection away; going back to it leaves the last
    // folder where the user was.
    chooseRecent("films");
    EXPECT_EQ(path(), pathTo(folder.getParentDirectory()));
    EXPECT_TRUE(level().contains("new"));
    EXPECT_EQ(lastOpenPath(), folder.getChildFile("a.mkv").getFullPathName());
    // A folder opened from the level is the last folder.
    choose("new");
    EXPECT_EQ(lastOpenPath(), folder.getFullPathName());
    chooseRecent("films");

    // "Open" chosen in the path shows the favourites although a folder is known.
    chooseRecent("Open");
    EXPECT_EQ(path(), strings({"Menu", "Open"}));
    // No favourite has been added in this test, so "All videos..." stands alone.
    EXPECT_EQ(level(), strings({"All videos..."}));

    // Without a usable last folder, "Open" shows the favourites too.
    for (const juce::String& last : {juce::String(), folder.getChildFile("gone").getFullPathName(),
                                     juce::String("relative/path")})
    {
        // Back to the root in each round, so that "Open" is chosen from the level, where the
        // stored folder counts. Chosen from the path it shows the favourites whatever is stored,
        // and the check would prove nothing.
        chooseRecent("Menu");
        setLastOpenPath(last);
        choose("Open");
        EXPECT_EQ(path(), strings({"Menu", "Open"})) << last;
        EXPECT_EQ(level(), strings({"All videos..."})) << last;
    }
}

TEST_F(FileBrowser, MenuFromAnyDepthAndTheLastPathEntryRebuildsInPlace)
{
    const juce::File folder = makeFolder("top", {"one/", "x.mkv"});
    makeFolder("top/one", {"two/"});
    open();
    setLastOpenPath(folder.getFullPathName());
    choose("Open");
    choose("one");
    choose("two");
    ASSERT_EQ(path()[path().size() - 1], "two");

    // The first selection cuts the path back to "top"; the second picks the entry that is already
    // last. y.avi is created in between, so it shows only if that second selection reads the disk
    // again.
    chooseRecent("top");
    folder.getChildFile("y.avi").create();
    chooseRecent("top");
    EXPECT_EQ(path(), pathTo(folder));
    EXPECT_EQ(level(), strings({"Play All", "Add All", "one", "x.mkv", "y.avi", "Add to favorites",
                                "Set as frontpage"}));

    chooseRecent("Menu");
    EXPECT_EQ(path(), strings({"Menu"}));
    EXPECT_EQ(level().size(), 7);
    EXPECT_EQ(menuWidth(), 200);

    // A folder that has gone gives an empty level.
    choose("Open");
    // "Open" came back to "two", the last folder opened from a level, so "top" is one of its
    // parents in the path and can still be selected once it is deleted.
    folder.deleteRecursively();
    chooseRecent("top");
    EXPECT_TRUE(level().isEmpty());
}

TEST_F(FileBrowser, FavoritesAreKeptOnceEachInShortcutsList)
{
    // The accented name makes the byte comparison below check the encoding of the file as well.
    const juce::File films =
        makeFolder(juce::String::fromUTF8("Films \xc3\xa9t\xc3\xa9"), {"a.mkv"});
    const juce::File other = makeFolder("Other", {});
    const juce::File otherCase = makeFolder("other", {});
    open();
    setLastOpenPath(films.getFullPathName());
    choose("Open");
    choose("Add to favorites");
    EXPECT_TRUE(level().contains("Remove from favorites"));
    EXPECT_FALSE(level().contains("Add to favorites"));

    MenuItem item;
    // The handler is called directly to give it input the menu would not offer: a folder that is
    // already a favourite, and a blank path. Both must leave the list as it was, while the two
    // folders differing only in case are both kept, in the order they were added.
    menus->fileBrowser().onMenuAddFavorite(item, films.getFullPathName());
    menus->fileBrowser().onMenuAddFavorite(item, "   ");
    menus->fileBrowser().onMenuAddFavorite(item, other.getFullPathName());
    menus->fileBrowser().onMenuAddFavorite(item, otherCase.getFullPathName()); // another folder on Linux
    const juce::StringArray expected =
        strings({films.getFullPathName(), other.getFullPathName(), otherCase.getFullPathName()});
    EXPECT_EQ(menus->fileBrowser().favorites(), expected);
    juce::MemoryBlock bytes;
    ASSERT_TRUE(shortcuts().loadFileAsData(bytes));
    EXPECT_EQ(bytes.toString(), expected.joinIntoString("\n"));
    // Compares the raw bytes with their length, so an extra newline at the end or a byte order
    // mark would fail here.
    EXPECT_EQ(std::string((const char*)bytes.getData(), bytes.getSize()),
              expected.joinIntoString("\n").toStdString());

    chooseRecent("Open");
    EXPECT_EQ(level(), strings({"All videos...", favoriteLabel(films), favoriteLabel(other),
                                favoriteLabel(otherCase)}));
    choose(favoriteLabel(films));
    // A folder opened as a favourite follows "Open" directly under its label, without the chain of
    // parents that pathTo() builds.
    EXPECT_EQ(path(), strings({"Menu", "Open", favoriteLabel(films)}));
    choose("Remove from favorites");
    EXPECT_TRUE(level().contains("Add to favorites"));
    EXPECT_EQ(menus->fileBrowser().favorites(),
              juce::StringArray(other.getFullPathName(), otherCase.getFullPathName()));
    EXPECT_EQ(shortcuts().loadFileAsString(),
              other.getFullPathName() + "\n" + otherCase.getFullPathName());

    // They are read back at the next start.
    close();
    open();
    EXPECT_EQ(menus->fileBrowser().favorites(),
              juce::StringArray(other.getFullPathName(), otherCase.getFullPathName()));
}

TEST_F(FileBrowser, FavoritesOnAnAbsentVolumeStayAndDeletedFoldersGo)
{
    const juce::File kept = makeFolder("kept", {});
    const juce::File deleted = makeFolder("deleted", {});
    // Only the folder itself goes; its parent remains, so the volume counts as present. The path
    // below lies on a volume that does not exist at all, and that difference decides which
    // favourite is dropped.
    deleted.deleteRecursively();
    const juce::String unplugged = "/media/moravio-absent-volume/USB/Films";
    shortcuts().replaceWithText(kept.getFullPathName() + "\n" + deleted.getFullPathName() + "\n" +
                                unplugged);
    open();
    // Reading the file drops nothing: all three entries are there until "Open" shows the
    // favourites, which removes the deleted folder from the list and from the file.
    ASSERT_EQ(menus->fileBrowser().favorites().size(), 3);
    choose("Open");
    EXPECT_EQ(level(), strings({"All videos...", favoriteLabel(kept),
                                "Films-/media/moravio-absent-volume"}));
    EXPECT_EQ(menus->fileBrowser().favorites(), juce::StringArray(kept.getFullPathName(), unplugged));
    EXPECT_EQ(shortcuts().loadFileAsString(), kept.getFullPathName() + "\n" + unplugged);

    // An unplugged favourite opens an empty level.
    choose("Films-/media/moravio-absent-volume");
    EXPECT_TRUE(level().isEmpty());
}

TEST_F(FileBrowser, AllVideosListsTheDrivesThenUpnp)
{
    open();
    choose("Open");
    choose("All videos...");
    const Drives drives;
    const auto roots = drives.findRoots();
    // One row for each drive, plus the UPnP row at the end.
    ASSERT_EQ(level().size(), roots.size() + 1);
    for (int i = 0; i < roots.size(); ++i)
        EXPECT_EQ(level()[i], drives.getDriveName(roots[i]));
    EXPECT_EQ(level()[0], "/");
    EXPECT_EQ(level()[roots.size()], "UPNP videos...");

    choose("UPNP videos...");
    EXPECT_TRUE(level().isEmpty());
    chooseRecent("All videos...");
    choose(level()[0]);
    EXPECT_EQ(level()[0], "Play All");
    // Opening a drive stores it as the last folder, as with any folder opened from a level.
    EXPECT_EQ(lastOpenPath(), "/");
}

TEST_F(FileBrowser, PlayAllAddAllAndAChosenClip)
{
    const juce::File folder = makeFolder("clips", {});
    // Real clips are copied in, because the engine has to play them later.
    for (const char* clip : {"pattern.mkv", "tone.mkv"})
        ASSERT_TRUE(
            juce::File(moravio::test::clipPath(clip)).copyFileTo(folder.getChildFile(clip)));
    open();
    auto* vlc = window->getVlc();
    // The menu is shown explicitly before each choice, so that finding it hidden afterwards is the
    // effect of that choice.
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    setLastOpenPath(folder.getFullPathName());
    choose("Open");

    const size_t before = vlc->getCurrentPlayList().size();
    choose("Add All");
    EXPECT_GE(vlc->getCurrentPlayList().size(), before + 1);
    EXPECT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 2000));
    // Adding must not start playback. That can only be seen by giving a wrong start some time to
    // happen before looking.
    pumpFor(300);
    EXPECT_FALSE(vlc->isPlaying());

    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    choose("Play All");
    EXPECT_TRUE(pumpUntil([&] { return vlc->isPlaying(); }, 10000));
    EXPECT_FALSE(window->isMenuVisible());

    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    choose("tone.mkv");
    EXPECT_TRUE(pumpUntil(
        [&] { return vlc->isPlaying() && vlc->getCurrentPlayListItem() == "tone.mkv"; }, 10000));
    EXPECT_FALSE(window->isMenuVisible());
}

TEST_F(FileBrowser, ChosenSubtitleFileIsLoadedIntoThePlayingClip)
{
    const juce::File folder = makeFolder("subs", {});
    folder.getChildFile("tone.srt")
        .replaceWithText("1\n00:00:00,000 --> 00:00:09,000\nHello from the menu\n");
    open();
    ASSERT_TRUE(playClip("tone.mkv"));
    auto* vlc = window->getVlc();
    const std::string playing = vlc->getCurrentPlayListItem();
    // Counted while the clip already plays, so a higher count later comes from the chosen file.
    // The item's name is kept as well, to show that the subtitle did not replace the clip in the
    // player.
    const int tracks = vlc->getSubtitlesCount();

    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    setLastOpenPath(folder.getFullPathName());
    choose("Open");
    choose("tone.srt");
    EXPECT_TRUE(pumpUntil([&] { return vlc->getSubtitlesCount() > tracks; }, 5000));
    EXPECT_EQ(vlc->getCurrentPlayListItem(), playing);
    EXPECT_TRUE(vlc->isPlaying());
    EXPECT_FALSE(window->isMenuVisible());
}

// Names from an old Latin-1 disk overran the heap in JUCE's own listing;
// the subtitle browser lists them by their Latin-1 reading beside the others.
TEST_F(FileBrowser, SubtitleBrowserListsNamesThatAreNotUtf8BesideTheOthers)
{
    const juce::File folder = makeFolder("subs", {"b.srt", "a.nfo", "texts/", ".hidden.srt"});
    // The byte 0xC0 cannot occur in valid UTF-8, but in Latin-1 it is a capital A with a grave
    // accent, which the list must show as the UTF-8 pair C3 80. The folder's C9 and E9 become C3
    // 89 and C3 A9 in the same way.
    const moravio::test::RawNamedEntry oddFile(folder, "\xc0 bout de souffle.srt", false);
    const moravio::test::RawNamedEntry oddFolder(folder, "\xc9t\xe9", true);
    open();
    setLastOpenPath(folder.getFullPathName());
    choose("Subtitles");
    choose("Add...");
    const juce::StringArray shown = level();
    for (const juce::String& entry :
         {juce::String("texts"), juce::String("b.srt"), juce::String("a.nfo"),
          juce::String::fromUTF8("\xc3\x89t\xc3\xa9"),
          juce::String::fromUTF8("\xc3\x80 bout de souffle.srt")})
        EXPECT_TRUE(shown.contains(entry)) << entry << " in " << shown.joinIntoString("|");
    EXPECT_FALSE(shown.contains(".hidden.srt"));
    // Subtitle files come before the others.
    EXPECT_LT(shown.indexOf("b.srt"), shown.indexOf("a.nfo"));
}

TEST_F(FileBrowser, SetAsFrontpageStoresTheFolderAndHidesTheMenu)
{
    const juce::File folder = makeFolder("posters", {});
    open();
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    setLastOpenPath(folder.getFullPathName());
    choose("Open");
    choose("Set as frontpage");
    EXPECT_EQ(window->getSettings().getValue("SETTINGS_POSTER_BROWSER_ROOT_PATH"),
              folder.getFullPathName());
    // Polled, since the menu may close only after choose() has returned.
    EXPECT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 2000));
    EXPECT_EQ(level()[0], "Play All"); // the level was rebuilt in place
}
