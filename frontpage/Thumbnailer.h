#pragma once

#include "engine/AudioCallback.h"
#include "engine/DisplayCallback.h"
#include "engine/EventCallBack.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

class ImageCatalog;
class VLCWrapper;

// Makes a 300 x 400 preview for a media file that has no poster: plays it
// silently in a hidden player of its own that renders 300 x 200 frames into
// memory, takes one frame past 19 % of its length (after a seek to 20 %) for
// the top half and one past 38 % (after a seek to 40 %) for the bottom half,
// and stores the picture in the catalog under the front-page item's key. One
// item at a time, driven by workStep() about every 100 ms.
//
// Threads: startGeneration and workStep on the front page's background
// thread (which alone drives the hidden player), busyOn on the message
// thread, the engine callbacks on engine threads, the destructor on the
// owner's thread once the background thread no longer calls in.
// Locks: m_imageLock is held by the engine's video thread from vlcLock to
// vlcUnlock, while the engine writes a frame into m_frameImage; m_stateLock
// guards the members marked with it. Lock order: image lock, then state lock,
// then the catalog's lock. No engine call that can wait for the engine's
// threads (a stop) is made while the state lock is held.
class Thumbnailer : public DisplayCallback, public EventCallBack, public AudioCallback
{
public:
    static constexpr int width = 300;
    static constexpr int frameHeight = 200;
    static constexpr int height = 2 * frameHeight;
    static constexpr int64_t timeoutMs = 5000;
    // How long the destructor waits for the hidden player to stop.
    static constexpr int stopWaitMs = 3000;
    // Playback (ms) that must pass beyond a capture point before the frame
    // is taken: frames from before a seek still arrive for a while after
    // the engine reports the new time. Counted on the wall clock from the
    // first time report past the point (the hidden player runs at normal
    // speed, and the engine reports the time only every few hundred ms), or
    // in reported media time, whichever comes first.
    static constexpr int64_t settleMs = 120;

    explicit Thumbnailer(ImageCatalog& catalog);
    ~Thumbnailer() override;

    // Starts silent playback of media for the item (for a file item both are
    // the same file; for a folder, media is the first movie in it). Media
    // that turns out not to be seekable is abandoned at once: a null picture
    // is stored under its key and false returned. True when generation
    // started.
    bool startGeneration(const juce::File& item, const juce::File& media);
    // Advances the current item: seeks to the next capture point, or stops
    // the player when the picture is done or after timeoutMs (the item then
    // gets a null picture in memory, never saved). True while busy (the
    // hidden player holds media or plays).
    bool workStep();
    // Whether the hidden player holds media or plays.
    bool isBusy();
    // Whether the item's picture is being made (until it is stored, or until
    // the next startGeneration after a time-out).
    bool busyOn(const juce::File& item) const;

    // DisplayCallback (engine video thread)
    void* vlcLock(void** planes) override;
    void vlcUnlock(void* picture, void* const* planes) override;
    void vlcDisplay(void* picture) override;
    // EventCallBack (engine threads)
    void vlcTimeChanged(int64_t newTimeMs) override;
    void vlcPaused() override;
    void vlcStarted() override;
    void vlcStopped() override;
    // AudioCallback (engine audio thread): the sound is dropped.
    void vlcAudioPlay(const void* samples, unsigned count, int64_t pts) override;
    void vlcAudioPause(int64_t pts) override;
    void vlcAudioResume(int64_t pts) override;
    void vlcAudioFush(int64_t pts) override;
    void vlcAudioDrain() override;

private:
    // The time (ms) past which capture k (0 or 1) is taken, and its seek target.
    static int64_t armedPoint(int64_t lengthMs, int counter);
    static int64_t seekPoint(int64_t lengthMs, int counter);
    bool playerBusy();

    ImageCatalog& m_catalog;
    juce::CriticalSection m_imageLock;
    juce::Image m_frameImage; // RGB, width x height; rows written by the engine
    std::unique_ptr<juce::Image::BitmapData> m_bitmap;
    std::unique_ptr<VLCWrapper> m_player;
    juce::CriticalSection m_stateLock;
    juce::File m_currentItem;           // m_stateLock; juce::File() when none
    int m_frameCounter = 0;             // m_stateLock
    bool m_captureFlag = false;         // m_stateLock
    int64_t m_startTime = 0;            // m_stateLock; ms
    int64_t m_firstPastArmedMs = -1;    // m_stateLock; ms, first time reported past the point
    double m_firstPastArmedWallMs = -1; // m_stateLock; ms on the wall clock of that report
    bool m_gaveUp = false;              // m_stateLock; the current item timed out
    int64_t m_lengthMs = -1;            // m_stateLock; ms, as workStep last read it; -1 before
};
