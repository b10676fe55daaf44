// Thumbnail speed: the front page's thumbnailer (a hidden still-frame
// player rendering into memory, two frames per file) against
// ffmpegthumbnailer (one picture per file) on the same folder of 20
// generated 10 s 1080p H.264 clips, in the same run. Prints the wall time
// and the CPU time per file of each and their ratios; asserts nothing.
//
// The thumbnailer is driven as the front page drives it, with 100 ms
// between steps that return busy, and also with 10 ms between them.
//
// moravio_thumbnail_bench [--folder DIR]
#include "MeasuredProcess.h"
#include "frontpage/ImageCatalog.h"
#include "frontpage/Thumbnailer.h"

#include <sys/resource.h>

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

// The CPU time (ms, user + system) of this process so far, every thread.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t)
    { return (double)t.tv_sec * 1000. + (double)t.tv_usec / 1000.; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct PerFile
{
    double wallMs = 0.;
    double cpuMs = 0.;
    int failures = 0;
};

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

// Per file, for the thumbnailer with stepMs between busy steps; failures
// counts files that got no picture.
PerFile thumbnailer(const std::vector<std::string>& clips, int stepMs)
{
    const juce::File cache = juce::File::createTempFile("thumbnails");
    PerFile result;
    const double cpuStart = cpuMs();
    {
        ImageCatalog catalog(cache);
        Thumbnailer thumbnailer(catalog);
        for (const auto& clip : clips)
        {
            const juce::File media(clip);
            const double start = nowMs();
            // As the front page's pass: a step that finishes a file lets the
            // next one start at once.
            if (thumbnailer.startGeneration(media, media))
                while (thumbnailer.workStep() && thumbnailer.isBusy())
                    juce::Thread::sleep(stepMs);
            result.wallMs += nowMs() - start;
            result.failures += catalog.get(media).isValid() ? 0 : 1;
        }
    }
    result.cpuMs = cpuMs() - cpuStart;
    cache.deleteFile();
    result.wallMs /= (double)clips.size();
    result.cpuMs /= (double)clips.size();
    return result;
}

PerFile reference(const std::vector<std::string>& clips)
{
    const juce::File out = juce::File::createTempFile(".jpg");
    PerFile result;
    for (const auto& clip : clips)
    {
        out.deleteFile();
        MeasuredProcess tool({"ffmpegthumbnailer", "-i", clip, "-o",
                              out.getFullPathName().toStdString(), "-s", "300", "-t", "20%"},
                             clip + ".ffmpegthumbnailer.log");
        const auto run = tool.run(120.);
        result.wallMs += run.wallSeconds * 1000.;
        result.cpuMs += run.cpuSeconds * 1000.;
        result.failures += run.exitStatus == 0 && out.existsAsFile() ? 0 : 1;
    }
    out.deleteFile();
    result.wallMs /= (double)clips.size();
    result.cpuMs /= (double)clips.size();
    return result;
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
    const PerFile every100 = thumbnailer(clips, 100);
    const PerFile every10 = thumbnailer(clips, 10);
    const PerFile tool = reference(clips);
    std::printf("thumbnails of %d 1080p clips, per file (wall ms, CPU ms):\n", clipCount);
    const auto line = [&](const char* name, const PerFile& f, const char* failed)
    { std::printf("  %-34s %5.0f %5.0f (%d %s)\n", name, f.wallMs, f.cpuMs, f.failures, failed); };
    line("Moravio, 100 ms between steps:", every100, "without picture");
    line("Moravio, 10 ms between steps:", every10, "without picture");
    line("ffmpegthumbnailer:", tool, "failed");
    std::printf("  ratio Moravio / ffmpegthumbnailer: wall %.2f (100 ms), %.2f (10 ms); CPU %.2f\n",
                every100.wallMs / tool.wallMs, every10.wallMs / tool.wallMs,
                every100.cpuMs / tool.cpuMs);
    return 0;
}
