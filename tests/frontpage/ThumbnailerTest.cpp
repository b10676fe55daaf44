#include "frontpage/Thumbnailer.h"
#include "TempFolder.h"
#include "frontpage/ImageCatalog.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using moravio::test::clipPath;

class ThumbnailerTest : public ::testing::Test, protected TempFolder
{
protected:
    std::unique_ptr<ImageCatalog> catalog =
        std::make_unique<ImageCatalog>(folder.getChildFile("thumbnails"));
    // Drives the thumbnailer as the front page's background pass does, until
    // it is idle or the time-out (ms) passes; false on a time-out.
    static bool runUntilIdle(Thumbnailer& thumbnailer, int timeoutMs)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32)timeoutMs;
        while (thumbnailer.workStep())
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return false;
            juce::Thread::sleep(20);
        }
        return true;
    }
};

juce::Colour averageOf(const juce::Image& image, juce::Rectangle<int> area)
{
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = area.getY(); y < area.getBottom(); y += 4)
        for (int x = area.getX(); x < area.getRight(); x += 4, ++n)
        {
            const auto c = image.getPixelAt(x, y);
            r += c.getRed();
            g += c.getGreen();
            b += c.getBlue();
        }
    return juce::Colour((juce::uint8)(r / n), (juce::uint8)(g / n), (juce::uint8)(b / n));
}

TEST_F(ThumbnailerTest, StacksTheFramesNearTwentyAndFortyPercentInTheirColours)
{
    // The clip is green to 10 %, red to 30 % and blue after: the top half
    // must come from after the seek to 20 %, the bottom from near 40 %.
    const juce::File media(clipPath("colours.mkv"));
    const juce::File item = folder.getChildFile("A film.mkv");
    Thumbnailer thumbnailer(*catalog);
    ASSERT_TRUE(thumbnailer.startGeneration(item, media));
    EXPECT_TRUE(thumbnailer.busyOn(item));
    EXPECT_FALSE(thumbnailer.busyOn(media));
    ASSERT_TRUE(runUntilIdle(thumbnailer, 60000));
    EXPECT_FALSE(thumbnailer.busyOn(item));

    const juce::Image picture = catalog->get(item);
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(300, picture.getWidth());
    EXPECT_EQ(400, picture.getHeight());
    const auto top = averageOf(picture, {0, 0, 300, 200});
    const auto bottom = averageOf(picture, {0, 200, 300, 200});
    EXPECT_GT(top.getRed(), 200) << top.toDisplayString(false);
    EXPECT_LT(top.getGreen(), 60) << top.toDisplayString(false);
    EXPECT_LT(top.getBlue(), 60) << top.toDisplayString(false);
    EXPECT_GT(bottom.getBlue(), 200) << bottom.toDisplayString(false);
    EXPECT_LT(bottom.getRed(), 60) << bottom.toDisplayString(false);
    EXPECT_LT(bottom.getGreen(), 60) << bottom.toDisplayString(false);

    // A second item right after the first.
    const juce::File second = folder.getChildFile("Another.mkv");
    ASSERT_TRUE(thumbnailer.startGeneration(second, media));
    ASSERT_TRUE(runUntilIdle(thumbnailer, 60000));
    EXPECT_TRUE(catalog->get(second).isValid());
}

TEST_F(ThumbnailerTest, AnAudioOnlyFileTimesOutAndStoresNothing)
{
    const juce::File media(clipPath("audio.mp3"));
    Thumbnailer thumbnailer(*catalog);
    ASSERT_TRUE(thumbnailer.startGeneration(media, media));
    ASSERT_TRUE(runUntilIdle(thumbnailer, 60000));
    EXPECT_TRUE(catalog->get(media).isNull());
    // It stays the current item until the next one starts.
    EXPECT_TRUE(thumbnailer.busyOn(media));
}

TEST_F(ThumbnailerTest, DestroyingItMidGenerationStoresNothing)
{
    const juce::File media(clipPath("tone.mkv"));
    {
        Thumbnailer thumbnailer(*catalog);
        // Opened, before the first capture.
        ASSERT_TRUE(thumbnailer.startGeneration(media, media));
        ASSERT_TRUE(thumbnailer.isBusy());
    }
    EXPECT_TRUE(catalog->get(media).isNull());
    EXPECT_EQ(0u, catalog->getCache().indexSize());
}
} // namespace
