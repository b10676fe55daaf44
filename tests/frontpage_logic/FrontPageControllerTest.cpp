// What the pointer, the wheel and the background task do to the front page,
// on a real page of a scratch folder, without a window.
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const float W = 1200.f;
const float H = 800.f;

std::string path(const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

// A folder "root" holding a folder "extra" and thirteen clips: fourteen
// tiles, twelve a page.
class FrontPageControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.createDirectory());
        ASSERT_TRUE(root.getChildFile("extra").createDirectory());
        for (int i = 0; i < 13; ++i)
            ASSERT_TRUE(
                root.getChildFile("film" + juce::String(i).paddedLeft('0', 2) + ".mkv").create());
        page->setPosterService({moravio::test::LocalHttpServer::refusedBase(), ""});
        page->setMediaRootPath(path(root));
    }
    void TearDown() override
    {
        controller.reset();
        page.reset();
        folder.deleteRecursively();
    }
    juce::Point<float> centreOf(int screenIndex) const
    {
        return page->getButtonAt(screenIndex, W, H).getCentre();
    }

    juce::File folder = juce::File::createTempFile("frontpage-controller");
    juce::File root = folder.getChildFile("root");
    std::unique_ptr<IconMenu> page = std::make_unique<IconMenu>(folder.getChildFile("thumbnails"));
    std::vector<std::string> played;
    std::unique_ptr<FrontPageController> controller = std::make_unique<FrontPageController>(
        *page, [this](const std::string& file) { played.push_back(file); });
};
} // namespace

TEST_F(FrontPageControllerTest, AClickOpensAFolderPlaysAFileOrScrollsTheStrip)
{
    const float stripY = H * 0.985f;
    const struct
    {
        const char* what;
        juce::Point<float> at;
        bool repaint;
        juce::File folderAfter;
        std::vector<std::string> playedAfter;
    } clicks[] = {
        {"a clip", centreOf(1), false, root, {path(root.getChildFile("film00.mkv"))}},
        {"between the rows", {600.f, 385.f}, false, root, {}},
        {"a folder", centreOf(0), true, root.getChildFile("extra"), {}},
        {"the up tile", centreOf(0), true, root, {}},
        {"the strip's right arrow", {W - 5.f, stripY}, true, root, {}},
        {"a clip of the next page",
         centreOf(11),
         false,
         root,
         {path(root.getChildFile("film12.mkv"))}},
    };
    for (const auto& click : clicks)
    {
        SCOPED_TRACE(click.what);
        played.clear();
        EXPECT_EQ(controller->clicked(click.at.x, click.at.y, W, H), click.repaint);
        EXPECT_EQ(page->getCurrentFolder(), path(click.folderAfter));
        EXPECT_EQ(played, click.playedAfter);
    }
    played.clear();
    EXPECT_FALSE(controller->openEntry(""));
    EXPECT_TRUE(played.empty());
}

TEST_F(FrontPageControllerTest, TheWheelTurnsThePages)
{
    const struct
    {
        float deltaY;
        bool reversed;
        bool repaint;
        int startAfter;
    } turns[] = {
        {-0.5f, false, true, 2}, // down: the next page, held to the last full one
        {-0.5f, false, true, 2}, {0.f, false, false, 2}, {0.5f, false, true, 0},
        {0.5f, true, true, 2},   {-0.5f, true, true, 0},
    };
    for (const auto& turn : turns)
    {
        SCOPED_TRACE(testing::Message() << turn.deltaY << (turn.reversed ? " reversed" : ""));
        EXPECT_EQ(controller->wheelMoved(turn.deltaY, turn.reversed), turn.repaint);
        EXPECT_EQ(page->getMediaStartIndex(), turn.startAfter);
    }
}

TEST_F(FrontPageControllerTest, ThePointerHighlightsTheTileUnderIt)
{
    const juce::Point<float> tile = centreOf(3);
    EXPECT_TRUE(controller->pointerMoved(tile.x, tile.y, W, H));
    EXPECT_EQ(page->getHighlightedTile(), 3);
    EXPECT_FALSE(controller->pointerMoved(tile.x + 1.f, tile.y, W, H)) << "nothing changed";
    EXPECT_FALSE(controller->dragged(tile.x, tile.y, W, H)) << "a drag off the strip";
}

TEST_F(FrontPageControllerTest, PreviewsAreMadeOnlyWhileThePageIsOnScreen)
{
    const juce::File clip = root.getChildFile("film00.mkv");
    ASSERT_TRUE(juce::File(moravio::test::clipPath("pattern.mkv")).copyFileTo(clip));
    page->setMediaRootPath(path(root));

    for (int step = 0; step < 20; ++step)
        EXPECT_FALSE(controller->backgroundStep(false));
    EXPECT_TRUE(page->getCatalog().get(clip).isNull());

    // A file chosen on the page holds the previews back while it starts,
    // until the page has given way to it and shows again.
    controller->openEntry(path(root.getChildFile("film01.mkv")));
    ASSERT_EQ(1u, played.size());
    for (int step = 0; step < 20; ++step)
        EXPECT_TRUE(controller->backgroundStep(true)) << "looked at again while the file starts";
    EXPECT_FALSE(page->getCatalog().holds(clip));
    EXPECT_FALSE(controller->backgroundStep(false));

    bool changed = false;
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;
    while (juce::Time::getMillisecondCounter() < deadline &&
           !page->getCatalog().get(clip).isValid())
    {
        changed = controller->backgroundStep(true) || changed;
        juce::Thread::sleep(FrontPageController::previewStepMs / 5);
    }
    EXPECT_TRUE(changed);
    EXPECT_TRUE(page->getCatalog().get(clip).isValid());
}

// From the drive list, a drive's up tile leads back to the drive list, not
// up to "/" and no further.
TEST_F(FrontPageControllerTest, TheUpTileAtADrivesTopReturnsToTheDriveList)
{
    page->setMediaRootPath(path(folder.getChildFile("gone"))); // no root: the drives
    ASSERT_EQ(page->getCurrentFolder(), "");
    ASSERT_EQ(page->getMediaAtScreenIndex(1), "/");
    controller->clicked(centreOf(1).x, centreOf(1).y, W, H);
    ASSERT_EQ(page->getCurrentFolder(), "/");
    ASSERT_EQ(page->itemIndexOf(0), IconMenu::UpFolderIndex);
    EXPECT_TRUE(controller->clicked(centreOf(0).x, centreOf(0).y, W, H));
    EXPECT_EQ(page->getCurrentFolder(), "");
    EXPECT_EQ(page->getMediaAtScreenIndex(1), "/");
    EXPECT_TRUE(played.empty());
}

// Files added to the folder show when the page shows again; nothing is
// listed again while the folder is as it was.
TEST_F(FrontPageControllerTest, AChangedFolderIsListedAgainKeepingThePage)
{
    ASSERT_EQ(page->getTotal(), 14);
    page->scrollUp();
    page->setHighlightedTile(3);
    const int start = page->getMediaStartIndex();
    EXPECT_FALSE(page->relistIfChanged());

    ASSERT_TRUE(root.getChildFile("film13.mkv").create());
    ASSERT_TRUE(root.getChildFile("notes.txt").create());
    // The same second on a coarse file system: the time is set apart.
    ASSERT_TRUE(root.setLastModificationTime(juce::Time::getCurrentTime() + juce::RelativeTime(5)));
    EXPECT_TRUE(page->relistIfChanged());
    EXPECT_EQ(page->getTotal(), 15);
    EXPECT_EQ(page->getMediaStartIndex(), start);
    EXPECT_EQ(page->getHighlightedTile(), 3);
    EXPECT_FALSE(page->relistIfChanged());

    // Files removed too.
    ASSERT_TRUE(root.getChildFile("film00.mkv").deleteFile());
    ASSERT_TRUE(
        root.setLastModificationTime(juce::Time::getCurrentTime() + juce::RelativeTime(10)));
    EXPECT_TRUE(page->relistIfChanged());
    EXPECT_EQ(page->getTotal(), 14);
}
