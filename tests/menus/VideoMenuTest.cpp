/*
 * Walks the Video menu by row name and checks, after a choice, the rows shown, the rows marked and
 * the value now held by the engine or the settings. The fixture's SetUp writes the settings and
 * opens the window before each test body runs. Tests that need a picture or tracks play a clip
 * first and poll, because the engine fills those lists some time after playback begins. Steps
 * within a test build on each other: choose acts on the level now open, while chooseRecent goes
 * back to one already passed.
 */
#include "OptionMenuSupport.h"
#include "controls/ControlComponent.h"
#include "support/ScreenPixels.h"

using moravio::test::strings;

namespace
{
class VideoMenu : public moravio::test::OptionMenuFixture
{
protected:
    void SetUp() override
    {
        // The settings file has to be in place before open, since the window takes its starting
        // state from it.
        writeWindowedSettings();
        open();
    }
};
} // namespace

TEST_F(VideoMenu, ListsItsSevenLevels)
{
    choose("Video");
    EXPECT_EQ(level(), strings({"Speed", "Zoom", "Aspect Ratio", "Select Track", "Adjust",
                                "Deinterlace", "Deint. mode"}));
    // These rows lead to further levels and are not values in force, so none of them carries a
    // mark.
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_FALSE(window->isBrowsingFiles());
}

TEST_F(VideoMenu, AspectRatioMarksOnlyTheRatioInForce)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    chooseEach({"Video", "Aspect Ratio"});
    EXPECT_EQ(level(), strings({"Original", "1:1", "4:3", "16:10", "16:9", "2.21:1", "2.35:1",
                                "2.39:1", "5:4"}));
    EXPECT_EQ(marked(), strings({"Original"}));

    choose("16:9");
    EXPECT_EQ(window->getVlc()->getAspect(), "16:9");
    EXPECT_EQ(marked(), strings({"16:9"}));

    choose("Original");
    EXPECT_EQ(window->getVlc()->getAspect(), "");
    EXPECT_EQ(marked(), strings({"Original"}));

    // A ratio that is not in whole numbers reaches the engine too: the 4:3
    // picture gets black bands above and below, and the ratio its mark.
    choose("2.35:1");
    const auto w = window->getScreenBounds();
    // The sampled area must lie inside the upper black band. In a window of 1280 by 960, a picture
    // of full width at 2.35:1 is about 545 high and leaves about 207 dark rows above it; the
    // rectangle covers x 128 to 768 and y 60 to 180, so it stays clear of the picture.
    const juce::Rectangle<int> topBand(w.getX() + w.getWidth() / 10, w.getY() + w.getHeight() / 16,
                                       w.getWidth() / 2, w.getHeight() / 8);
    const juce::File shot = cwd.folder().getChildFile("screen.png");
    // Each poll takes a new screenshot, because the picture changes some time after the choice. A
    // share above 0.9 lets a few bright pixels pass.
    EXPECT_TRUE(moravio::test::pumpUntil(
        [&]
        {
            return moravio::test::share(moravio::test::screenshotTo(shot), topBand,
                                        moravio::test::isDark) > 0.9;
        },
        15000))
        << "the picture did not change to 2.35:1";
    EXPECT_EQ(marked(), strings({"2.35:1"}));
}

TEST_F(VideoMenu, ZoomIsAppliedWithoutAutomaticCropAndStored)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    // The crop choices come from the video output, which opens with the picture.
    ASSERT_TRUE(
        moravio::test::pumpUntil([&] { return window->getVlc()->getCropList().size() > 2; }, 5000));
    chooseEach({"Video", "Zoom"});
    // The crop used below is the third row, so at least three must exist; a failed ASSERT ends the
    // test here.
    ASSERT_GT(level().size(), 2);
    EXPECT_EQ(level()[0], "Original");
    EXPECT_EQ(marked(), strings({"Original"}));

    // The crop is picked by position because its name comes from the engine, and is then compared
    // by whatever text the row had.
    const juce::String crop = level()[2];
    choose(crop);
    EXPECT_EQ(juce::String(window->getVlc()->getCrop()), crop);
    EXPECT_FALSE(window->getVlc()->isAutoCrop());
    EXPECT_EQ(settings().getValue("SETTINGS_CROP"), crop);
    EXPECT_EQ(marked(), strings({crop}));

    choose("Original");
    EXPECT_EQ(window->getVlc()->getCrop(), "");
    // The key must still exist. With "unset" as the default, the next check also tells a stored
    // value from a removed key.
    EXPECT_TRUE(settings().containsKey("SETTINGS_CROP"));
    EXPECT_EQ(settings().getValue("SETTINGS_CROP", "unset"), "");
}

TEST_F(VideoMenu, DeinterlaceChoicesAreMarkedAtOnceAndStoredUnderTheirOptions)
{
    keepInt("deinterlace");
    keepString("deinterlace-mode");
    auto* vlc = window->getVlc();

    chooseEach({"Video", "Deinterlace"});
    const auto filters = vlc->getConfigOptionInfoInt("deinterlace");
    ASSERT_FALSE(filters.empty());
    // The expected rows come from the engine's own option list, so the test holds for whatever
    // number of filters it offers.
    EXPECT_EQ(level().size(), (int)filters.size());
    for (const auto& filter : filters)
    {
        // The engine's names are UTF-8 bytes and have to be decoded as such before they are
        // compared with row texts.
        choose(juce::String::fromUTF8(filter.second.c_str()));
        EXPECT_EQ(marked(), strings({juce::String::fromUTF8(filter.second.c_str())}));
        EXPECT_EQ(vlc->getConfigOptionInt("deinterlace"), filter.first);
        // A missing key reads as -100. Without a default it would read as 0, which could equal a
        // filter's value and hide a failed write.
        EXPECT_EQ(settings().getIntValue("deinterlace", -100), filter.first);
    }

    chooseRecent("Video");
    choose("Deint. mode");
    const auto modes = vlc->getConfigOptionInfoString("deinterlace-mode").second;
    // The second mode is chosen below, so the list needs at least two entries.
    ASSERT_GT(modes.size(), 1u);
    const auto& mode = modes[1];
    choose(juce::String::fromUTF8(mode.second.c_str()));
    EXPECT_EQ(marked(), strings({juce::String::fromUTF8(mode.second.c_str())}));
    EXPECT_EQ(vlc->getConfigOptionString("deinterlace-mode"), mode.first);
    EXPECT_EQ(settings().getValue("deinterlace-mode"), juce::String(mode.first));
}

TEST_F(VideoMenu, AdjustTogglesTheFilterAndOpensItsSliders)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    chooseEach({"Video", "Adjust"});
    EXPECT_EQ(level(), strings({"Enable", "Contrast", "Brightness", "Saturation", "Hue", "Gamma"}));
    EXPECT_TRUE(marked().isEmpty());
    choose("Enable");
    EXPECT_TRUE(window->getVlc()->getVideoAdjust());
    EXPECT_EQ(marked(), strings({"Enable"}));

    choose("Gamma");
    auto& panel = window->getControlComponent()->secondaryPanel();
    EXPECT_TRUE(panel.isVisible());
    // The panel opens beside the menu: still "Enable" and the five sliders.
    EXPECT_EQ(level().size(), 6); // a slider entry leaves the level as it is
}

TEST_F(VideoMenu, EmptyTrackListsGiveEmptyLevelsThatLeadBack)
{
    // Nothing plays: the engine reports no tracks.
    chooseEach({"Video", "Select Track"});
    EXPECT_TRUE(level().isEmpty());
    // An empty level still counts as a step of the path, which is what lets chooseRecent lead back
    // from it.
    EXPECT_EQ(path(), strings({"Menu", "Video", "Select Track"}));
    chooseRecent("Video");
    EXPECT_EQ(level().size(), 7);

    // "Sound" is a row of the top level, so the walk has to return there first.
    chooseRecent("Menu");
    chooseEach({"Sound", "Select Track"});
    EXPECT_TRUE(level().isEmpty());
    chooseRecent("Sound");
    EXPECT_EQ(level().size(), 7);
}

TEST_F(VideoMenu, VideoTracksAreListedWithTheCurrentOneMarked)
{
    ASSERT_TRUE(playClip("tone.mkv"));
    ASSERT_TRUE(moravio::test::pumpUntil(
        [&] { return window->getVlc()->getVideoTrackList().size() >= 2; }, 5000));
    chooseEach({"Video", "Select Track"});
    const auto tracks = window->getVlc()->getVideoTrackList();
    ASSERT_EQ(level().size(), (int)tracks.size());
    // The current track is known by its id, the first half of each pair; the second half is the
    // name its row shows.
    const int current = window->getVlc()->getVideoTrack();
    for (const auto& track : tracks)
    {
        if (track.first == current)
        {
            EXPECT_EQ(marked(), strings({juce::String::fromUTF8(track.second.c_str())}));
        }
    }
}
