#include "VLCWrapper.h"

#include "VLCCallbacks.h"
#include "VLCInstancePtr.h"

#include <vlc/vlc.h>

namespace
{
// A new player on the process-wide instance (made first when missing); null
// when the engine cannot be had.
libvlc_media_player_t* newPlayer()
{
    pVLCInstance_.mayInit();
    return pVLCInstance_ ? libvlc_media_player_new(pVLCInstance_.get()) : nullptr;
}
} // namespace

void VLCWrapper::PlayerDeleter::operator()(libvlc_media_player_t* p) const
{
    libvlc_media_player_release(p);
}

VLCWrapper::VLCWrapper()
    : m_player(newPlayer()), m_callbacks(m_player.get()), m_audio(m_player.get()),
      m_transport(pVLCInstance_.get(), m_player.get(), [this] { m_audio.applyChosenOutput(); }),
      m_video(m_player.get()), m_subtitles(m_player.get()), m_options(m_player.get())
{
    m_transport.setListEnded([this] { m_callbacks.reportListEnded(); });
}

VLCWrapper::~VLCWrapper()
{
    detachCallbacksAndStop();
}

void VLCWrapper::detachCallbacksAndStop()
{
    assertNotInEngineCallback();
    // Event and variable callbacks are removed under the engine's own locks,
    // which wait for a callback that is running.
    m_callbacks.detachAll();
    // Stopping joins the input and closes the video output, which ends the
    // display, audio and pointer callbacks.
    m_transport.stop();
    m_transport.cancelParses();
}

std::string VLCWrapper::getInfo() const
{
    return libvlc_get_version();
}
