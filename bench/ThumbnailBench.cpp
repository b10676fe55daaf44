// Thumbnail speed: the front page's thumbnailer (a hidden engine player
// rendering into memory, two frames per file) against ffmpegthumbnailer
// (one picture per file) on the same folder of 20 generated 10 s 1080p H.264
// clips, in the same run. Prints the wall time per file of each and their
// ratio; asserts nothing.
//
// The thumbnailer is driven as the front page drives it, one step every
// 100 ms, and also with a step every 10 ms (its own speed).
//
// moravio_thumbnail_bench [--folder DIR]
#include "MeasuredProcess.h"
#include "frontpage/ImageCatalog.h"
#include "frontpage/Thumbnailer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
const int clipCount = 20;

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// Generates the clips once (each with its own hue); later runs reuse them.
std::vector<std::string> ensureClips(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    std::vector<std::string> clips;
    for (int i = 0; i < clipCount; ++i)
    {
        const std::string clip = folder + "/clip" + std::to_string(i) + ".mp4";
        if (!std::filesystem::exists(clip))
        {
            std::printf("generating %s with ffmpeg...\n", clip.c_str());
            std::fflush(stdout);
            MeasuredProcess ffmpeg(
                {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                 "testsrc2=duration=10:size=1920x1080:rate=25,hue=h=" + std::to_string(i * 18),
                 "-c:v", "libx264", "-preset", "veryfast", "-g", "50", "-pix_fmt", "yuv420p", clip},
                clip + ".log");
            if (ffmpeg.run(600.).exitStatus != 0)
                break;
        }
        clips.push_back(clip);
    }
    return clips;
}

// Milliseconds per file for the thumbnailer stepped every stepMs; failures
// counts files that got no picture.
double thumbnailer(const std::vector<std::string>& clips, int stepMs, int& failures)
{
    const juce::File cache = juce::File::createTempFile("thumbnails");
    double total = 0.;
    {
        ImageCatalog catalog(cache);
        Thumbnailer thumbnailer(catalog);
        for (const auto& clip : clips)
        {
            const juce::File media(clip);
            const double start = nowMs();
            // As the front page's pass: a step that stops the player lets
            // the next file start at once.
            if (thumbnailer.startGeneration(media, media))
                while (thumbnailer.workStep() && thumbnailer.isBusy())
                    juce::Thread::sleep(stepMs);
            total += nowMs() - start;
            failures += catalog.get(media).isValid() ? 0 : 1;
        }
    }
    cache.deleteFile();
    return total / (double)clips.size();
}

double reference(const std::vector<std::string>& clips, int& failures)
{
    const juce::File out = juce::File::createTempFile(".jpg");
    double total = 0.;
    for (const auto& clip : clips)
    {
        out.deleteFile();
        MeasuredProcess tool({"ffmpegthumbnailer", "-i", clip, "-o",
                              out.getFullPathName().toStdString(), "-s", "300", "-t", "20%"},
                             clip + ".ffmpegthumbnailer.log");
        const auto result = tool.run(120.);
        total += result.wallSeconds * 1000.;
        failures += result.exitStatus == 0 && out.existsAsFile() ? 0 : 1;
    }
    out.deleteFile();
    return total / (double)clips.size();
}
} // namespace

int main(int argc, char** argv)
{
    std::string folder = std::string(MORAVIO_BENCH_DIR) + "/clips/thumbnails-1080p";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--folder") == 0)
            folder = argv[i + 1];
    juce::ScopedJuceInitialiser_GUI juce;
    const auto clips = ensureClips(folder);
    if ((int)clips.size() < clipCount)
    {
        std::printf("could not generate the clips\n");
        return 1;
    }
    int failures100 = 0, failures10 = 0, failuresReference = 0;
    const double every100 = thumbnailer(clips, 100, failures100);
    const double every10 = thumbnailer(clips, 10, failures10);
    const double tool = reference(clips, failuresReference);
    std::printf("thumbnails of %d 1080p clips, ms per file:\n", clipCount);
    std::printf("  Moravio, stepped every 100 ms: %.0f (%d without picture)\n", every100,
                failures100);
    std::printf("  Moravio, stepped every 10 ms:  %.0f (%d without picture)\n", every10,
                failures10);
    std::printf("  ffmpegthumbnailer:             %.0f (%d failed)\n", tool, failuresReference);
    std::printf("  ratio Moravio / ffmpegthumbnailer: %.2f (every 100 ms), %.2f (every 10 ms)\n",
                every100 / tool, every10 / tool);
    return 0;
}
