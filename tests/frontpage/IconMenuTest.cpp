#include "frontpage/IconMenu.h"
#include "TempFolder.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using moravio::test::clipPath;
using moravio::test::LocalHttpServer;

const float W = 1200.f;
const float H = 800.f;
// The window of 1200 x 800 leaves 776 for the tiles and a strip 24 high at the bottom. The arrows
// at the strip's ends are squares of that same 24.
const float stripTop = 0.97f * H;
const float stripHeight = H - stripTop;

// The TempFolder base is constructed before the menu member and destroyed after it, so the
// folder's path is ready when the menu is given its cache file.
class IconMenuTest : public ::testing::Test, protected TempFolder
{
protected:
    std::unique_ptr<IconMenu> menu = std::make_unique<IconMenu>(folder.getChildFile("thumbnails"));

    // The default service refuses connections, so a test that starts no server of its own gets no
    // poster and stays off the network.
    void SetUp() override { menu->setPosterService({LocalHttpServer::refusedBase(), ""}); }
    void TearDown() override { menu.reset(); }
    // A trailing slash asks for a folder. Otherwise an empty file is created along with its
    // parents, which is enough for listing because the listing tests go by names alone.
    juce::File make(const juce::String& relative) const
    {
        const juce::File file = folder.getChildFile(relative);
        if (relative.endsWithChar('/'))
            file.createDirectory();
        else
        {
            file.getParentDirectory().createDirectory();
            file.create();
        }
        return file;
    }
    // The number is padded to two digits so that name order equals number order: film02 comes
    // before film10.
    juce::File makeFiles(const juce::String& sub, int count) const
    {
        for (int i = 0; i < count; ++i)
            make(sub + "/film" + juce::String(i).paddedLeft('0', 2) + ".mkv");
        return folder.getChildFile(sub);
    }
    static std::string path(const juce::File& f) { return f.getFullPathName().toStdString(); }
    // Paints one page off screen. The image starts out transparent, so whatever colour a test
    // finds was put there by paintMenu().
    juce::Image paint() const
    {
        juce::Image image(juce::Image::ARGB, (int)W, (int)H, true);
        juce::Graphics g(image);
        menu->paintMenu(g, W, H);
        return image;
    }
};

TEST_F(IconMenuTest, TilesRunColumnByColumnOverTheWindow)
{
    // margin 19.4, gaps 2.4 and 7.76, tiles 191.53 x 364.72
    const struct
    {
        int screenIndex;
        float x, y;
    } tiles[] = {
        {0, 19.4f, 19.4f}, {1, 19.4f, 391.88f}, {2, 213.333f, 19.4f}, {11, 989.067f, 391.88f}};
    // Six columns of two tiles: index 2 starts the second column at 19.4 + 191.533 + 2.4 =
    // 213.333, and index 11 is the lower tile of the last column at 19.4 + 5 x 193.933 = 989.067.
    for (const auto& t : tiles)
    {
        const auto r = menu->getButtonAt(t.screenIndex, W, H);
        EXPECT_NEAR(t.x, r.getX(), 0.01) << t.screenIndex;
        EXPECT_NEAR(t.y, r.getY(), 0.01) << t.screenIndex;
        EXPECT_NEAR(191.533f, r.getWidth(), 0.01);
        EXPECT_NEAR(364.72f, r.getHeight(), 0.01);
    }
    // Points just inside and outside the edges. Tile 0 ends at x 210.93 and the next column starts
    // at 213.33, so 212 hits the gap; y 385 falls between the rows (384.12 to 391.88); y 780 is
    // already in the strip. The last point is a tenth of a unit above the bottom of tile 11, at
    // 756.6.
    const struct
    {
        float x, y;
        int screenIndex;
    } hits[] = {{19.4f, 19.4f, 0},  {19.3f, 19.4f, -1},  {214.f, 392.f, 3},    {212.f, 100.f, -1},
                {600.f, 385.f, -1}, {1180.f, 780.f, -1}, {1180.0f, 756.5f, 11}};
    for (const auto& h : hits)
        EXPECT_EQ(h.screenIndex, menu->getButtonIndexAt(h.x, h.y, W, H)) << h.x << "," << h.y;
}

TEST_F(IconMenuTest, ThirteenEntriesWithAnUpTileScrollByTheStrip)
{
    const juce::File sub = makeFiles("root/sub", 13);
    menu->setMediaRootPath(path(folder.getChildFile("root")));
    menu->setCurrentMediaRootPath(path(sub));
    // The up tile counts as an entry, so 13 files give 14.
    EXPECT_EQ(14, menu->getTotal());
    EXPECT_EQ(IconMenu::UpFolderIndex, menu->itemIndexOf(0));
    EXPECT_EQ(path(folder.getChildFile("root")), menu->getMediaAtScreenIndex(0));

    // The right arrow: the next page, held to the last full one.
    EXPECT_TRUE(menu->clickOrDrag(W - stripHeight / 2, stripTop + stripHeight / 2, W, H));
    // With 14 entries and 12 tiles the last full page starts at 14 - 12 = 2, not at 12.
    EXPECT_EQ(2, menu->getMediaStartIndex());
    EXPECT_EQ(IconMenu::UpFolderIndex, menu->itemIndexOf(0));
    // The up tile keeps slot 0 on a scrolled page and the files move behind it: slot 1 with start
    // 2 shows film02, and slot 11 the last one, film12.
    EXPECT_EQ(path(sub.getChildFile("film02.mkv")), menu->getMediaAtScreenIndex(1));

    // The thumb covers 12/14 of the track, from 2/14.
    const juce::Image image = paint();
    const int y = (int)(stripTop + stripHeight / 2);
    const float track = W - 2 * stripHeight;
    int first = -1, last = -1;
    // Scans one row through the middle of the strip for the thumb's exact grey. The track is 1152
    // wide, so the thumb should start near 24 + 164.6 = 188.6 and be about 987 long; two pixels
    // are allowed for rounding.
    for (int x = 0; x < (int)W; ++x)
        if (image.getPixelAt(x, y) == juce::Colours::grey)
        {
            if (first < 0)
                first = x;
            last = x;
        }
    EXPECT_NEAR(stripHeight + track * 2 / 14, first, 2);
    EXPECT_NEAR(track * 12 / 14, last - first + 1, 2);

    // The left arrow and the wheel.
    EXPECT_TRUE(menu->clickOrDrag(stripHeight / 2, stripTop + 1, W, H));
    EXPECT_EQ(0, menu->getMediaStartIndex());
    // scrollUp() raises the start index and scrollDown() lowers it, with the same limits as the
    // arrows.
    menu->scrollUp();
    EXPECT_EQ(2, menu->getMediaStartIndex());
    menu->scrollDown();
    EXPECT_EQ(0, menu->getMediaStartIndex());
    // Above the strip nothing scrolls.
    EXPECT_FALSE(menu->clickOrDrag(W - 1, stripTop - 1, W, H));
}

TEST_F(IconMenuTest, TheTrackSetsThePageFromEitherEnd)
{
    menu->setMediaRootPath(path(makeFiles("long", 40)));
    const float y = stripTop + 1;
    // Forty entries put the last page at 40 - 12 = 28. The middle of the track is half of that,
    // 14, and a point just short of the right arrow must still reach 28.
    const struct
    {
        float x;
        int start;
    } clicks[] = {{stripHeight, 0}, {W / 2, 14}, {W - stripHeight - 0.01f, 28}};
    for (const auto& c : clicks)
    {
        EXPECT_TRUE(menu->clickOrDrag(c.x, y, W, H));
        EXPECT_EQ(c.start, menu->getMediaStartIndex()) << c.x;
    }

    // Twelve entries or fewer: no strip is painted, a click there still
    // counts and the page stays at 0.
    menu->setMediaRootPath(path(makeFiles("short", 12)));
    EXPECT_TRUE(menu->clickOrDrag(W - 1, y, W, H));
    EXPECT_EQ(0, menu->getMediaStartIndex());
    EXPECT_NE(juce::Colours::darkgrey, paint().getPixelAt((int)W / 2, (int)y));
}

TEST_F(IconMenuTest, ThePaletteWrapsAtTen)
{
    const struct
    {
        int index;
        juce::uint8 r, g, b;
    } colours[] = {{0, 162, 0, 255}, {10, 162, 0, 255}, {20, 162, 0, 255},
                   {1, 0, 171, 169}, {9, 51, 153, 51},  {19, 51, 153, 51}};
    for (const auto& c : colours)
        EXPECT_EQ(juce::Colour(c.r, c.g, c.b), IconMenu::paletteColour(c.index)) << c.index;
}

TEST_F(IconMenuTest, ListsFoldersFirstThenMediaByName)
{
    for (const char* name : {"root/b.srt", "root/A.mkv", "root/c.txt", "root/.hidden.mkv",
                             "root/Zed/", "root/alpha/", "root/e.AVI"})
        make(name);
    menu->setMediaRootPath(path(folder.getChildFile("root")));
    std::vector<std::string> shown;
    for (int s = 0; s < IconMenu::pageSize; ++s)
        shown.push_back(juce::File(menu->getMediaAtScreenIndex(s)).getFileName().toStdString());
    // Subtitles, text files and dot files are left out, the extension matches in either case, and
    // names sort without regard to case. At the root there is no up tile, so the first folder
    // takes slot 0, and slots past the last entry give an empty path.
    EXPECT_EQ((std::vector<std::string>{"alpha", "Zed", "A.mkv", "e.AVI", "", "", "", "", "", "",
                                        "", ""}),
              shown);
    EXPECT_EQ(3, menu->getTotal() - 1);

    // A folder of folders stands for the first movie of its first folder;
    // an empty folder for nothing.
    make("deep/a/x.mkv");
    make("deep/b/y.mkv");
    make("deep/a/inner/z.mkv");
    // A movie directly in a folder wins over one in its subfolder: x.mkv is taken, not
    // inner/z.mkv.
    EXPECT_EQ(folder.getChildFile("deep/a/x.mkv"),
              menu->findFirstMovie(folder.getChildFile("deep")));
    EXPECT_EQ(juce::File(), menu->findFirstMovie(make("empty/")));
}

// Names from an old Latin-1 disk ("\xC0" is a capital A grave) overran the
// heap in JUCE's own listing; the entries beside them still show.
TEST_F(IconMenuTest, NamesThatAreNotUtf8LeaveTheOtherEntriesListed)
{
    const juce::File root = make("odd/");
    make("odd/b.mkv");
    make("odd/Films/a.mkv");
    // Neither name can be converted to valid UTF-8 text, so both entries are left out and take no
    // slot: the third one stays empty.
    const moravio::test::RawNamedEntry oddFile(root, "\xc0 bout de souffle.mkv", false);
    const moravio::test::RawNamedEntry oddFolder(root, "\xc9t\xe9 \x80", true);
    menu->setMediaRootPath(path(root));
    std::vector<std::string> shown;
    for (int s = 0; s < 3; ++s)
        shown.push_back(juce::File(menu->getMediaAtScreenIndex(s)).getFileName().toStdString());
    EXPECT_EQ((std::vector<std::string>{"Films", "b.mkv", ""}), shown);
    // The folder stands for a movie it really holds.
    EXPECT_EQ(folder.getChildFile("odd/b.mkv"), menu->findFirstMovie(root));
}

TEST_F(IconMenuTest, AMissingRootListsTheDrivesWithTheHint)
{
    menu->setMediaRootPath(path(folder.getChildFile("gone")));
    EXPECT_EQ("", menu->getCurrentFolder());
    // The up tile stands for a parent that does not exist: blank and inert.
    EXPECT_EQ(IconMenu::UpFolderIndex, menu->itemIndexOf(0));
    EXPECT_EQ("", menu->getMediaAtScreenIndex(0));
    EXPECT_EQ("/", menu->getMediaAtScreenIndex(1));
    const juce::Image image = paint();
    int white = 0;
    // Looks for the hint's white text in the 48 rows just above the strip.
    for (int y = (int)(stripTop - 2 * stripHeight); y < (int)stripTop; ++y)
        for (int x = 0; x < (int)W; ++x)
            white += image.getPixelAt(x, y) == juce::Colours::white ? 1 : 0;
    EXPECT_GT(white, 100);
}

TEST_F(IconMenuTest, TheBackgroundPassFillsEveryTileWithAPosterOrAThumbnail)
{
    LocalHttpServer posters;
    menu->setPosterService({posters.base(), ""});
    juce::MemoryOutputStream poster;
    juce::Image green(juce::Image::RGB, 30, 45, false);
    green.clear(green.getBounds(), juce::Colours::green);
    juce::JPEGImageFormat().writeImageToStream(green, poster);
    posters.serve("/poster.jpg", poster.getMemoryBlock());
    posters.serve("/?i=&t=inner", "{\"Poster\":\"" + posters.base() + "/poster.jpg\"}");

    // An audio file comes first: it gets no thumbnail, and must not hold up
    // the entries after it.
    ASSERT_TRUE(juce::File(clipPath("audio.mp3")).copyFileTo(make("root/a sound.mpa")));
    ASSERT_TRUE(juce::File(clipPath("colours.mkv")).copyFileTo(make("root/b film.mkv")));
    ASSERT_TRUE(juce::File(clipPath("pattern.mkv")).copyFileTo(make("root/c/d/inner.mkv")));
    // A folder whose only entry is an empty playlist (it cannot be seeked),
    // and one with no media at all.
    ASSERT_TRUE(make("root/e/empty.m3u").create());
    ASSERT_TRUE(make("root/f/notes.txt").create());
    menu->setMediaRootPath(path(folder.getChildFile("root")));

    const auto deadline = juce::Time::getMillisecondCounter() + 120000;
    while (menu->updatePreviews() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep(20);
    // The tiles without a picture are remembered for the run under their own
    // keys: later passes (every repaint wakes one) ask neither the poster
    // service nor the engine again.
    const int requests = posters.requests().size();
    for (int pass = 0; pass < 5; ++pass)
        EXPECT_FALSE(menu->updatePreviews()) << "pass " << pass;
    EXPECT_EQ(requests, posters.requests().size());

    auto& catalog = menu->getCatalog();
    EXPECT_TRUE(catalog.get(folder.getChildFile("root/a sound.mpa")).isNull());
    const juce::Image thumbnail = catalog.get(folder.getChildFile("root/b film.mkv"));
    ASSERT_TRUE(thumbnail.isValid());
    EXPECT_EQ(400, thumbnail.getHeight());
    const juce::Image folderPoster = catalog.get(folder.getChildFile("root/c"));
    ASSERT_TRUE(folderPoster.isValid());
    EXPECT_EQ(45, folderPoster.getHeight());
    // Nothing was left to do: the catalog was saved.
    EXPECT_TRUE(catalog.holds(folder.getChildFile("root/e")));
    EXPECT_TRUE(catalog.get(folder.getChildFile("root/e")).isNull());
    EXPECT_TRUE(catalog.holds(folder.getChildFile("root/f")));
    // Nothing was left to do: the catalog was saved, under full paths.
    EXPECT_EQ((std::vector<std::string>{path(folder.getChildFile("root/b film.mkv")),
                                        path(folder.getChildFile("root/c"))}),
              ImageCatalogCache(folder.getChildFile("thumbnails")).indexKeys());
}

TEST_F(IconMenuTest, PaintingDoesNotWaitForThePosterService)
{
    LocalHttpServer silent(LocalHttpServer::Answers::Never);
    menu->setPosterService({silent.base(), ""});
    // A film the engine opens: the service is asked once it is known to
    // carry no cover.
    ASSERT_TRUE(juce::File(clipPath("colours.mkv")).copyFileTo(make("root/film.mkv")));
    menu->setMediaRootPath(path(folder.getChildFile("root")));
    std::atomic<bool> done{false};
    std::thread pass(
        [&]
        {
            while (menu->updatePreviews() && silent.requests().isEmpty())
                juce::Thread::sleep(20);
            done = true;
        });
    // The request is pending (it ends after a second without an answer)...
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    while (silent.requests().isEmpty() && !done && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep(1);
    // ...and a page is painted meanwhile.
    paint();
    const bool paintedWhilePending = !done;
    pass.join();
    EXPECT_TRUE(paintedWhilePending);
}
} // namespace
