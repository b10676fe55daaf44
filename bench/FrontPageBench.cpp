// The front page's cache and listing speed. Prints milliseconds; asserts
// nothing.
//   - A 1,000-file folder whose previews are all in the cache: the time from
//     setCurrentMediaRootPath to the first page painted (1920 x 1080).
//   - A cache file of 5,000 entries: reading its index, and saving it after
//     one new picture, against a plain copy of the same file.
//
// moravio_frontpage_bench [--runs N]
#include "frontpage/IconMenu.h"
#include "frontpage/ImageCatalog.h"

#include <cstdio>
#include <cstring>

namespace
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// A picture about as detailed as two video frames: blocks of random colour.
juce::MemoryBlock thumbnailJpeg()
{
    juce::Image image(juce::Image::RGB, 300, 400, false);
    juce::Graphics g(image);
    juce::Random random(42);
    for (int y = 0; y < 400; y += 8)
        for (int x = 0; x < 300; x += 8)
        {
            g.setColour(juce::Colour((juce::uint32)random.nextInt()).withAlpha(1.f));
            g.fillRect(x, y, 8, 8);
        }
    juce::MemoryOutputStream out;
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality(ImageCatalogCache::jpegQuality);
    jpeg.writeImageToStream(image, out);
    return out.getMemoryBlock();
}

// A cache file in the format the player writes, with one picture repeated
// under `count` keys "film0000.mkv"...
void writeCache(const juce::File& file, int count, const juce::MemoryBlock& picture)
{
    auto key = [](int i) { return "film" + juce::String(i).paddedLeft('0', 4) + ".mkv"; };
    juce::int64 offset = 4;
    for (int i = 0; i < count; ++i)
        offset += (juce::int64)key(i).getNumBytesAsUTF8() + 1 + 16;
    file.deleteFile();
    juce::FileOutputStream out(file, 1 << 20);
    out.writeInt(count);
    const juce::int64 now = juce::Time::currentTimeMillis();
    for (int i = 0; i < count; ++i)
    {
        out.writeString(key(i));
        out.writeInt64(offset + (juce::int64)i * (juce::int64)picture.getSize());
        out.writeInt64(now);
    }
    for (int i = 0; i < count; ++i)
        out.write(picture.getData(), picture.getSize());
}

void folderOfFiles(const juce::File& folder, int count)
{
    folder.createDirectory();
    for (int i = 0; i < count; ++i)
        folder.getChildFile("film" + juce::String(i).paddedLeft('0', 4) + ".mkv").create();
}
} // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File work = juce::File::createTempFile("frontpage-bench");
    work.createDirectory();
    const auto picture = thumbnailJpeg();

    // Warm folder of 1,000 files.
    const juce::File films = work.getChildFile("films");
    folderOfFiles(films, 1000);
    const juce::File warmCache = work.getChildFile("thumbnails-1000");
    writeCache(warmCache, 1000, picture);
    for (int run = 0; run < runs; ++run)
    {
        IconMenu menu(warmCache);
        juce::Image screen(juce::Image::RGB, 1920, 1080, true);
        const double start = nowMs();
        menu.setMediaRootPath(films.getFullPathName().toStdString());
        {
            juce::Graphics g(screen);
            menu.paintMenu(g, 1920.f, 1080.f);
        }
        std::printf("front page, 1000 files, warm cache: first page painted after %.1f ms\n",
                    nowMs() - start);
    }

    // A cache of 5,000 entries.
    const juce::File bigCache = work.getChildFile("thumbnails-5000");
    writeCache(bigCache, 5000, picture);
    const double megabytes = (double)bigCache.getSize() / 1e6;
    for (int run = 0; run < runs; ++run)
    {
        double start = nowMs();
        ImageCatalog catalog(bigCache);
        const double loadMs = nowMs() - start;

        const juce::File copy = work.getChildFile("copy");
        copy.deleteFile();
        start = nowMs();
        bigCache.copyFileTo(copy);
        const double copyMs = nowMs() - start;

        catalog.storeImageInCacheAndSetChanged(juce::File("/new.mkv"),
                                               juce::Image(juce::Image::RGB, 300, 400, true));
        start = nowMs();
        catalog.maySaveCache();
        const double saveMs = nowMs() - start;
        std::printf("cache of 5000 entries (%.1f MB, %zu indexed): index %.1f ms; save %.1f ms, "
                    "plain copy %.1f ms, ratio %.2f\n",
                    megabytes, catalog.getCache().indexSize(), loadMs, saveMs, copyMs,
                    saveMs / copyMs);
        writeCache(bigCache, 5000, picture); // the same file for the next run
    }
    work.deleteRecursively();
    return 0;
}
