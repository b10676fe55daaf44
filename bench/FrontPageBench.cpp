// The front page's cache, listing speed and memory. Prints milliseconds and
// megabytes; asserts nothing.
//   - A 1,000-file folder whose previews are all in the cache: the time from
//     setCurrentMediaRootPath to the first page painted (1920 x 1080).
//   - A cache file of 5,000 entries: reading its index, and saving it after
//     one new picture, against a plain copy of the same file.
//   - Memory: the resident size with a front page of 1,000 and then of 5,000
//     files open and paged through to the end (a warm cache: every preview
//     in the cache file), against the resident size at rest (the front page
//     open on an empty folder, the page painted once).
//
// moravio_frontpage_bench [--runs N]
#include "frontpage/IconMenu.h"
#include "frontpage/ImageCatalog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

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
// under the full paths of "film0000.mkv"... in each folder, as many as given.
void writeCache(const juce::File& file, const std::vector<std::pair<juce::File, int>>& folders,
                const juce::MemoryBlock& picture)
{
    std::vector<juce::String> keys;
    for (const auto& [folder, count] : folders)
        for (int i = 0; i < count; ++i)
            keys.push_back(folder.getChildFile("film" + juce::String(i).paddedLeft('0', 4) + ".mkv")
                               .getFullPathName());
    std::sort(keys.begin(), keys.end(),
              [](const juce::String& a, const juce::String& b)
              { return std::strcmp(a.toRawUTF8(), b.toRawUTF8()) < 0; });
    juce::int64 offset = 4;
    for (const auto& key : keys)
        offset += (juce::int64)key.getNumBytesAsUTF8() + 1 + 16;
    file.deleteFile();
    juce::FileOutputStream out(file, 1 << 20);
    out.writeInt((int)keys.size());
    const juce::int64 now = juce::Time::currentTimeMillis();
    for (size_t i = 0; i < keys.size(); ++i)
    {
        out.writeString(keys[i]);
        out.writeInt64(offset + (juce::int64)i * (juce::int64)picture.getSize());
        out.writeInt64(now);
    }
    for (size_t i = 0; i < keys.size(); ++i)
        out.write(picture.getData(), picture.getSize());
}

// A field of /proc/self/status ("VmRSS:", "VmHWM:") in megabytes.
double statusMegabytes(const char* field)
{
    const juce::StringArray lines =
        juce::StringArray::fromLines(juce::File("/proc/self/status").loadFileAsString());
    for (const auto& line : lines)
        if (line.startsWith(field))
            return line.fromFirstOccurrenceOf(field, false, false).trim().getDoubleValue() / 1024.;
    return 0.;
}

// Paints every page of the front page in turn, letting the background pass
// run to its end on each, as a user paging through with the wheel.
void pageThrough(IconMenu& menu, juce::Image& screen)
{
    juce::Graphics g(screen);
    for (;;)
    {
        menu.paintMenu(g, 1920.f, 1080.f);
        while (menu.updatePreviews())
        {
        }
        const int before = menu.getMediaStartIndex();
        menu.scrollUp();
        if (menu.getMediaStartIndex() == before)
            break;
    }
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
    writeCache(warmCache, {{films, 1000}}, picture);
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
    writeCache(bigCache, {{films, 5000}}, picture);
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
        writeCache(bigCache, {{films, 5000}}, picture); // the same file for the next run
    }

    // Memory: one front page, at rest and then on the warm folders.
    {
        const juce::File many = work.getChildFile("many");
        folderOfFiles(many, 5000);
        const juce::File cache = work.getChildFile("thumbnails-memory");
        writeCache(cache, {{films, 1000}, {many, 5000}}, picture);
        const juce::File few = work.getChildFile("few");
        few.createDirectory();
        juce::Image screen(juce::Image::RGB, 1920, 1080, true);
        IconMenu menu(cache);
        menu.setMediaRootPath(few.getFullPathName().toStdString());
        pageThrough(menu, screen);
        const double rest = statusMegabytes("VmRSS:");
        std::printf("memory at rest (front page on an empty folder): %.1f MB resident\n", rest);
        for (const auto& [folder, count] : {std::pair<juce::File, int>{films, 1000}, {many, 5000}})
        {
            menu.setMediaRootPath(folder.getFullPathName().toStdString());
            pageThrough(menu, screen);
            const double open = statusMegabytes("VmRSS:");
            std::printf("front page of %d files paged through: %.1f MB resident, %+.1f MB over "
                        "rest (peak %.1f MB; %d pictures decoded, %.1f MB)\n",
                        count, open, open - rest, statusMegabytes("VmHWM:"),
                        menu.getCatalog().decodedCount(),
                        (double)menu.getCatalog().decodedBytes() / (1 << 20));
        }
    }
    work.deleteRecursively();
    return 0;
}
