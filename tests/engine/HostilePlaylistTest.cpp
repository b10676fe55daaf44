// Playlists that once made the engine build and drop inputs in a loop, and a
// long one of missing files, while the calls that reach into the engine's
// input and video output run against them.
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

juce::File writeList(const juce::File& folder, const char* name, const juce::String& text)
{
    const juce::File file = folder.getChildFile(name);
    EXPECT_TRUE(file.replaceWithText(text));
    return file;
}

// Plays the list as the window does (as its entries), calling into the
// input and the video output all along, until `done` holds (at most 60 s).
void playAndTouch(const juce::File& playlist, const std::function<bool(VLCWrapper&)>& done)
{
    VLCWrapper wrapper;
    wrapper.setPost(moravio::test::messageThreadPost());
    NoMouse mouse;
    OpeningCounter openings(wrapper.player());
    wrapper.playPlayListItem(
        wrapper.addPlayListItem(playlist.getFullPathName().toStdString(), true));
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            for (int i = 0; i < 20; ++i)
                touchInputAndOutput(wrapper, mouse);
            return done(wrapper);
        },
        60000))
        << openings.count() << " inputs opened";
    wrapper.Stop();
}
} // namespace

// Lists that hold themselves end at once, quietly: the engine opens no input
// for them at all.
TEST(HostilePlaylist, ListsThatHoldThemselvesEndWithoutPlaying)
{
    const struct
    {
        const char* name;
        std::function<juce::File(const juce::File& folder)> write;
    } cases[] = {
        {"a playlist that lists itself", [](const juce::File& folder)
         { return writeList(folder, "self.m3u", "#EXTM3U\nself.m3u\n"); }},
        {"two playlists that list each other",
         [](const juce::File& folder)
         {
             writeList(folder, "b.m3u", "#EXTM3U\na.m3u\n");
             return writeList(folder, "a.m3u", "#EXTM3U\nb.m3u\n");
         }},
        {"a list naming itself under another name",
         [](const juce::File& folder)
         {
             folder.getChildFile("sub").createDirectory();
             return writeList(folder, "c.m3u", "#EXTM3U\nsub/../c.m3u\n");
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedWorkingDirectory cwd;
        playAndTouch(c.write(cwd.folder()),
                     [](VLCWrapper& wrapper)
                     {
                         return wrapper.getState() != VLCWrapper::State::Opening &&
                                !wrapper.isPlaying() && wrapper.getCurrentPlayList().size() == 1;
                     });
    }
}

// 10,000 entries, every other one missing: the ones there play, in order.
TEST(HostilePlaylist, HalfMissingEntriesOfALongListAreSkippedInOrder)
{
    ScopedWorkingDirectory cwd;
    juce::String text("#EXTM3U\n");
    for (int i = 0; i < 5000; ++i)
        text << clipPath("blip.mkv") << "\nmissing-" << i << ".mkv\n";
    std::vector<int> played;
    playAndTouch(writeList(cwd.folder(), "long.m3u", text),
                 [&](VLCWrapper& wrapper)
                 {
                     const int index = wrapper.getCurrentPlayListItemIndex();
                     if (wrapper.isPlaying() && (played.empty() || played.back() != index))
                         played.push_back(index);
                     return played.size() >= 20;
                 });
    ASSERT_GE(played.size(), 20u);
    for (size_t i = 1; i < played.size(); ++i)
    {
        EXPECT_EQ(played[i] % 2, 0) << "a missing entry played at " << played[i];
        EXPECT_GT(played[i], played[i - 1]);
    }
}
