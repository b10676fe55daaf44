// Playlists that make the engine build and drop inputs in a loop, while the
// calls that reach into the engine's input and video output run against it.
#include "engine/MouseInputCallBack.h"
#include "engine/VLCWrapper.h"
#include "support/TestSupport.h"

#include <vlc/vlc.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

using moravio::test::clipPath;
using moravio::test::pumpUntil;
using moravio::test::ScopedWorkingDirectory;

namespace
{
struct NoMouse : MouseInputCallBack
{
    void vlcMouseMove(int, int, int) override {}
    void vlcMouseClick(int, int, int) override {}
};

// Counts the inputs the player opens, from the engine's own events.
class OpeningCounter
{
public:
    explicit OpeningCounter(libvlc_media_player_t* player)
        : m_events(libvlc_media_player_event_manager(player))
    {
        libvlc_event_attach(m_events, libvlc_MediaPlayerOpening, &OpeningCounter::opened, this);
    }
    ~OpeningCounter()
    {
        libvlc_event_detach(m_events, libvlc_MediaPlayerOpening, &OpeningCounter::opened, this);
    }
    int count() const { return m_count; }

private:
    static void opened(const libvlc_event_t*, void* self)
    {
        ++static_cast<OpeningCounter*>(self)->m_count;
    }
    libvlc_event_manager_t* m_events;
    std::atomic<int> m_count{0};
};

// Every call that finds the player's input or video output, once.
void touchInputAndOutput(VLCWrapper& wrapper, NoMouse& mouse)
{
    wrapper.setCrop("16:9");
    wrapper.getCrop();
    wrapper.getCropList();
    wrapper.setVoutOptionInt("sub-margin", 10);
    wrapper.getVoutOptionInt("sub-margin");
    wrapper.setMouseInputCallBack(&mouse);
    wrapper.setMouseInputCallBack(nullptr);
    wrapper.setAspect("4:3");
    wrapper.getAoutFilterOptionString("equalizer-preset");
    wrapper.setCrop("");
}

struct HostileCase
{
    const char* name;
    // Writes the playlist files into the folder; returns the one to play.
    std::function<juce::File(const juce::File& folder)> write;
    int openings; // inputs the engine must have opened meanwhile
};

juce::File writeList(const juce::File& folder, const char* name, const juce::String& text)
{
    const juce::File file = folder.getChildFile(name);
    EXPECT_TRUE(file.replaceWithText(text));
    return file;
}
} // namespace

TEST(HostilePlaylist, InputsBuiltAndDroppedInALoopCrashNothing)
{
    const HostileCase cases[] = {
        {"a playlist that lists itself",
         [](const juce::File& folder)
         { return writeList(folder, "self.m3u", "#EXTM3U\nself.m3u\n"); },
         1000},
        {"two playlists that list each other",
         [](const juce::File& folder)
         {
             writeList(folder, "b.m3u", "#EXTM3U\na.m3u\n");
             return writeList(folder, "a.m3u", "#EXTM3U\nb.m3u\n");
         },
         1000},
        {"10 000 entries, every other one missing",
         [](const juce::File& folder)
         {
             juce::String text("#EXTM3U\n");
             for (int i = 0; i < 5000; ++i)
                 text << clipPath("blip.mkv") << "\nmissing-" << i << ".mkv\n";
             return writeList(folder, "long.m3u", text);
         },
         // The list itself and its first entry: the engine stops at the
         // first entry it cannot open.
         2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedWorkingDirectory cwd;
        const juce::File playlist = c.write(cwd.folder());
        VLCWrapper wrapper;
        NoMouse mouse;
        OpeningCounter openings(wrapper.player());
        wrapper.playPlayListItem(wrapper.addPlayListItem(playlist.getFullPathName().toStdString()));
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                for (int i = 0; i < 20; ++i)
                    touchInputAndOutput(wrapper, mouse);
                return openings.count() >= c.openings;
            },
            60000))
            << openings.count() << " inputs opened";
        wrapper.Stop();
    }
}
