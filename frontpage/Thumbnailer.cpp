#include "Thumbnailer.h"

#include "ImageCatalog.h"
#include "engine/VLCWrapper.h"

#include <iostream>

namespace
{
// The engine writes R, G, B; a JUCE RGB image keeps each pixel in the
// platform's own order (B, G, R on little-endian machines).
void engineRgbToImage(juce::Image& image)
{
    const juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < bitmap.height; ++y)
    {
        auto* p = bitmap.getLinePointer(y);
        for (int x = 0; x < bitmap.width; ++x, p += bitmap.pixelStride)
            reinterpret_cast<juce::PixelRGB*>(p)->setARGB(255, p[0], p[1], p[2]);
    }
}
} // namespace

Thumbnailer::Thumbnailer(ImageCatalog& catalog)
    : m_catalog(catalog), m_frameImage(juce::Image::RGB, width, height, false),
      m_bitmap(std::make_unique<juce::Image::BitmapData>(m_frameImage,
                                                         juce::Image::BitmapData::readWrite)),
      m_player(std::make_unique<VLCWrapper>())
{
    m_player->SetBufferFormat(width, frameHeight, m_bitmap->lineStride);
    m_player->SetDisplayCallback(this);
    m_player->SetAudioCallback(this);
    m_player->SetEventCallBack(this);
}

Thumbnailer::~Thumbnailer()
{
    {
        const juce::ScopedLock lock(m_stateLock);
        m_captureFlag = true;
        m_frameCounter = 2;
        m_currentItem = juce::File();
    }
    m_player->Stop();
    m_player->clearPlayList();
    // A short sleep between polls, and a bound: a stuck engine must not hang
    // the shut-down.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32)stopWaitMs;
    while (playerBusy() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep(10);
    if (playerBusy())
        std::cerr << "thumbnailer: the hidden player did not stop in time" << std::endl;
    m_player->SetEventCallBack(nullptr);
    m_player.reset();
    m_bitmap.reset();
}

int64_t Thumbnailer::armedPoint(int64_t lengthMs, int counter)
{
    return 19 * (int64_t)(counter + 1) * lengthMs / 100;
}

int64_t Thumbnailer::seekPoint(int64_t lengthMs, int counter)
{
    return 20 * (int64_t)(counter + 1) * lengthMs / 100;
}

bool Thumbnailer::playerBusy()
{
    return !m_player->getCurrentPlayList().empty() || m_player->isPlaying();
}

bool Thumbnailer::isBusy()
{
    return playerBusy();
}

bool Thumbnailer::startGeneration(const juce::File& item, const juce::File& media)
{
    {
        const juce::ScopedLock lock(m_stateLock);
        m_currentItem = item;
        m_captureFlag = false;
        m_frameCounter = 0;
        m_startTime = juce::Time::currentTimeMillis();
        m_lengthMs = -1;
        m_firstPastArmedMs = -1;
        m_firstPastArmedWallMs = -1;
        m_gaveUp = false;
    }
    m_player->addPlayListItem(media.getFullPathName().toStdString());
    m_player->play();
    m_player->setAudioTrack(-1);
    m_player->Mute(true);
    // The engine opens the media on its own thread: whether it can seek is
    // known once it plays (or has given up).
    const auto deadline = juce::Time::getMillisecondCounter() + 2000;
    while (!m_player->isPlaying() && !m_player->isEnded() &&
           juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep(10);
    if (m_player->isSeekable())
    {
        // The first seek at once rather than a step later.
        workStep();
        return true;
    }
    m_player->clearPlayList();
    m_player->Stop();
    {
        const juce::ScopedLock lock(m_stateLock);
        m_currentItem = juce::File();
    }
    m_catalog.storeImageInCache(media, juce::Image());
    return false;
}

bool Thumbnailer::workStep()
{
    if (!playerBusy())
        return false;
    // The engine is asked before the state lock is taken and told after it
    // is left: stopping waits for the video thread, which may be waiting
    // for that lock in vlcLock.
    const bool playing = m_player->isPlaying();
    const int64_t length = m_player->GetLength();
    const int64_t time = m_player->GetTime();
    int64_t seekTo = -1;
    {
        const juce::ScopedLock lock(m_stateLock);
        const bool current = m_currentItem != juce::File();
        if (current && juce::Time::currentTimeMillis() - m_startTime <= timeoutMs)
        {
            if (!playing)
                return true;
            m_lengthMs = length;
            if (time > armedPoint(length, m_frameCounter))
                return true; // the frame is on its way
            seekTo = seekPoint(length, m_frameCounter);
            m_captureFlag = false;
            m_firstPastArmedMs = -1;
            m_firstPastArmedWallMs = -1;
        }
        else if (current && !m_gaveUp)
        {
            // Remembered for the run (a null picture, which is never
            // saved), so that the front page does not start this item again
            // and again.
            m_gaveUp = true;
            m_catalog.storeImageInCache(m_currentItem, juce::Image());
        }
    }
    if (seekTo >= 0)
    {
        m_player->SetTime(seekTo);
        return true;
    }
    m_player->clearPlayList();
    m_player->Stop();
    return true;
}

bool Thumbnailer::busyOn(const juce::File& item) const
{
    const juce::ScopedLock lock(m_stateLock);
    return m_currentItem != juce::File() && m_currentItem == item;
}

void* Thumbnailer::vlcLock(void** planes)
{
    bool capture = false;
    int counter = 0;
    {
        const juce::ScopedLock lock(m_stateLock);
        // Playback runs at normal speed: the wall clock tells when it has
        // moved settleMs past the point, long before the next time report
        // would.
        if (m_firstPastArmedWallMs >= 0 &&
            juce::Time::getMillisecondCounterHiRes() - m_firstPastArmedWallMs >= (double)settleMs)
            m_captureFlag = true;
        capture = m_captureFlag;
        counter = m_frameCounter;
    }
    m_imageLock.enter(); // left in vlcUnlock
    planes[0] = m_bitmap->getLinePointer(counter == 0 ? 0 : frameHeight);
    if (capture)
    {
        const juce::ScopedLock lock(m_stateLock);
        m_captureFlag = false;
        m_firstPastArmedMs = -1;
        m_firstPastArmedWallMs = -1;
        ++m_frameCounter;
    }
    return nullptr;
}

void Thumbnailer::vlcUnlock(void*, void* const*)
{
    const juce::ScopedLock lock(m_stateLock);
    if (m_frameCounter <= 1 || m_currentItem == juce::File())
    {
        m_imageLock.exit();
        return;
    }
    juce::Image picture = m_frameImage.createCopy();
    m_imageLock.exit();
    engineRgbToImage(picture);
    // Stored under the state lock, so that a destructor that has cleared the
    // item sees no picture arrive afterwards.
    m_catalog.storeImageInCacheAndSetChanged(m_currentItem, picture);
    m_currentItem = juce::File();
}

void Thumbnailer::vlcDisplay(void*) {}

void Thumbnailer::vlcTimeChanged(int64_t newTimeMs)
{
    const juce::ScopedLock lock(m_stateLock);
    // The length is read by workStep (the engine may not be called from
    // here); nothing is armed before it is known.
    if (m_lengthMs < 0 || armedPoint(m_lengthMs, m_frameCounter) >= newTimeMs)
    {
        m_firstPastArmedMs = -1;
        m_firstPastArmedWallMs = -1;
        m_captureFlag = false;
        return;
    }
    // Right after a seek the engine reports the new time while frames from
    // before it are still on their way: the capture waits until playback
    // has moved on a little past the point.
    if (m_firstPastArmedMs < 0)
    {
        m_firstPastArmedMs = newTimeMs;
        m_firstPastArmedWallMs = juce::Time::getMillisecondCounterHiRes();
    }
    m_captureFlag = newTimeMs - m_firstPastArmedMs >= settleMs;
}

void Thumbnailer::vlcPaused() {}
void Thumbnailer::vlcStarted() {}
void Thumbnailer::vlcStopped() {}
void Thumbnailer::vlcAudioPlay(const void*, unsigned, int64_t) {}
void Thumbnailer::vlcAudioPause(int64_t) {}
void Thumbnailer::vlcAudioResume(int64_t) {}
void Thumbnailer::vlcAudioFush(int64_t) {}
void Thumbnailer::vlcAudioDrain() {}
