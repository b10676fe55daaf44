#pragma once

#include "engine/DisplayCallback.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <functional>
#include <memory>

class ImageCatalog;
class StillFramePlayer;

// Makes the picture of a media file that has no poster beside it, without
// playing it: a hidden still-frame player first opens the file paused to
// learn its length and whether a cover picture is attached to it. An
// attached cover is the picture. Else the poster source is asked, and
// without a poster the player opens the file paused at 20 % and at 40 % of
// its length, and the first picture the engine shows for each (rendered at
// 300 x 200 into memory) makes the top and the bottom half of a 300 x 400
// preview. The picture is stored in the catalog under the front-page item's
// key. One item at a time, driven by workStep(), which waits for the engine
// up to stepWaitMs and gives the file up as soon as it is no longer wanted.
//
// Threads: startGeneration, workStep and abandon on the front page's
// background thread (which alone drives the hidden player; the engine's
// threads for it inherit that thread's name), busyOn on the
// message thread, the display callbacks on engine threads, the destructor on
// the owner's thread once the background thread no longer calls in.
// Locks: m_imageLock is held by the engine's video thread from vlcLock to
// vlcUnlock, while the engine writes a frame into m_frameImage, and by the
// background thread while it copies the picture; m_stateLock guards the
// current item. Lock order: image lock, then state lock, then the catalog's
// lock.
class Thumbnailer : public DisplayCallback
{
public:
    static constexpr int width = 300;
    static constexpr int frameHeight = 200;
    static constexpr int height = 2 * frameHeight;
    // An item not done within this time (ms) is given up for the run; the
    // time the poster source takes is not counted.
    static constexpr int64_t timeoutMs = 5000;
    // The longest (ms) one workStep waits for the engine before it returns.
    static constexpr int stepWaitMs = 200;
    // How often (ms) a waiting step asks whether the item is still wanted.
    static constexpr int wantedPollMs = 10;
    // How long (ms) after the length is known the engine may take to read
    // the file's tags and copy out a cover it has named.
    static constexpr int coverWaitMs = 1000;

    // Whether the front page still wants the previews; asked while waiting.
    using Wanted = std::function<bool()>;
    // A poster for the media from elsewhere (the poster service), or a null
    // image. Called on the background thread with the hidden player stopped;
    // it may block for its requests.
    using PosterSource = std::function<juce::Image(const juce::File& media)>;

    // source may be empty: no poster is asked for.
    explicit Thumbnailer(ImageCatalog& catalog, PosterSource source = {});
    ~Thumbnailer() override;

    // Starts on the item (for a file item both are the same file; for a
    // folder, media is the first movie in it): opens media paused. A file
    // the engine cannot open gets a null picture under the item's key, kept
    // for the run, and false is returned. True when generation started.
    bool startGeneration(const juce::File& item, const juce::File& media);
    // Advances the current item for up to stepWaitMs, and for as long as
    // the poster source takes when it is asked: stores the cover, the poster
    // or, once both frames are in, the preview; gives the item up for the
    // run (a null picture under its key, never saved) when the media has
    // none of these and cannot be seeked, fails or takes longer than
    // timeoutMs. When wanted() turns false the item is abandoned (see
    // abandon) and false returned. True while busy (the hidden player holds
    // media, or frames are still to come).
    bool workStep(const Wanted& wanted = {});
    // Stops the hidden player at once (its threads ended when this returns)
    // and forgets the current item without storing anything, so that it is
    // tried again later.
    void abandon();
    // Whether the hidden player holds media.
    bool isBusy() const;
    // Whether the item's picture is being made (until it is stored, or until
    // the next startGeneration after the item was given up).
    bool busyOn(const juce::File& item) const;

    // DisplayCallback (engine threads)
    void* vlcLock(void** planes) override;
    void vlcUnlock(void* picture, void* const* planes) override;
    void vlcDisplay(void* picture) override;

private:
    enum class Phase
    {
        idle,
        probing, // the first open: waiting for the length
        frame,   // waiting for the first picture of frame m_frame
    };
    static int64_t pointOf(int64_t lengthMs, int frame);
    // One look at the engine: moves to the next phase when it is there.
    // False once the item is finished (stored or given up).
    bool advance();
    // The probe's end: the cover, a poster or the first frame. False once
    // the item is finished.
    bool afterProbe();
    bool openFrame(int frame);
    void giveUp(const char* why);
    // Takes the frames' preview, then finishWith it.
    void finish();
    // Stops the hidden player and stores the item's picture.
    void finishWith(const juce::Image& picture);

    ImageCatalog& m_catalog;
    const PosterSource m_posterSource;
    juce::CriticalSection m_imageLock;
    juce::Image m_frameImage; // RGB, width x height; rows written by the engine
    std::unique_ptr<juce::Image::BitmapData> m_bitmap;
    juce::WaitableEvent m_shown;      // signalled by the engine on each armed picture
    std::atomic<int> m_frameHalf{0};  // which half the engine writes (0 top, 1 bottom)
    std::atomic<bool> m_armed{false}; // the next shown picture is the one wanted
    std::atomic<bool> m_captured{false};
    std::unique_ptr<StillFramePlayer> m_player; // after what its callbacks use

    mutable juce::CriticalSection m_stateLock;
    juce::File m_currentItem; // m_stateLock; juce::File() when none

    // Background thread only.
    juce::File m_media;
    Phase m_phase = Phase::idle;
    int m_frame = 0;
    int64_t m_lengthMs = -1;
    juce::uint32 m_startedAt = 0;     // ms on the millisecond counter
    juce::uint32 m_lengthKnownAt = 0; // ms on the millisecond counter; 0 before
};
