#include "PlayerTransport.h"

#include "PlaylistPlayer.h"
#include "VLCCallbacks.h"
#include "VlcMedia.h"

#include <vlc/vlc.h>

PlayerTransport::PlayerTransport(libvlc_instance_t* instance, libvlc_media_player_t* player,
                                 std::function<void()> beforeStart)
    : m_player(player), m_beforeStart(std::move(beforeStart))
{
    if (instance != nullptr && player != nullptr)
        m_playlist = std::make_unique<PlaylistPlayer>(instance, player);
}

PlayerTransport::~PlayerTransport() = default;

void PlayerTransport::setPost(Post post)
{
    if (m_playlist)
        m_playlist->setPost(std::move(post));
}

void PlayerTransport::setListEnded(std::function<void()> ended)
{
    if (m_playlist)
        m_playlist->setListEnded(std::move(ended));
}

void PlayerTransport::play()
{
    assertNotInEngineCallback();
    if (!m_playlist)
        return;
    // A resume keeps the input and output it plays on; anything else is a
    // new start of the current item, on the output chosen last.
    if (libvlc_media_player_get_state(m_player) == libvlc_Paused)
    {
        libvlc_media_player_set_pause(m_player, 0);
        return;
    }
    const State now = state();
    if (now == State::Playing || now == State::Opening || now == State::Buffering)
        return;
    m_beforeStart();
    m_playlist->restart();
}

void PlayerTransport::pause()
{
    assertNotInEngineCallback();
    if (m_player != nullptr)
        libvlc_media_player_pause(m_player);
}

void PlayerTransport::stop()
{
    assertNotInEngineCallback();
    if (!m_playlist)
        return;
    libvlc_media_player_stop(m_player);
    m_playlist->stopped();
}

void PlayerTransport::cancelParses()
{
    if (m_playlist)
        m_playlist->cancelParses();
}

PlayerTransport::State PlayerTransport::state() const
{
    if (!m_playlist)
        return State::Idle;
    const libvlc_state_t state = libvlc_media_player_get_state(m_player);
    // Between the end (or failure) of an item and the start of the next,
    // and while an item waits for its playlist file to be read, the
    // playlist is starting its next item.
    if (state == libvlc_Ended || state == libvlc_Error)
        return m_playlist->canMoveOn() && !m_playlist->isOver() ? State::Opening : State::Ended;
    if (m_playlist->waitingForParse())
        return State::Opening;
    switch (state)
    {
    case libvlc_Opening:
        return State::Opening;
    case libvlc_Buffering:
        return State::Buffering;
    case libvlc_Playing:
        return State::Playing;
    case libvlc_Paused:
        return State::Paused;
    case libvlc_Stopped:
        return State::Stopped;
    case libvlc_NothingSpecial:
    case libvlc_Ended:
    case libvlc_Error:
        break;
    }
    return State::Idle;
}

int64_t PlayerTransport::length() const
{
    return m_player != nullptr ? libvlc_media_player_get_length(m_player) : 0;
}

int64_t PlayerTransport::time() const
{
    return m_player != nullptr ? libvlc_media_player_get_time(m_player) : 0;
}

void PlayerTransport::seek(int64_t ms)
{
    if (m_player == nullptr)
        return;
    // libvlc takes a seek to the length itself back to the first seconds;
    // its last millisecond ends the item, as a time past the end should.
    const int64_t known = libvlc_media_player_get_length(m_player);
    if (known > 0 && ms >= known)
        ms = known - 1;
    libvlc_media_player_set_time(m_player, ms);
}

bool PlayerTransport::isSeekable() const
{
    return m_player != nullptr && libvlc_media_player_is_seekable(m_player) != 0;
}

int PlayerTransport::add(const std::string& path, bool expandEntries)
{
    assertNotInEngineCallback();
    return m_playlist ? m_playlist->add(path, expandEntries) : -1;
}

void PlayerTransport::remove(int index)
{
    assertNotInEngineCallback();
    if (m_playlist)
        m_playlist->remove(index);
}

void PlayerTransport::clear()
{
    assertNotInEngineCallback();
    if (m_playlist)
        m_playlist->clear();
}

void PlayerTransport::playAt(int index)
{
    assertNotInEngineCallback();
    if (!m_playlist || index < 0 || index >= m_playlist->count())
        return;
    // The item opens an output of the module chosen last.
    m_beforeStart();
    m_playlist->playAt(index);
}

bool PlayerTransport::next()
{
    const int target = currentIndex() + 1;
    if (target <= 0 || !m_playlist || target >= m_playlist->count())
        return false;
    playAt(target);
    return true;
}

bool PlayerTransport::previous()
{
    const int target = currentIndex() - 1;
    if (target < 0)
        return false;
    playAt(target);
    return true;
}

int PlayerTransport::currentIndex() const
{
    return m_playlist ? m_playlist->currentIndex() : -1;
}

std::vector<std::string> PlayerTransport::names()
{
    assertNotInEngineCallback();
    return m_playlist ? m_playlist->names() : std::vector<std::string>();
}

libvlc_media_t* PlayerTransport::mediaAt(int index) const
{
    return m_playlist ? m_playlist->mediaAt(index) : nullptr;
}

std::string PlayerTransport::keyAt(int index) const
{
    return mediaKey(mediaAt(index));
}

namespace
{
// The media the player holds, with a reference held; null for none.
VlcMediaRef heldMedia(libvlc_media_player_t* player)
{
    return VlcMediaRef(player != nullptr ? libvlc_media_player_get_media(player) : nullptr);
}
} // namespace

std::string PlayerTransport::currentName() const
{
    const VlcMediaRef media = heldMedia(m_player);
    return media ? mediaName(media.get()) : std::string();
}

std::string PlayerTransport::currentPath() const
{
    const VlcMediaRef media = heldMedia(m_player);
    return media ? localPathOf(mediaAddress(media.get())) : std::string();
}

std::string PlayerTransport::currentKey() const
{
    return mediaKey(heldMedia(m_player).get());
}
