#include "Thumbnailer.h"

#include "ImageCatalog.h"
#include "PosterFinder.h"
#include "engine/StillFramePlayer.h"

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

Thumbnailer::Thumbnailer(ImageCatalog& catalog, PosterSource source)
    : m_catalog(catalog), m_posterSource(std::move(source)),
      m_frameImage(juce::Image::RGB, width, height, false),
      m_bitmap(std::make_unique<juce::Image::BitmapData>(m_frameImage,
                                                         juce::Image::BitmapData::readWrite)),
      m_player(std::make_unique<StillFramePlayer>(*this, width, frameHeight, m_bitmap->lineStride))
{
}

Thumbnailer::~Thumbnailer()
{
    {
        const juce::ScopedLock lock(m_stateLock);
        m_currentItem = juce::File();
    }
    m_player.reset(); // stops the input: no engine thread calls in after this
    m_bitmap.reset();
}

int64_t Thumbnailer::pointOf(int64_t lengthMs, int frame)
{
    return 20 * (int64_t)(frame + 1) * lengthMs / 100;
}

bool Thumbnailer::isBusy() const
{
    return m_player->isOpen();
}

bool Thumbnailer::startGeneration(const juce::File& item, const juce::File& media)
{
    {
        const juce::ScopedLock lock(m_stateLock);
        m_currentItem = item;
    }
    m_media = media;
    m_phase = Phase::probing;
    m_frame = 0;
    m_lengthMs = -1;
    m_startedAt = juce::Time::getMillisecondCounter();
    m_lengthKnownAt = 0;
    m_armed = false;
    if (m_player->open(media.getFullPathName().toStdString(), 0))
        return true;
    giveUp("the engine cannot open it");
    return false;
}

bool Thumbnailer::openFrame(int frame)
{
    m_frame = frame;
    m_phase = Phase::frame;
    m_frameHalf = frame;
    m_captured = false;
    // The previous input is stopped inside open() before the new one starts,
    // so no picture of it can arrive once armed.
    m_player->stop();
    m_shown.reset();
    m_armed = true;
    return m_player->open(m_media.getFullPathName().toStdString(), pointOf(m_lengthMs, frame));
}

void Thumbnailer::giveUp(const char* why)
{
    m_player->stop();
    m_armed = false;
    m_phase = Phase::idle;
    std::cerr << "thumbnailer: no picture for " << m_media.getFullPathName() << ": " << why
              << std::endl;
    // Remembered for the run (a null picture, which is never saved) under
    // the item's own key, so that the front page does not start it again.
    // The item stays current until the next start.
    const juce::ScopedLock lock(m_stateLock);
    if (m_currentItem != juce::File())
        m_catalog.storeImageInCache(m_currentItem, juce::Image());
}

void Thumbnailer::finish()
{
    m_player->stop(); // no engine thread writes the picture after this
    juce::Image picture;
    {
        const juce::ScopedLock imageLock(m_imageLock);
        picture = m_frameImage.createCopy();
    }
    engineRgbToImage(picture);
    finishWith(picture);
}

void Thumbnailer::finishWith(const juce::Image& picture)
{
    m_player->stop();
    m_armed = false;
    m_phase = Phase::idle;
    const juce::ScopedLock lock(m_stateLock);
    if (m_currentItem != juce::File())
        m_catalog.storeImageInCacheAndSetChanged(m_currentItem, picture);
    m_currentItem = juce::File();
}

bool Thumbnailer::advance()
{
    if (juce::Time::getMillisecondCounter() - m_startedAt > (juce::uint32)timeoutMs)
    {
        giveUp("no picture in time");
        return false;
    }
    if (m_player->hasFailed())
    {
        giveUp("the engine could not decode it");
        return false;
    }
    if (m_phase == Phase::probing)
    {
        m_lengthMs = m_player->length();
        if (m_lengthMs <= 0)
            return true;
        const auto now = juce::Time::getMillisecondCounter();
        if (m_lengthKnownAt == 0)
            m_lengthKnownAt = now;
        // The file's tags, and with them its cover, are read once the input
        // has started (paused); the length may come a moment before. An
        // attachment the engine has named but not copied out is waited for
        // as well, each a little at most.
        const bool waited = now - m_lengthKnownAt >= (juce::uint32)coverWaitMs;
        if (!waited && (!m_player->isStarted() || m_player->cover().pending))
            return true;
        return afterProbe();
    }
    if (!m_captured)
        return true;
    if (m_frame == 0)
    {
        if (!openFrame(1))
        {
            giveUp("the engine cannot open it");
            return false;
        }
        return true;
    }
    finish();
    return false;
}

bool Thumbnailer::afterProbe()
{
    const std::string coverPath = m_player->cover().path;
    if (!coverPath.empty())
    {
        const juce::Image cover = PosterFinder::pictureFile(juce::File(coverPath));
        if (cover.isValid())
        {
            finishWith(cover);
            return false;
        }
        std::cerr << "thumbnailer: the cover attached to " << m_media.getFullPathName()
                  << " does not decode; frames are taken instead" << std::endl;
    }
    const bool seekable = m_player->isSeekable();
    if (m_posterSource)
    {
        // The hidden player holds nothing while the poster is asked for.
        m_player->stop();
        const juce::Image poster = m_posterSource(m_media);
        m_startedAt = juce::Time::getMillisecondCounter();
        if (poster.isValid())
        {
            finishWith(poster);
            return false;
        }
    }
    if (!seekable)
    {
        giveUp("it cannot be seeked");
        return false;
    }
    if (!openFrame(0))
    {
        giveUp("the engine cannot open it");
        return false;
    }
    return true;
}

bool Thumbnailer::workStep(const Wanted& wanted)
{
    if (m_phase == Phase::idle)
        return false;
    const auto stepEnd = juce::Time::getMillisecondCounter() + (juce::uint32)stepWaitMs;
    for (;;)
    {
        if (wanted && !wanted())
        {
            abandon();
            return false;
        }
        if (!advance())
            return false;
        if (juce::Time::getMillisecondCounter() >= stepEnd)
            return true;
        m_shown.wait(wantedPollMs);
    }
}

void Thumbnailer::abandon()
{
    m_player->stop();
    m_armed = false;
    m_phase = Phase::idle;
    const juce::ScopedLock lock(m_stateLock);
    m_currentItem = juce::File();
}

bool Thumbnailer::busyOn(const juce::File& item) const
{
    const juce::ScopedLock lock(m_stateLock);
    return m_currentItem != juce::File() && m_currentItem == item;
}

void* Thumbnailer::vlcLock(void** planes)
{
    m_imageLock.enter(); // left in vlcUnlock
    planes[0] = m_bitmap->getLinePointer(m_frameHalf == 0 ? 0 : frameHeight);
    return nullptr;
}

void Thumbnailer::vlcUnlock(void*, void* const*)
{
    m_imageLock.exit();
}

void Thumbnailer::vlcDisplay(void*)
{
    // The first picture a paused input shows is the one at its start.
    if (m_armed.exchange(false))
    {
        m_captured = true;
        m_shown.signal();
    }
}
