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

// A cover attached to the file is its picture, as the engine copies it out:
// a film's attached cover file and a song's tagged cover, not a frame, and
// no poster is asked for.
TEST_F(ThumbnailerTest, AnAttachedCoverIsThePictureBeforeAnyPosterOrFrame)
{
    for (const char* clip : {"covered.mkv", "covered.mp3"})
    {
        SCOPED_TRACE(clip);
        const juce::File media(clipPath(clip));
        int postersAsked = 0;
        Thumbnailer thumbnailer(*catalog,
                                [&](const juce::File&)
                                {
                                    ++postersAsked;
                                    return juce::Image();
                                });
        ASSERT_TRUE(thumbnailer.startGeneration(media, media));
        ASSERT_TRUE(runUntilIdle(thumbnailer, 60000));
        const juce::Image picture = catalog->get(media);
        ASSERT_TRUE(picture.isValid());
        // The cover's own shape (200 x 300), not the 300 x 400 preview.
        EXPECT_EQ(picture.getWidth() * 3, picture.getHeight() * 2)
            << picture.getWidth() << " x " << picture.getHeight();
        const auto colour = averageOf(picture, picture.getBounds());
        EXPECT_GT(colour.getRed(), 220) << colour.toDisplayString(false);
        EXPECT_NEAR(colour.getGreen(), 128, 30) << colour.toDisplayString(false);
        EXPECT_LT(colour.getBlue(), 40) << colour.toDisplayString(false);
        EXPECT_EQ(0, postersAsked);
    }
}

// Without a cover the poster source is asked once, after the probe and
// before any frame; its poster is the picture.
TEST_F(ThumbnailerTest, WithoutACoverThePosterSourceComesBeforeTheFrames)
{
    const juce::File media(clipPath("colours.mkv"));
    juce::Image poster(juce::Image::RGB, 100, 150, true);
    poster.clear(poster.getBounds(), juce::Colours::magenta);
    int asked = 0;
    Thumbnailer thumbnailer(*catalog,
                            [&](const juce::File& file)
                            {
                                ++asked;
                                EXPECT_EQ(media, file);
                                // The hidden player holds nothing meanwhile.
                                EXPECT_FALSE(thumbnailer.isBusy());
                                return poster;
                            });
    ASSERT_TRUE(thumbnailer.startGeneration(media, media));
    ASSERT_TRUE(runUntilIdle(thumbnailer, 60000));
    EXPECT_EQ(1, asked);
    const juce::Image picture = catalog->get(media);
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(juce::Colours::magenta, picture.getPixelAt(50, 75));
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
