#include "frontpage/ImageCatalog.h"
#include "files/SafeFileReplace.h"
#include "files/StoredFileLock.h"
#include "frontpage/CacheIndexReader.h"
#include "frontpage/SafeImageDecoder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <optional>

namespace
{
// One day in milliseconds, the unit of the timestamps in the cache.
const int64_t day = 24LL * 3600 * 1000;

juce::Image solid(juce::Colour colour, int w = 40, int h = 30)
{
    juce::Image image(juce::Image::RGB, w, h, false);
    image.clear(image.getBounds(), colour);
    return image;
}

// The quality is a parameter so that a test can produce bytes that a fresh encode by the cache
// would not reproduce.
juce::MemoryBlock jpeg(const juce::Image& image, float quality)
{
    juce::MemoryOutputStream out;
    juce::JPEGImageFormat format;
    format.setQuality(quality);
    format.writeImageToStream(image, out);
    return out.getMemoryBlock();
}

// JPEG is lossy, so a colour that went through the cache is compared with some slack in each
// channel.
bool near(juce::Colour a, juce::Colour b)
{
    return std::abs(a.getRed() - b.getRed()) < 24 && std::abs(a.getGreen() - b.getGreen()) < 24 &&
           std::abs(a.getBlue() - b.getBlue()) < 24;
}

// One entry of a cache file written by hand, as any build would write it.
struct Record
{
    std::string key;
    std::optional<juce::MemoryBlock> picture; // none: the placeholder offset
    int64_t timestamp = 0;
};

void putInt64(juce::MemoryOutputStream& out, int64_t v)
{
    out.writeInt64(v); // little-endian
}

// Layout: a 4-byte count, then for each record the key, a zero byte, an 8-byte offset and an
// 8-byte timestamp, then the pictures one after another. Offsets count from the start of the file.
// Records are written in the order given, unsorted and with duplicates, as some tests need.
juce::MemoryBlock cacheBytes(const std::vector<Record>& records)
{
    // The index size must be known first, since the first picture starts right behind it. Two keys
    // of five letters give 4 + 2 x (5 + 1 + 16) = 48, so the first picture is at 48.
    int64_t indexSize = 4;
    for (const auto& r : records)
        indexSize += (int64_t)r.key.size() + 1 + 16;
    juce::MemoryOutputStream out;
    out.writeInt((int)records.size());
    int64_t offset = indexSize;
    for (const auto& r : records)
    {
        out.write(r.key.data(), r.key.size());
        out.writeByte(0);
        // A record without a picture takes no room in the data part, so the offset moves on just
        // for those that have one.
        putInt64(out, r.picture ? offset : ImageCatalogCache::noPicture);
        putInt64(out, r.timestamp);
        if (r.picture)
            offset += (int64_t)r.picture->getSize();
    }
    for (const auto& r : records)
        if (r.picture)
            out.write(r.picture->getData(), r.picture->getSize());
    return out.getMemoryBlock();
}

// Feeds a block of memory to the index reader. It keeps a reference, so the block must outlive it.
class MemorySource : public CacheByteSource
{
public:
    explicit MemorySource(const juce::MemoryBlock& b) : m_block(b) {}
    size_t read(void* d, size_t n) override
    {
        // Near the end a read returns fewer bytes than asked for, and 0 once all are consumed.
        n = std::min(n, m_block.getSize() - m_at);
        memcpy(d, (const char*)m_block.getData() + m_at, n);
        m_at += n;
        return n;
    }

private:
    const juce::MemoryBlock& m_block;
    size_t m_at = 0;
};

std::vector<CacheIndexRecord> indexOf(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    MemorySource source(bytes);
    return CacheIndexReader(source, bytes.getSize()).read();
}

class ImageCatalogTest : public ::testing::Test
{
protected:
    juce::File folder = juce::File::createTempFile("catalog");
    juce::File cacheFile = folder.getChildFile("thumbnails");
    void SetUp() override { ASSERT_TRUE(folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }
    void write(const std::vector<Record>& records)
    {
        ASSERT_TRUE(cacheFile.replaceWithData(cacheBytes(records).getData(),
                                              cacheBytes(records).getSize()));
    }
    juce::File item(const std::string& name) const
    {
        return folder.getChildFile("media").getChildFile(juce::String::fromUTF8(name.c_str()));
    }
    // The catalog's key of item(name): its full path.
    std::string key(const std::string& name) const
    {
        return item(name).getFullPathName().toStdString();
    }
};

TEST_F(ImageCatalogTest, SavedPicturesReloadInANewCatalogWithKeysInByteOrder)
{
    // "É" is 0xC3 0x89 in UTF-8: after every ASCII letter in byte order.
    const std::vector<std::pair<std::string, juce::Colour>> pictures = {
        {"zeta.mkv", juce::Colours::red},
        {"\xC3\x89mile.avi", juce::Colours::blue},
        {"Alpha", juce::Colours::green},
        {"beta.mp4", juce::Colours::yellow}};
    {
        ImageCatalog catalog(cacheFile);
        EXPECT_EQ(0u, catalog.getCache().indexSize()); // first start: no file, no error
        for (const auto& [name, colour] : pictures)
            catalog.storeImageInCacheAndSetChanged(item(name), solid(colour));
        // A null picture is remembered for the run, not written.
        catalog.storeImageInCacheAndSetChanged(item("audio.mp3"), juce::Image());
        // A second picture under a key keeps the first.
        catalog.storeImageInCacheAndSetChanged(item("zeta.mkv"), solid(juce::Colours::white));
        EXPECT_TRUE(catalog.get(item("audio.mp3")).isNull());
    } // saved on destruction

    std::vector<std::string> keys;
    for (const auto& r : indexOf(cacheFile))
        keys.push_back(r.key);
    EXPECT_EQ((std::vector<std::string>{key("Alpha"), key("beta.mp4"), key("zeta.mkv"),
                                        key("\xC3\x89mile.avi")}),
              keys);

    ImageCatalog reloaded(cacheFile);
    for (const auto& [name, colour] : pictures)
    {
        // The same name in another folder has a picture of its own.
        EXPECT_TRUE(
            reloaded
                .get(juce::File("/elsewhere").getChildFile(juce::String::fromUTF8(name.c_str())))
                .isNull())
            << name;
        const juce::Image image = reloaded.get(item(name));
        ASSERT_TRUE(image.isValid()) << name;
        EXPECT_EQ(40, image.getWidth());
        EXPECT_EQ(30, image.getHeight());
        EXPECT_TRUE(near(colour, image.getPixelAt(20, 15))) << name;
    }
    EXPECT_TRUE(reloaded.get(item("audio.mp3")).isNull());
}

TEST_F(ImageCatalogTest, PlaceholderOffsetReadsAsNoPicture)
{
    write({{"a.mkv", jpeg(solid(juce::Colours::red), 0.4f), 1}, {"b.mkv", std::nullopt, 1}});
    ImageCatalogCache cache(cacheFile);
    // The record without a picture still counts in the index, but loading it gives the same null
    // image as an unknown key.
    EXPECT_EQ(2u, cache.indexSize());
    EXPECT_TRUE(cache.loadCachedFile("a.mkv").isValid());
    EXPECT_TRUE(cache.loadCachedFile("b.mkv").isNull());
    EXPECT_TRUE(cache.loadCachedFile("c.mkv").isNull());
}

TEST_F(ImageCatalogTest, EntriesUnusedForMoreThanTwelveDaysAreDropped)
{
    // A fixed clock makes the limit exact: an age of 12 days is kept, one millisecond more is
    // dropped. The clock must be set before saving, which is when old entries are removed.
    const int64_t now = 2000000000000LL;
    const auto picture = jpeg(solid(juce::Colours::red), 0.4f);
    write({{"exactly12days", picture, now - 12 * day},
           {"older", picture, now - 12 * day - 1},
           {"recent", picture, now - day}});
    ImageCatalogCache cache(cacheFile);
    cache.setClock([now] { return now; });
    ASSERT_TRUE(cache.saveCache({}));
    EXPECT_EQ((std::vector<std::string>{"exactly12days", "recent"}), cache.indexKeys());
    // Kept entries keep their timestamps; pictures in use get "now".
    const auto records = indexOf(cacheFile);
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(now - 12 * day, records[0].timestamp);
    // Dropping "older" moves this picture from 79 + 2 pictures to 57 + 1 picture in the file, so
    // it loads just if the cache took over the new offsets after saving.
    EXPECT_TRUE(cache.loadCachedFile("recent").isValid());

    ASSERT_TRUE(cache.saveCache({{"older", solid(juce::Colours::blue)}}));
    // Keys are sorted, so "older" sits at index 1, between "exactly12days" and "recent".
    EXPECT_EQ(now, indexOf(cacheFile)[1].timestamp);
}

TEST_F(ImageCatalogTest, SavingCopiesPicturesAlreadyInTheFileByteForByte)
{
    // Quality 0.9: a decode and re-encode at 0.4 would give other bytes.
    const auto kept = jpeg(solid(juce::Colours::orange, 64, 48), 0.9f);
    const auto used = jpeg(solid(juce::Colours::purple, 64, 48), 0.9f);
    const int64_t now = juce::Time::currentTimeMillis();
    write({{key("kept.mkv"), kept, now}, {key("used.mkv"), used, now}});
    {
        ImageCatalog catalog(cacheFile);
        ASSERT_TRUE(catalog.get(item("used.mkv")).isValid()); // read into memory
        catalog.storeImageInCacheAndSetChanged(item("new.mkv"), solid(juce::Colours::red));
        catalog.maySaveCache();
        // A second save after another new picture still copies every block.
        catalog.storeImageInCacheAndSetChanged(item("newer.mkv"), solid(juce::Colours::blue));
    }
    juce::MemoryBlock bytes;
    cacheFile.loadFileAsData(bytes);
    const auto records = indexOf(cacheFile);
    ASSERT_EQ(4u, records.size());
    auto block = [&](const std::string& key, size_t size)
    {
        for (const auto& r : records)
            if (r.key == key)
                return juce::MemoryBlock((const char*)bytes.getData() + r.offset, size);
        return juce::MemoryBlock();
    };
    EXPECT_EQ(kept, block(key("kept.mkv"), kept.getSize()));
    EXPECT_EQ(used, block(key("used.mkv"), used.getSize()));
    ImageCatalog reloaded(cacheFile);
    for (const char* name : {"kept.mkv", "used.mkv", "new.mkv", "newer.mkv"})
        EXPECT_TRUE(reloaded.get(item(name)).isValid()) << name;
}

TEST_F(ImageCatalogTest, DamagedFilesLoadWhatTheyCanWithoutCrashing)
{
    const auto red = jpeg(solid(juce::Colours::red), 0.4f);
    const auto good = cacheBytes({{key("a.mkv"), red, 5}, {key("b.mkv"), red, 6}});

    // Cut at every byte: never more than the whole, and the pictures that
    // are still complete read back.
    for (size_t cut = 0; cut <= good.getSize(); ++cut)
    {
        cacheFile.replaceWithData(good.getData(), cut);
        ImageCatalogCache cache(cacheFile);
        EXPECT_LE(cache.indexSize(), 2u) << cut;
        for (const auto& k : cache.indexKeys())
            cache.loadCachedFile(k);
        if (cut == good.getSize())
        {
            EXPECT_TRUE(cache.loadCachedFile(key("b.mkv")).isValid());
        }
    }

    auto withCount = [](juce::MemoryBlock bytes, int32_t count)
    {
        memcpy(bytes.getData(), &count, 4);
        return bytes;
    };
    auto bytesOf = [](const std::string& s) { return juce::MemoryBlock(s.data(), s.size()); };
    juce::MemoryOutputStream pastEnd;
    pastEnd.writeInt(2);
    for (const auto& [key, offset] :
         std::vector<std::pair<std::string, int64_t>>{{"far", 1LL << 40}, {"negative", -5}})
    {
        pastEnd.write(key.data(), key.size() + 1);
        pastEnd.writeInt64(offset);
        pastEnd.writeInt64(1);
    }
    juce::MemoryBlock cutPicture = good;
    cutPicture.setSize(good.getSize() - 100);
    const struct
    {
        const char* name;
        juce::MemoryBlock bytes;
        std::vector<std::string> readable; // keys whose picture reads back
    } cases[] = {
        // The bytes after the two records are taken for more records, which
        // point nowhere.
        {"count of two billion", withCount(good, 2000000000), {key("a.mkv"), key("b.mkv")}},
        {"negative count", withCount(good, -1), {}},
        {"key without a zero byte",
         bytesOf(std::string("\x01\x00\x00\x00", 4) + std::string(100000, 'k')),
         {}},
        {"offsets past the end and before the start", pastEnd.getMemoryBlock(), {}},
        {"duplicate keys keep the first",
         cacheBytes({{key("a.mkv"), red, 1}, {key("a.mkv"), std::nullopt, 2}}),
         {key("a.mkv")}},
        {"garbage picture", cacheBytes({{key("a.mkv"), bytesOf("not a picture"), 1}}), {}},
        {"picture cut short", cutPicture, {key("a.mkv")}},
    };
    for (const auto& c : cases)
    {
        cacheFile.replaceWithData(c.bytes.getData(), c.bytes.getSize());
        ImageCatalog catalog(cacheFile);
        std::vector<std::string> readable;
        for (const auto& k : catalog.getCache().indexKeys())
        {
            const juce::String path = juce::String::fromUTF8(k.c_str());
            if (juce::File::isAbsolutePath(path) && catalog.get(juce::File(path)).isValid())
                readable.push_back(k);
        }
        EXPECT_EQ(c.readable, readable) << c.name;
        catalog.storeImageInCacheAndSetChanged(item("new.mkv"), solid(juce::Colours::red));
        catalog.maySaveCache(); // a save over a damaged file writes a sound one
        EXPECT_TRUE(ImageCatalog(cacheFile).get(item("new.mkv")).isValid()) << c.name;
    }
}

TEST_F(ImageCatalogTest, AFailedSaveLeavesTheCacheAsItWas)
{
    write({{"a.mkv", jpeg(solid(juce::Colours::red), 0.4f), juce::Time::currentTimeMillis()}});
    juce::MemoryBlock before;
    cacheFile.loadFileAsData(before);
    const std::map<std::string, juce::Image> big = {
        {"big.mkv", solid(juce::Colours::blue, 300, 400)}};
    auto unchanged = [&]
    {
        juce::MemoryBlock now;
        cacheFile.loadFileAsData(now);
        return now == before;
    };
    // What the folder holds besides the cache and its lock file.
    auto others = [&]
    {
        return moravio::test::namesIn(
                   folder,
                   {cacheFile.getFileName(), StoredFileLock::lockFileFor(cacheFile).getFileName()})
            .joinIntoString(" ");
    };

    // A full disk: writes beyond a size limit fail, and no temporary file
    // stays behind.
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = (rlim_t)before.getSize() + 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = ImageCatalogCache(cacheFile).saveCache(big);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(others(), "");

    // A killed player's temporary file is removed at the next start and never
    // ends up in the cache; a running player's, anything that is not a plain
    // file, and the shared name earlier builds wrote are left alone.
    const std::string junk = "LEFTOVER-OF-AN-INTERRUPTED-SAVE";
    const juce::String junkText = juce::String(junk) + juce::String::repeatedString("x", 100000);
    const int gone = juce::File("/proc/sys/kernel/pid_max").loadFileAsString().getIntValue();
    ASSERT_GT(gone, 1);
    const juce::File killed = SafeFileReplace::temporaryFileFor(cacheFile, gone, 0);
    const juce::File running = SafeFileReplace::temporaryFileFor(cacheFile, 1, 0);
    const juce::File notAFile = SafeFileReplace::temporaryFileFor(cacheFile, gone, 1);
    const juce::File shared(cacheFile.getFullPathName() + ".new");
    for (const auto& f : {killed, running, shared})
        ASSERT_TRUE(f.replaceWithText(junkText));
    ASSERT_TRUE(notAFile.createDirectory());
    ImageCatalogCache cache(cacheFile);
    EXPECT_FALSE(killed.exists());
    EXPECT_TRUE(running.existsAsFile() && notAFile.isDirectory() && shared.existsAsFile());
    ASSERT_TRUE(cache.saveCache(big));
    juce::MemoryBlock after;
    cacheFile.loadFileAsData(after);
    EXPECT_EQ(-1, after.toString().indexOf(juce::String(junk)));
    EXPECT_EQ((std::vector<std::string>{"a.mkv", "big.mkv"}),
              ImageCatalogCache(cacheFile).indexKeys());
    juce::StringArray kept{notAFile.getFileName(), running.getFileName(), shared.getFileName()};
    kept.sort(false);
    EXPECT_EQ(others(), kept.joinIntoString(" "));
}

TEST_F(ImageCatalogTest, PreloadMarksTheItemsWithAPictureOnDisk)
{
    const int64_t now = juce::Time::currentTimeMillis();
    // "c.mkv" as an older cache keyed it, by its bare name: it misses.
    write({{key("a.mkv"), jpeg(solid(juce::Colours::red), 0.4f), now},
           {key("b.mkv"), std::nullopt, now},
           {"c.mkv", jpeg(solid(juce::Colours::red), 0.4f), now}});
    ImageCatalog catalog(cacheFile);
    juce::Array<std::pair<juce::File, bool>> items;
    for (const char* name : {"a.mkv", "b.mkv", "c.mkv"})
        items.add({item(name), false});
    catalog.preload(items, 500);
    EXPECT_TRUE(items[0].second);
    EXPECT_FALSE(items[1].second);
    EXPECT_FALSE(items[2].second);
    // No budget: nothing read.
    items.set(0, {item("a.mkv"), false});
    ImageCatalog(cacheFile).preload(items, 0);
    EXPECT_FALSE(items[0].second);
}

// Memory stays bounded while nothing is lost: pictures are decoded at the
// tile's size, the decoded ones are dropped least recently shown first
// beyond the budget, a huge poster is kept scaled down, and the cache file
// keeps every picture, those dropped from memory included, as used this run.
TEST_F(ImageCatalogTest, DecodedPicturesStayWithinTheBudgetAndTheFileKeepsThemAll)
{
    const int64_t old = juce::Time::currentTimeMillis() - ImageCatalogCache::keepForMs + 60000;
    std::vector<Record> records;
    const char* names[] = {"a.mkv", "b.mkv", "c.mkv", "d.mkv", "e.mkv"};
    for (const char* name : names)
        records.push_back({key(name), jpeg(solid(juce::Colours::red, 300, 400), 0.4f), old});
    write(records);
    {
        ImageCatalog catalog(cacheFile);
        catalog.setDecodeBounds(150, 150);
        const size_t picture = 112u * 150u * 3u; // 300 x 400 fitted into 150 x 150
        catalog.setDecodedBudget(3 * picture);
        for (const char* name : names)
        {
            const juce::Image image = catalog.get(item(name));
            ASSERT_TRUE(image.isValid()) << name;
            EXPECT_EQ(150, image.getHeight()) << name;
            EXPECT_EQ(112, image.getWidth()) << name;
        }
        EXPECT_EQ(3, catalog.decodedCount());
        EXPECT_LE(catalog.decodedBytes(), 3 * picture);
        // "c" shown again is the most recent: "d" goes first.
        EXPECT_TRUE(catalog.isDecoded(item("c.mkv")));
        EXPECT_FALSE(catalog.isDecoded(item("a.mkv")));
        catalog.get(item("c.mkv"));
        catalog.get(item("a.mkv"));
        EXPECT_TRUE(catalog.isDecoded(item("c.mkv")));
        EXPECT_FALSE(catalog.isDecoded(item("d.mkv")));
        // Known without decoding.
        EXPECT_TRUE(catalog.hasPicture(item("b.mkv")));
        EXPECT_FALSE(catalog.hasPicture(item("z.mkv")));

        // A poster of 16384 x 2441 is kept at most 1000 pixels wide, and
        // decoded at the tile's size.
        catalog.storeImageInCacheAndSetChanged(item("poster.mkv"),
                                               solid(juce::Colours::blue, 16384, 2441));
        EXPECT_EQ(150, catalog.get(item("poster.mkv")).getWidth());
    } // saved on destruction

    ImageCatalogCache cache(cacheFile);
    std::vector<std::string> expected;
    for (const char* name : names)
        expected.push_back(key(name));
    expected.push_back(key("poster.mkv"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, cache.indexKeys());
    const juce::Image poster = cache.loadCachedFile(key("poster.mkv"));
    ASSERT_TRUE(poster.isValid());
    EXPECT_LE(poster.getWidth(), ImageCatalog::maxKeptWidth);
    EXPECT_EQ(juce::roundToInt(2441. * ImageCatalog::maxKeptWidth / 16384.), poster.getHeight());
    // Every picture shown this run counts as used now, dropped or not: none
    // is about to age out.
    for (const auto& r : indexOf(cacheFile))
        EXPECT_GT(r.timestamp, old) << r.key;
}

// A JPEG picture is decoded at the smallest of the decoder's own scales that
// still covers its size fitted into the bounds, so that a large picture
// never takes its full size in memory; PNG pictures come as they are.
TEST(SafeImageDecoderScaling, JpegIsDecodedNoLargerThanItsBoundsNeed)
{
    const auto picture = jpeg(solid(juce::Colours::green, 1600, 1200), 0.8f);
    const struct
    {
        int fitWidth, fitHeight, width, height;
    } cases[] = {{0, 0, 1600, 1200},    {1000, 1000, 1600, 1200}, {800, 800, 800, 600},
                 {700, 2000, 800, 600}, {150, 150, 200, 150},     {10, 10, 200, 150}};
    for (const auto& c : cases)
    {
        const juce::Image image =
            SafeImageDecoder::decode(picture.getData(), picture.getSize(), c.fitWidth, c.fitHeight);
        ASSERT_TRUE(image.isValid()) << c.fitWidth;
        EXPECT_EQ(c.width, image.getWidth()) << c.fitWidth << " x " << c.fitHeight;
        EXPECT_EQ(c.height, image.getHeight()) << c.fitWidth << " x " << c.fitHeight;
        EXPECT_TRUE(near(juce::Colours::green, image.getPixelAt(image.getWidth() / 2, 5)));
    }
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(solid(juce::Colours::red, 64, 48), png);
    EXPECT_EQ(64, SafeImageDecoder::decode(png.getData(), png.getDataSize(), 8, 8).getWidth());
}
} // namespace

// Two players each making a preview and saving the cache at the same
// moment, in processes of their own, twenty times over: every picture of
// both is in the cache afterwards, as it was made, and no temporary file is
// left.
TEST_F(ImageCatalogTest, TwoPlayersSavingAtOnceKeepEachOthersPictures)
{
    const int rounds = 20;
    const auto nameOf = [](int round, int player)
    { return "player" + std::to_string(player) + "-" + std::to_string(round); };
    const auto levelOf = [](int round, int player)
    { return (juce::uint8)(40 + 10 * round + player * 5); };
    for (int round = 0; round < rounds; ++round)
    {
        juce::ChildProcess players[2];
        for (int p = 0; p < 2; ++p)
            ASSERT_TRUE(players[p].start({MORAVIO_STORED_FILE_WRITER, "thumbnail",
                                          cacheFile.getFullPathName(), nameOf(round, p),
                                          juce::String(levelOf(round, p))}));
        for (auto& player : players)
        {
            const juce::String output = player.readAllProcessOutput();
            ASSERT_TRUE(player.waitForProcessToFinish(30000));
            EXPECT_EQ(player.getExitCode(), 0u) << output;
        }
    }
    ImageCatalog catalog(cacheFile);
    EXPECT_EQ(catalog.getCache().indexSize(), 2u * rounds);
    for (int round = 0; round < rounds; ++round)
        for (int p = 0; p < 2; ++p)
        {
            const std::string name = nameOf(round, p) + ".mkv";
            // Where the writer's items lie.
            const juce::Image image = catalog.get(juce::File("/media").getChildFile(name));
            ASSERT_TRUE(image.isValid()) << name;
            const juce::uint8 level = levelOf(round, p);
            EXPECT_TRUE(near(image.getPixelAt(16, 12), juce::Colour(level, level, level))) << name;
        }
    EXPECT_EQ(
        moravio::test::namesIn(folder, {cacheFile.getFileName(),
                                        StoredFileLock::lockFileFor(cacheFile).getFileName()}),
        juce::StringArray());
}
