#include "VLCWrapper.h"

#include "VLCCallbacks.h"
#include "VLCInstancePtr.h"
#include "VlcMedia.h"
#include "VlcObjects.h"

namespace
{
// The player events forwarded to an EventCallBack, in attach order.
const libvlc_event_type_t subscribedEvents[] = {libvlc_MediaPlayerTimeChanged,
                                                libvlc_MediaPlayerPlaying,
                                                libvlc_MediaPlayerPaused, libvlc_MediaPlayerStopped};
} // namespace

void VLCWrapper::PlayerDeleter::operator()(libvlc_media_player_t* p) const
{
    libvlc_media_player_release(p);
}
void VLCWrapper::ListDeleter::operator()(libvlc_media_list_t* p) const
{
    libvlc_media_list_release(p);
}
void VLCWrapper::ListPlayerDeleter::operator()(libvlc_media_list_player_t* p) const
{
    libvlc_media_list_player_release(p);
}

VLCWrapper::VLCWrapper()
{
    pVLCInstance_.mayInit();
    if (!pVLCInstance_)
        return;
    m_player.reset(libvlc_media_player_new(pVLCInstance_.get()));
    m_listPlayer.reset(libvlc_media_list_player_new(pVLCInstance_.get()));
    m_list.reset(libvlc_media_list_new(pVLCInstance_.get()));
    if (!m_player || !m_listPlayer || !m_list)
        return;
    libvlc_media_list_player_set_media_list(m_listPlayer.get(), m_list.get());
    libvlc_media_list_player_set_media_player(m_listPlayer.get(), m_player.get());
    m_eventManager = libvlc_media_player_event_manager(m_player.get());
    libvlc_video_set_mouse_input(m_player.get(), 1);
    libvlc_video_set_key_input(m_player.get(), 1);
}

VLCWrapper::~VLCWrapper()
{
    if (m_eventCallBack != nullptr)
        attachEvents(m_eventCallBack, false);
    m_eventCallBack = nullptr;
    m_player.reset();
    m_listPlayer.reset();
    m_list.reset();
}

void VLCWrapper::SetOutputWindow(void* nativeWindow)
{
    if (!m_player)
        return;
#if defined(_WIN32)
    libvlc_media_player_set_hwnd(m_player.get(), nativeWindow);
#else
    libvlc_media_player_set_xwindow(m_player.get(), (uint32_t)(uintptr_t)nativeWindow);
#endif
}

void VLCWrapper::SetDisplayCallback(DisplayCallback* cb)
{
    if (cb != nullptr && m_player)
        libvlc_video_set_callbacks(m_player.get(), vlcLock, vlcUnlock, vlcDisplay, cb);
}

void VLCWrapper::SetBufferFormat(int width, int height, int pitch)
{
    if (m_player)
        libvlc_video_set_format(m_player.get(), "RV24", (unsigned)width, (unsigned)height,
                                (unsigned)pitch);
}

void VLCWrapper::SetAudioCallback(AudioCallback* cb)
{
    if (cb != nullptr && m_player)
        libvlc_audio_set_callbacks(m_player.get(), vlcAudioPlay, vlcAudioPause, vlcAudioResume,
                                   vlcAudioFush, vlcAudioDrain, cb);
}

std::string VLCWrapper::getInfo() const
{
    return libvlc_get_version();
}

void VLCWrapper::attachEvents(EventCallBack* cb, bool attach)
{
    if (m_eventManager == nullptr)
        return;
    for (auto type : subscribedEvents)
    {
        if (attach)
            libvlc_event_attach(m_eventManager, type, HandleVLCEvents, cb);
        else
            libvlc_event_detach(m_eventManager, type, HandleVLCEvents, cb);
    }
}

void VLCWrapper::SetEventCallBack(EventCallBack* cb)
{
    if (m_eventCallBack != nullptr)
        attachEvents(m_eventCallBack, false);
    m_eventCallBack = cb;
    if (cb != nullptr)
        attachEvents(cb, true);
}

void VLCWrapper::SetInputCallBack(InputCallBack* cb)
{
    libvlc_int_t* engine = engineObjectOf(m_player.get());
    if (engine == nullptr)
        return;
    if (m_inputCallBack != nullptr)
    {
        var_DelCallback(engine, "intf-popupmenu", popupCallback, m_inputCallBack);
        var_DelCallback(engine, "intf-toggle-fscontrol", fullscreenControlCallback,
                        m_inputCallBack);
    }
    m_inputCallBack = cb;
    if (cb != nullptr)
    {
        var_AddCallback(engine, "intf-popupmenu", popupCallback, cb);
        var_AddCallback(engine, "intf-toggle-fscontrol", fullscreenControlCallback, cb);
    }
}

bool VLCWrapper::setMouseInputCallBack(MouseInputCallBack* cb)
{
    VlcObjectRef<vout_thread_t> vout(GetVout(m_player.get()));
    if (!vout)
        return false;
    if (m_mouseInputCallBack != nullptr)
    {
        var_DelCallback(vout.get(), "mouse-moved", onMouseMoveCallback, m_mouseInputCallBack);
        var_DelCallback(vout.get(), "mouse-clicked", onMouseClickCallback, m_mouseInputCallBack);
    }
    m_mouseInputCallBack = cb;
    if (cb != nullptr)
    {
        var_AddCallback(vout.get(), "mouse-moved", onMouseMoveCallback, cb);
        var_AddCallback(vout.get(), "mouse-clicked", onMouseClickCallback, cb);
    }
    return true;
}

void VLCWrapper::play()
{
    if (m_listPlayer)
        libvlc_media_list_player_play(m_listPlayer.get());
}

void VLCWrapper::Pause()
{
    if (m_listPlayer)
        libvlc_media_list_player_pause(m_listPlayer.get());
}

void VLCWrapper::Stop()
{
    if (m_listPlayer)
        libvlc_media_list_player_stop(m_listPlayer.get());
}

int VLCWrapper::listPlayerState() const
{
    if (!m_listPlayer)
        return libvlc_NothingSpecial;
    return libvlc_media_list_player_get_state(m_listPlayer.get());
}

bool VLCWrapper::isPlaying() const
{
    return listPlayerState() == libvlc_Playing;
}
bool VLCWrapper::isPaused() const
{
    return listPlayerState() == libvlc_Paused;
}
bool VLCWrapper::isStopping() const
{
    return listPlayerState() == libvlc_Stopped;
}
bool VLCWrapper::isStopped() const
{
    return listPlayerState() == libvlc_Ended;
}

int64_t VLCWrapper::GetLength() const
{
    return m_player ? libvlc_media_player_get_length(m_player.get()) : 0;
}

int64_t VLCWrapper::GetTime() const
{
    return m_player ? libvlc_media_player_get_time(m_player.get()) : 0;
}

void VLCWrapper::SetTime(int64_t ms)
{
    if (m_player)
        libvlc_media_player_set_time(m_player.get(), ms);
}

int VLCWrapper::addPlayListItem(const std::string& path)
{
    if (!m_list)
        return -1;
    VlcMediaRef media(libvlc_media_new_path(pVLCInstance_.get(), path.c_str()));
    if (!media)
        return -1;
    libvlc_media_list_lock(m_list.get());
    libvlc_media_list_add_media(m_list.get(), media.get());
    const int index = libvlc_media_list_count(m_list.get()) - 1;
    libvlc_media_list_unlock(m_list.get());
    return index;
}

void VLCWrapper::removePlaylistItem(int index)
{
    if (!m_list)
        return;
    libvlc_media_list_lock(m_list.get());
    libvlc_media_list_remove_index(m_list.get(), index);
    libvlc_media_list_unlock(m_list.get());
}

void VLCWrapper::clearPlayList()
{
    if (!m_list)
        return;
    libvlc_media_list_lock(m_list.get());
    while (libvlc_media_list_count(m_list.get()) > 0)
        libvlc_media_list_remove_index(m_list.get(), 0);
    libvlc_media_list_unlock(m_list.get());
}

void VLCWrapper::playPlayListItem(int index)
{
    if (m_listPlayer)
        libvlc_media_list_player_play_item_at_index(m_listPlayer.get(), index);
}

std::string VLCWrapper::getCurrentPlayListItem() const
{
    if (!m_player)
        return {};
    VlcMediaRef media(libvlc_media_player_get_media(m_player.get()));
    if (!media)
        return {};
    parseMedia(media.get());
    return mediaName(media.get());
}

int VLCWrapper::getCurrentPlayListItemIndex() const
{
    if (!m_player || !m_list)
        return -1;
    VlcMediaRef media(libvlc_media_player_get_media(m_player.get()));
    if (!media)
        return -1;
    libvlc_media_list_lock(m_list.get());
    const int index = libvlc_media_list_index_of_item(m_list.get(), media.get());
    libvlc_media_list_unlock(m_list.get());
    return index;
}

std::vector<std::string> VLCWrapper::getCurrentPlayList()
{
    std::vector<std::string> names;
    if (!m_list)
        return names;
    libvlc_media_list_t* list = m_list.get();
    libvlc_media_list_lock(list);
    // A playlist file that lists itself would expand for ever: past this many
    // expansions the remaining items are listed as they are.
    const int maxExpansions = 10000;
    int expansions = 0;
    int i = 0;
    while (i < libvlc_media_list_count(list))
    {
        VlcMediaRef item(libvlc_media_list_item_at_index(list, i));
        // Parsing first lets a playlist file that has not been played yet
        // expand into its entries.
        parseMedia(item.get());
        libvlc_media_list_t* subItems = libvlc_media_subitems(item.get());
        const int subCount = subItems != nullptr ? libvlc_media_list_count(subItems) : 0;
        if (subCount > 0 && expansions++ < maxExpansions)
        {
            libvlc_media_list_lock(subItems);
            for (int s = 0; s < subCount; ++s)
            {
                VlcMediaRef sub(libvlc_media_list_item_at_index(subItems, s));
                libvlc_media_list_insert_media(list, sub.get(), i + 1 + s);
            }
            libvlc_media_list_unlock(subItems);
            libvlc_media_list_remove_index(list, i);
        }
        else
        {
            names.push_back(mediaName(item.get()));
            ++i;
        }
        if (subItems != nullptr)
            libvlc_media_list_release(subItems);
    }
    libvlc_media_list_unlock(list);
    return names;
}

bool VLCWrapper::isSeekable() const
{
    return m_player && libvlc_media_player_is_seekable(m_player.get()) != 0;
}
