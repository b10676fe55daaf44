#include "app/VideoComponent.h"
#include "engine/VLCWrapper.h"
#include "support/PlayerFixture.h"

#include <vlc/vlc.h>

#include <gtest/gtest.h>

#include <atomic>

using moravio::test::pumpUntil;

namespace
{
class HostilePlaylistWindow : public moravio::test::PlayerFixture
{
protected:
    void SetUp() override { writeWindowedSettings(); }
};

void countOpening(const libvlc_event_t*, void* count)
{
    ++*static_cast<std::atomic<int>*>(count);
}
} // namespace

// Two playlists that list each other make the engine open and drop an input
// many times a second, each one reported as a start: the window applies its
// per-media settings and looks for the video output every time.
TEST_F(HostilePlaylistWindow, PlaylistsThatListEachOtherLeaveThePlayerUsable)
{
    cwd.folder().getChildFile("b.m3u").replaceWithText("#EXTM3U\na.m3u\n");
    const juce::File first = cwd.folder().getChildFile("a.m3u");
    first.replaceWithText("#EXTM3U\nb.m3u\n");
    open();
    std::atomic<int> openings{0};
    auto* events = libvlc_media_player_event_manager(window->getVlc()->player());
    libvlc_event_attach(events, libvlc_MediaPlayerOpening, countOpening, &openings);
    window->appendAndPlay(first.getFullPathName().toStdString());
    EXPECT_TRUE(pumpUntil([&] { return openings >= 500; }, 60000)) << openings;
    libvlc_event_detach(events, libvlc_MediaPlayerOpening, countOpening, &openings);

    window->stop();
    EXPECT_TRUE(playClip("pattern.mkv"));
}
