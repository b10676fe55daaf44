/*
 * Drives the subtitle menu by its row labels and checks the resulting levels: their rows, width,
 * marked row and the action effects the rows declare. A test opens the player, walks to a level
 * with choose, then compares what the menu shows with what the engine or the settings report.
 * Track changes reach the engine with a delay, so those checks pump messages until a state is
 * reached or a timeout ends the wait. Steps within a test build on the level the previous step
 * left open, so their order matters.
 */
#include "SubtitleTestSupport.h"
#include "files/MediaFiles.h"
#include "menus/PlayerMenus.h"

using moravio::test::pumpUntil;
using moravio::test::strings;

namespace
{
const juce::StringArray lookRows =
    strings({"Add...", "127.0.0.1", "OpenSubtitles.com", "Delay", "Position", "Size", "Opacity",
             "Color", "Outline", "Outline opacity", "Outline Color", "Background opacity",
             "Background Color", "Shadow opacity", "Shadow Color"});

class SubtitleMenu : public moravio::test::SubtitleFixture
{
protected:
    juce::StringArray rowsAfter(std::initializer_list<juce::String> tracks)
    {
        juce::StringArray rows = strings(tracks);
        rows.addArray(lookRows);
        return rows;
    }
    // The engine's current subtitle track, by its listed name.
    juce::String currentTrackName()
    {
        // The id is looked up in the engine's own list, which also holds the "Disable" entry. If
        // no id matches, the result is empty and cannot equal a row's label.
        const int id = window->getVlc()->getCurrentSubtitleIndex();
        for (const auto& track : window->getVlc()->getSubtitles())
            if (track.first == id)
                return "-> " + juce::String::fromUTF8(track.second.c_str());
        return {};
    }
};
} // namespace

TEST_F(SubtitleMenu, WithoutMediaStartsWithNoSubtitlesThenTheFifteenFixedRows)
{
    openWithServices();
    choose("Subtitles");
    // With no clip there are no tracks to list, and the single "No subtitles" row takes their
    // place.
    EXPECT_EQ(level(), rowsAfter({"No subtitles"}));
    EXPECT_EQ(menuWidth(), 600);
    const std::pair<const char*, AbstractMenuItem::ActionEffect> effects[] = {
        {"No subtitles", AbstractMenuItem::ActionAndRefresh},
        {"Add...", AbstractMenuItem::ActionOpensLevel},
        {"127.0.0.1", AbstractMenuItem::ActionOpensLevel},
        {"OpenSubtitles.com", AbstractMenuItem::ActionOpensLevel},
        {"Delay", AbstractMenuItem::ActionOnly},
        {"Position", AbstractMenuItem::ActionOpensLevel},
        {"Size", AbstractMenuItem::ActionOpensLevel},
        {"Opacity", AbstractMenuItem::ActionOnly},
        {"Color", AbstractMenuItem::ActionOnly},
        {"Outline", AbstractMenuItem::ActionOpensLevel},
        {"Shadow Color", AbstractMenuItem::ActionOnly}};
    for (const auto& effect : effects)
        EXPECT_EQ(entry(effect.first).getActionEffect(), effect.second) << effect.first;

    // Choosing it disables subtitles and rebuilds the same level.
    choose("No subtitles");
    // The row's effect is ActionAndRefresh, so the level is rebuilt in place: the rows are the
    // same and the path grows by nothing.
    EXPECT_EQ(level(), rowsAfter({"No subtitles"}));
    EXPECT_EQ(path(), strings({"Menu", "Subtitles"}));
}

TEST_F(SubtitleMenu, TheServiceRowIsNamedAfterTheConfiguredDomain)
{
    writeWindowedSettings();
    open();
    choose("Subtitles");
    // Index 2 is the service row, after "No subtitles" and "Add...". With no endpoint in the
    // settings it shows the default domain.
    EXPECT_EQ(level()[2], "subtitleseeker.com");
    close();
    // Written between close and open so that the second window starts with the new endpoint.
    writeWindowedSettings(
        "<VALUE name=\"SETTINGS_SUBTITLESEEKER_ENDPOINT\" val=\"https://www.example.org/api/\"/>");
    open();
    choose("Subtitles");
    EXPECT_EQ(level()[2], "example.org");
}

TEST_F(SubtitleMenu, ListsTheTracksWithTheMarkOnTheOneShownAndSwitches)
{
    openWithServices();
    // A copy away from the clip's side files, which the engine would load too.
    const juce::File copy = cwd.folder().getChildFile("media/tracks.mkv");
    copy.getParentDirectory().createDirectory();
    ASSERT_TRUE(juce::File(moravio::test::clipPath("tracks.mkv")).copyFileTo(copy));
    window->appendAndPlay(copy.getFullPathName().toStdString());
    // Three entries are the "Disable" entry and the clip's two tracks.
    ASSERT_TRUE(pumpUntil([&] { return subtitleTracks() == 3; }, 10000));
    // The engine lists the tracks before it selects its default one; under
    // load the selection can come a moment later.
    pumpUntil([&] { return window->getVlc()->getCurrentSubtitleIndex() != -1; }, 5000);
    // The wait above is not asserted. Should no track get selected in time, the check of the mark
    // still compares the menu with whatever the engine reports.
    choose("Subtitles");
    const juce::StringArray rows = level();
    ASSERT_EQ(rows.size(), 3 + lookRows.size()) << rows.joinIntoString(" | ");
    EXPECT_EQ(rows[0], "-> Disable");
    EXPECT_TRUE(rows[1].startsWith("-> Track 1")) << rows[1];
    EXPECT_TRUE(rows[2].startsWith("-> Track 2")) << rows[2];
    // Which track is the default is left to the engine, so the expected mark is asked from it and
    // not written out here.
    EXPECT_EQ(marked(), strings({currentTrackName()})) << marked().joinIntoString(" | ");

    const juce::String second = rows[2];
    choose(second);
    EXPECT_TRUE(pumpUntil([&] { return currentTrackName() == second; }, 5000));
    EXPECT_EQ(marked(), strings({second}));
    // The "-> " prefix belongs to each track row's label and is not the mark, so switching tracks
    // moves the mark but leaves the texts equal.
    EXPECT_EQ(level(), rows);

    choose("-> Disable");
    // The engine reports -1 when no subtitle track is shown.
    EXPECT_EQ(window->getVlc()->getCurrentSubtitleIndex(), -1);
    EXPECT_EQ(marked(), strings({"-> Disable"}));
}

TEST_F(SubtitleMenu, PositionMarksTheModeInForce)
{
    openWithServices();
    chooseEach({"Subtitles", "Position"});
    EXPECT_EQ(level(), strings({"Automatic", "Custom"}));
    EXPECT_EQ(menuWidth(), 200);
    EXPECT_EQ(marked(), strings({"Automatic"}));
    choose("Custom");
    // The mark and the context's flag are checked together, since the mark has to follow the mode
    // that is really in force.
    EXPECT_FALSE(menus->context().autoSubtitlesHeight());
    EXPECT_EQ(marked(), strings({"Custom"}));
    choose("Automatic");
    EXPECT_TRUE(menus->context().autoSubtitlesHeight());
    EXPECT_EQ(marked(), strings({"Automatic"}));
}

TEST_F(SubtitleMenu, LookRowsOpenTheEngineOptionLevels)
{
    keepInt("freetype-rel-fontsize");
    openWithServices();
    chooseEach({"Subtitles", "Size"});
    // The expected sizes come from the engine's option list, so the test does not depend on which
    // values it offers.
    const auto sizes = window->getVlc()->getConfigOptionInfoInt("freetype-rel-fontsize");
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(level().size(), (int)sizes.size());
    choose(level()[level().size() - 1]);
    // Rows follow the order of the engine's list, so the last row stands for sizes.back(). The
    // fallback -100 is what an unsaved choice would return.
    EXPECT_EQ(settings().getIntValue("freetype-rel-fontsize", -100), sizes.back().first);
    EXPECT_EQ(window->getVlc()->getConfigOptionInt("freetype-rel-fontsize"), sizes.back().first);

    // Returns from Size to the level that holds the Outline row.
    chooseRecent("Subtitles");
    choose("Outline");
    EXPECT_EQ(level().size(),
              (int)window->getVlc()->getConfigOptionInfoInt("freetype-outline-thickness").size());
}

TEST_F(SubtitleMenu, FileBrowserListsFoldersThenSubtitlesThenOtherFiles)
{
    // A trailing slash makes a folder. The names mix case, kinds and hidden entries so that both
    // the grouping and the sorting show.
    const juce::File folder = makeFolder(
        "subs", {"movie.mkv", "c.txt", "B.SUB", "a.srt", "inner/", ".hidden/", ".h.srt"});
    folder.getChildFile("inner/deep.srt").replaceWithText(moravio::test::srtText("Deep"));
    openWithServices();
    ASSERT_TRUE(playClip("tone.mkv"));
    window->getSettings().setValue("SETTINGS_LAST_OPEN_PATH", folder.getFullPathName());
    chooseEach({"Subtitles", "Add..."});
    // Within the subtitle group the sort ignores case: "a.srt" comes before "B.SUB", which a plain
    // byte order would reverse. Names starting with a dot are left out.
    EXPECT_EQ(level(), strings({"inner", "a.srt", "B.SUB", "c.txt", "movie.mkv"}));
    EXPECT_EQ(menuWidth(), 600);
    const juce::Drawable* subtitle = iconFor(juce::String("srt"));
    EXPECT_EQ(entry("inner").getIcon(), iconFor(folder));
    EXPECT_EQ(entry("inner").getActionEffect(), AbstractMenuItem::ActionOpensLevel);
    for (const char* name : {"a.srt", "B.SUB", "c.txt"})
        EXPECT_EQ(entry(name).getIcon(), subtitle) << name;
    EXPECT_EQ(entry("movie.mkv").getIcon(), nullptr);
    EXPECT_EQ(entry("a.srt").getActionEffect(), AbstractMenuItem::ActionOnly);

    // A sub-folder becomes the last path, where downloads go.
    choose("inner");
    EXPECT_EQ(level(), strings({"deep.srt"}));
    EXPECT_EQ(window->getSettings().getValue("SETTINGS_LAST_OPEN_PATH"),
              folder.getChildFile("inner").getFullPathName());

    // Choosing a file loads it into the playing clip and closes the menu.
    const int before = subtitleTracks();
    choose("deep.srt");
    EXPECT_TRUE(waitForTracksAbove(before));
    EXPECT_TRUE(pumpUntil([&] { return !window->isMenuVisible(); }, 3000));

    // A folder handed to the file action is ignored.
    window->setMenuTreeVisibleAndUpdateMenuButtonIcon(true);
    MenuItem item;
    menus->subtitles().onMenuOpenSubtitleFile(item, folder);
    // Gives a close that might have been posted the time to run; without it the menu could still
    // be visible merely because nothing had been handled yet.
    moravio::test::pumpFor(20);
    EXPECT_TRUE(window->isMenuVisible());
}
