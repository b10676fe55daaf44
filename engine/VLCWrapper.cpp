#include "VLCWrapper.h"

#include "EventCallBack.h"
#include "PlaylistPlayer.h"
#include "VLCCallbacks.h"
#include "VLCInstancePtr.h"
#include "VlcMedia.h"
#include "VlcObjects.h"
#include "VlcVariables.h"

#include <vlc_url.h>

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <locale>
#include <sstream>

namespace
{
// The player events forwarded to an EventCallBack, in attach order. The
// end of the playlist is told by the wrapper itself (an item's end is not
// the end of the playlist).
const libvlc_event_type_t subscribedEvents[] = {libvlc_MediaPlayerTimeChanged,
                                                libvlc_MediaPlayerPlaying, libvlc_MediaPlayerPaused,
                                                libvlc_MediaPlayerStopped};
} // namespace

void VLCWrapper::PlayerDeleter::operator()(libvlc_media_player_t* p) const
{
    libvlc_media_player_release(p);
}

VLCWrapper::VLCWrapper()
{
    pVLCInstance_.mayInit();
    if (!pVLCInstance_)
        return;
    m_player.reset(libvlc_media_player_new(pVLCInstance_.get()));
    if (!m_player)
        return;
    m_playlist = std::make_unique<PlaylistPlayer>(pVLCInstance_.get(), m_player.get());
    m_playlist->setListEnded(
        [this]
        {
            if (m_eventCallBack != nullptr)
                m_eventCallBack->vlcEndReached();
        });
    m_eventManager = libvlc_media_player_event_manager(m_player.get());
    libvlc_video_set_mouse_input(m_player.get(), 1);
    libvlc_video_set_key_input(m_player.get(), 1);
}

VLCWrapper::~VLCWrapper()
{
    detachCallbacksAndStop();
    m_playlist.reset();
    m_player.reset();
}

void VLCWrapper::assertNotInCallback() const
{
    assert(!insideEngineCallback() && "no engine call from inside an engine callback");
}

void VLCWrapper::setPost(Post post)
{
    if (m_playlist)
        m_playlist->setPost(std::move(post));
}

void VLCWrapper::detachCallbacksAndStop()
{
    assertNotInCallback();
    // Event and variable callbacks are removed under the engine's own locks,
    // which wait for a callback that is running.
    SetEventCallBack(nullptr);
    SetInputCallBack(nullptr);
    setMouseInputCallBack(nullptr);
    // Stopping joins the input and closes the video output, which ends the
    // display, audio and pointer callbacks.
    Stop();
    if (m_playlist)
        m_playlist->cancelParses();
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
    assertNotInCallback();
    if (m_eventCallBack != nullptr)
        attachEvents(m_eventCallBack, false);
    m_eventCallBack = cb;
    if (cb != nullptr)
        attachEvents(cb, true);
}

void VLCWrapper::SetInputCallBack(InputCallBack* cb)
{
    assertNotInCallback();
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

void VLCWrapper::OutputReleaser::operator()(vout_thread_t* output) const
{
    vlc_object_release(output);
}

void VLCWrapper::detachMouseCallbacks()
{
    if (m_mouseOutput && m_mouseInputCallBack != nullptr)
    {
        var_DelCallback(m_mouseOutput.get(), "mouse-moved", onMouseMoveCallback,
                        m_mouseInputCallBack);
        var_DelCallback(m_mouseOutput.get(), "mouse-clicked", onMouseClickCallback,
                        m_mouseInputCallBack);
    }
    m_mouseOutput.reset();
}

bool VLCWrapper::setMouseInputCallBack(MouseInputCallBack* cb)
{
    assertNotInCallback();
    VlcObjectRef<vout_thread_t> vout(cb != nullptr ? GetVout(m_player.get()) : nullptr);
    if (cb != nullptr && !vout)
        return false;
    // The callbacks come off the output they were put on, which the wrapper
    // holds for that reason: by now the engine may have moved to another one.
    const bool hadOutput = m_mouseOutput != nullptr;
    detachMouseCallbacks();
    m_mouseInputCallBack = cb;
    if (cb == nullptr)
        return hadOutput;
    var_AddCallback(vout.get(), "mouse-moved", onMouseMoveCallback, cb);
    var_AddCallback(vout.get(), "mouse-clicked", onMouseClickCallback, cb);
    m_mouseOutput.reset(vout.release());
    return true;
}

void VLCWrapper::play()
{
    assertNotInCallback();
    if (!m_player)
        return;
    // A resume keeps the input and output it plays on; anything else is a
    // new start of the current item, on the output chosen last.
    if (libvlc_media_player_get_state(m_player.get()) == libvlc_Paused)
    {
        libvlc_media_player_set_pause(m_player.get(), 0);
        return;
    }
    if (isPlaying() || getState() == State::Opening || getState() == State::Buffering)
        return;
    applyChosenOutput();
    m_playlist->restart();
}

void VLCWrapper::Pause()
{
    assertNotInCallback();
    if (m_player)
        libvlc_media_player_pause(m_player.get());
}

void VLCWrapper::Stop()
{
    assertNotInCallback();
    if (!m_player)
        return;
    libvlc_media_player_stop(m_player.get());
    m_playlist->stopped();
}

VLCWrapper::State VLCWrapper::getState() const
{
    if (!m_player)
        return State::Idle;
    const libvlc_state_t state = libvlc_media_player_get_state(m_player.get());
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
    default:
        return State::Idle;
    }
}

bool VLCWrapper::isPlaying() const
{
    return getState() == State::Playing;
}
bool VLCWrapper::isPaused() const
{
    return getState() == State::Paused;
}
bool VLCWrapper::isEnded() const
{
    return getState() == State::Ended;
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
    if (!m_player)
        return;
    // libvlc takes a seek to the length itself back to the first seconds;
    // its last millisecond ends the item, as a time past the end should.
    const int64_t length = libvlc_media_player_get_length(m_player.get());
    if (length > 0 && ms >= length)
        ms = length - 1;
    libvlc_media_player_set_time(m_player.get(), ms);
}

int VLCWrapper::addPlayListItem(const std::string& path, bool expandEntries)
{
    assertNotInCallback();
    return m_playlist ? m_playlist->add(path, expandEntries) : -1;
}

void VLCWrapper::removePlaylistItem(int index)
{
    assertNotInCallback();
    if (m_playlist)
        m_playlist->remove(index);
}

void VLCWrapper::clearPlayList()
{
    assertNotInCallback();
    if (m_playlist)
        m_playlist->clear();
}

void VLCWrapper::playPlayListItem(int index)
{
    assertNotInCallback();
    if (!m_playlist || index < 0 || index >= m_playlist->count())
        return;
    // The item opens an output of the module chosen last.
    applyChosenOutput();
    m_playlist->playAt(index);
}

bool VLCWrapper::next()
{
    const int target = getCurrentPlayListItemIndex() + 1;
    if (target <= 0 || !m_playlist || target >= m_playlist->count())
        return false;
    playPlayListItem(target);
    return true;
}

bool VLCWrapper::previous()
{
    const int target = getCurrentPlayListItemIndex() - 1;
    if (target < 0)
        return false;
    playPlayListItem(target);
    return true;
}

std::string VLCWrapper::getCurrentPlayListItem() const
{
    if (!m_player)
        return {};
    VlcMediaRef media(libvlc_media_player_get_media(m_player.get()));
    return media ? mediaName(media.get()) : std::string();
}

std::string VLCWrapper::getCurrentPlayListItemKey() const
{
    if (!m_player)
        return {};
    VlcMediaRef media(libvlc_media_player_get_media(m_player.get()));
    return mediaKey(media.get());
}

std::string VLCWrapper::getPlayListItemKey(int index) const
{
    return mediaKey(playListMedia(index));
}

libvlc_media_t* VLCWrapper::playListMedia(int index) const
{
    return m_playlist ? m_playlist->mediaAt(index) : nullptr;
}

std::string VLCWrapper::getCurrentMediaPath() const
{
    if (!m_player)
        return {};
    VlcMediaRef media(libvlc_media_player_get_media(m_player.get()));
    if (!media)
        return {};
    std::unique_ptr<char, void (*)(void*)> mrl(libvlc_media_get_mrl(media.get()), std::free);
    if (!mrl)
        return {};
    std::unique_ptr<char, void (*)(void*)> path(vlc_uri2path(mrl.get()), std::free);
    return path ? std::string(path.get()) : std::string();
}

int VLCWrapper::getCurrentPlayListItemIndex() const
{
    return m_playlist ? m_playlist->currentIndex() : -1;
}

int VLCWrapper::getPlayingPlayListItemIndex() const
{
    return getCurrentPlayListItemIndex();
}

std::vector<std::string> VLCWrapper::getCurrentPlayList()
{
    assertNotInCallback();
    return m_playlist ? m_playlist->names() : std::vector<std::string>();
}

bool VLCWrapper::isSeekable() const
{
    return m_player && libvlc_media_player_is_seekable(m_player.get()) != 0;
}

// ---------------------------------------------------------------------------
// Engine controls

namespace
{
struct DeviceListReleaser
{
    void operator()(libvlc_audio_output_device_t* list) const
    {
        libvlc_audio_output_device_list_release(list);
    }
};

struct TrackListReleaser
{
    void operator()(libvlc_track_description_t* list) const
    {
        libvlc_track_description_list_release(list);
    }
};

// Copies an engine track description list, in its order, and releases it.
VLCWrapper::TrackList takeTrackList(libvlc_track_description_t* head)
{
    std::unique_ptr<libvlc_track_description_t, TrackListReleaser> list(head);
    VLCWrapper::TrackList tracks;
    for (auto* track = list.get(); track != nullptr; track = track->p_next)
        tracks.emplace_back(track->i_id, track->psz_name != nullptr ? track->psz_name : "");
    return tracks;
}

// Frees a string the engine allocated.
struct EngineStringReleaser
{
    void operator()(char* text) const { libvlc_free(text); }
};
using EngineString = std::unique_ptr<char, EngineStringReleaser>;

// Appends the "equalizer" filter to a ':'-separated filter list unless the
// list already names it; true when the list changed.
bool addEqualizer(std::string& filters)
{
    if (filters.find("equalizer") != std::string::npos)
        return false;
    if (!filters.empty())
        filters += ":";
    filters += "equalizer";
    return true;
}

// Removes the "equalizer" filter from a ':'-separated filter list; true when
// the list changed. (The filter ignores an empty preset: only leaving the
// list turns it off.)
bool removeEqualizer(std::string& filters)
{
    std::string kept;
    size_t start = 0;
    bool removed = false;
    while (start <= filters.size())
    {
        const size_t end = std::min(filters.find(':', start), filters.size());
        const std::string filter = filters.substr(start, end - start);
        if (filter == "equalizer")
            removed = true;
        else if (!filter.empty())
            kept += (kept.empty() ? "" : ":") + filter;
        start = end + 1;
    }
    if (removed)
        filters = kept;
    return removed;
}

// The equalizer's band gains (dB, as the filter reads them: " g1 g2 ...")
// and preamplification (dB) for a preset of its "equalizer-preset" option,
// from the engine's table of presets, which names its presets as the
// option's choices do; false when the table has no such preset.
bool presetLevels(const EngineOptions::StringChoices& choices, const std::string& preset,
                  std::string* bands, double* preamp)
{
    std::string text;
    for (const auto& choice : choices.second)
        if (choice.first == preset)
            text = choice.second;
    for (unsigned i = 0; !text.empty() && i < libvlc_audio_equalizer_get_preset_count(); ++i)
    {
        const char* name = libvlc_audio_equalizer_get_preset_name(i);
        if (name == nullptr || text != name)
            continue;
        std::unique_ptr<libvlc_equalizer_t, void (*)(libvlc_equalizer_t*)> levels(
            libvlc_audio_equalizer_new_from_preset(i), libvlc_audio_equalizer_release);
        if (!levels)
            return false;
        std::ostringstream gains;
        gains.imbue(std::locale::classic());
        gains << std::fixed << std::setprecision(7);
        for (unsigned band = 0; band < libvlc_audio_equalizer_get_band_count(); ++band)
            gains << " " << libvlc_audio_equalizer_get_amp_at_index(levels.get(), band);
        *bands = gains.str();
        *preamp = libvlc_audio_equalizer_get_preamp(levels.get());
        return true;
    }
    return false;
}

// The equalizer in or out of a filter list; true when the list changed.
bool setEqualizer(std::string& filters, bool on)
{
    return on ? addEqualizer(filters) : removeEqualizer(filters);
}
} // namespace

EngineOptions VLCWrapper::options() const
{
    return EngineOptions(m_player.get());
}

void VLCWrapper::Mute(bool on)
{
    if (!m_player)
        return;
    m_mute = on;
    m_mutePending = true;
    libvlc_audio_set_mute(m_player.get(), on ? 1 : 0);
}

bool VLCWrapper::GetMute() const
{
    const int mute = m_player ? libvlc_audio_get_mute(m_player.get()) : -1;
    if (mute < 0)
        return m_mute;
    // A sound server reports the state set only once it has applied it: a
    // toggle read back at once must not see the state before.
    if (m_mutePending && (mute > 0) != m_mute)
        return m_mute;
    m_mutePending = false;
    return mute > 0;
}

double VLCWrapper::getVolume() const
{
    const int volume = m_player ? libvlc_audio_get_volume(m_player.get()) : -1;
    if (volume < 0)
        return m_volume;
    if (m_volumePending && volume != m_volume)
        return m_volume;
    m_volumePending = false;
    return volume;
}

void VLCWrapper::setVolume(double percent)
{
    const int volume = (int)percent;
    if (volume >= 0)
    {
        m_volume = volume;
        m_volumePending = true;
    }
    if (m_player)
        libvlc_audio_set_volume(m_player.get(), volume);
}

VLCWrapper::AudioChannel VLCWrapper::getAudioChannel() const
{
    const int channel = m_player ? libvlc_audio_get_channel(m_player.get()) : 0;
    if (channel < AudioChannelStereo || channel > AudioChannelDolby)
        return AudioChannelNone;
    return (AudioChannel)channel;
}

void VLCWrapper::setAudioChannel(AudioChannel channel)
{
    if (m_player && channel >= AudioChannelStereo && channel <= AudioChannelDolby)
        libvlc_audio_set_channel(m_player.get(), channel);
}

void VLCWrapper::setAudioDelay(int64_t microseconds)
{
    if (m_player)
        libvlc_audio_set_delay(m_player.get(), microseconds);
}

int64_t VLCWrapper::getAudioDelay() const
{
    return m_player ? libvlc_audio_get_delay(m_player.get()) : 0;
}

void VLCWrapper::setAudioTrack(int id)
{
    if (m_player)
        libvlc_audio_set_track(m_player.get(), id);
}

int VLCWrapper::getAudioTrack() const
{
    return m_player ? libvlc_audio_get_track(m_player.get()) : -1;
}

VLCWrapper::TrackList VLCWrapper::getAudioTrackList() const
{
    if (!m_player)
        return {};
    return takeTrackList(libvlc_audio_get_track_description(m_player.get()));
}

void VLCWrapper::setAudioOutputDevice(const std::string& output, const std::string& device)
{
    assertNotInCallback();
    if (!m_player || output.empty())
        return;
    m_chosenOutput = output;
    m_chosenDevice = device;
    VlcObjectRef<input_thread_t> input(libvlc_get_input_thread(m_player.get()));
    if (!input)
    {
        applyChosenOutput();
        return;
    }
    // An item plays on its output. Choosing a module now, even the one in
    // use, would make the engine set up a new idle output beside it, which
    // volume, mute, channel and equalizer changes would then reach instead:
    // a device of the output in use is chosen on it, and anything else
    // waits for the next item.
    if (liveOutputHasDevice(device))
    {
        m_audioOutput = output;
        libvlc_audio_output_device_set(m_player.get(), nullptr, device.c_str());
    }
}

void VLCWrapper::applyChosenOutput()
{
    if (m_chosenOutput.empty())
        return;
    if (m_chosenOutput != m_audioOutput)
    {
        if (libvlc_audio_output_set(m_player.get(), m_chosenOutput.c_str()) != 0)
        {
            m_chosenOutput.clear(); // an unknown module changes nothing
            return;
        }
        m_audioOutput = m_chosenOutput;
    }
    if (m_chosenDevice.empty())
        return;
    // The device for the module's next output, and on the output now.
    libvlc_audio_output_device_set(m_player.get(), m_audioOutput.c_str(), m_chosenDevice.c_str());
    libvlc_audio_output_device_set(m_player.get(), nullptr, m_chosenDevice.c_str());
}

bool VLCWrapper::liveOutputHasDevice(const std::string& device) const
{
    std::unique_ptr<libvlc_audio_output_device_t, DeviceListReleaser> devices(
        libvlc_audio_output_device_enum(m_player.get()));
    for (auto* listed = devices.get(); listed != nullptr; listed = listed->p_next)
        if (listed->psz_device != nullptr && device == listed->psz_device)
            return true;
    return false;
}

AudioOutputList VLCWrapper::getAudioOutputList() const
{
    return listAudioOutputs(pVLCInstance_.get());
}

void VLCWrapper::setScale(double percent)
{
    if (m_player)
        libvlc_video_set_scale(m_player.get(), (float)(percent / 100.0));
}

double VLCWrapper::getScale() const
{
    return m_player ? libvlc_video_get_scale(m_player.get()) * 100.0 : 0.0;
}

void VLCWrapper::setRate(double percent)
{
    if (m_player)
        libvlc_media_player_set_rate(m_player.get(), (float)(percent / 100.0));
}

double VLCWrapper::getRate() const
{
    return m_player ? libvlc_media_player_get_rate(m_player.get()) * 100.0 : 100.0;
}

void VLCWrapper::setAspect(const char* ratio)
{
    if (m_player)
        libvlc_video_set_aspect_ratio(m_player.get(), ratio);
}

std::string VLCWrapper::getAspect() const
{
    if (!m_player)
        return {};
    EngineString ratio(libvlc_video_get_aspect_ratio(m_player.get()));
    return ratio ? std::string(ratio.get()) : std::string();
}

void VLCWrapper::setVideoTrack(int id)
{
    if (m_player)
        libvlc_video_set_track(m_player.get(), id);
}

int VLCWrapper::getVideoTrack() const
{
    return m_player ? libvlc_video_get_track(m_player.get()) : -1;
}

VLCWrapper::TrackList VLCWrapper::getVideoTrackList() const
{
    if (!m_player)
        return {};
    return takeTrackList(libvlc_video_get_track_description(m_player.get()));
}

void VLCWrapper::setVideoAdjust(bool on)
{
    m_videoAdjust = on;
    if (m_player)
        libvlc_video_set_adjust_int(m_player.get(), libvlc_adjust_Enable, on ? 1 : 0);
}

bool VLCWrapper::getVideoAdjust() const
{
    return m_videoAdjust;
}

void VLCWrapper::setVideoContrast(double value)
{
    if (m_player)
        libvlc_video_set_adjust_float(m_player.get(), libvlc_adjust_Contrast, (float)value);
}

double VLCWrapper::getVideoContrast() const
{
    return m_player ? libvlc_video_get_adjust_float(m_player.get(), libvlc_adjust_Contrast) : 0.0;
}

void VLCWrapper::setVideoBrightness(double value)
{
    if (m_player)
        libvlc_video_set_adjust_float(m_player.get(), libvlc_adjust_Brightness, (float)value);
}

double VLCWrapper::getVideoBrightness() const
{
    return m_player ? libvlc_video_get_adjust_float(m_player.get(), libvlc_adjust_Brightness) : 0.0;
}

void VLCWrapper::setVideoHue(double value)
{
    // The engine keeps the hue as a float and refuses it as an integer; the
    // value is still whole degrees.
    if (m_player)
        libvlc_video_set_adjust_float(m_player.get(), libvlc_adjust_Hue, (float)(int)value);
}

double VLCWrapper::getVideoHue() const
{
    return m_player ? libvlc_video_get_adjust_int(m_player.get(), libvlc_adjust_Hue) : 0.0;
}

void VLCWrapper::setVideoSaturation(double value)
{
    if (m_player)
        libvlc_video_set_adjust_float(m_player.get(), libvlc_adjust_Saturation, (float)value);
}

double VLCWrapper::getVideoSaturation() const
{
    return m_player ? libvlc_video_get_adjust_float(m_player.get(), libvlc_adjust_Saturation) : 0.0;
}

void VLCWrapper::setVideoGamma(double value)
{
    if (m_player)
        libvlc_video_set_adjust_float(m_player.get(), libvlc_adjust_Gamma, (float)value);
}

double VLCWrapper::getVideoGamma() const
{
    return m_player ? libvlc_video_get_adjust_float(m_player.get(), libvlc_adjust_Gamma) : 0.0;
}

bool VLCWrapper::loadSubtitle(const char* path)
{
    if (!m_player || path == nullptr || *path == '\0')
        return false;
    // The engine takes a URI here. Given a bare path it would probe every
    // access module with an empty location instead of opening the file.
    std::unique_ptr<char, void (*)(void*)> uri(vlc_path2uri(path, nullptr), std::free);
    if (!uri)
    {
        std::cerr << "Moravio: no URI for subtitle file " << path << "\n";
        return false;
    }
    return libvlc_media_player_add_slave(m_player.get(), libvlc_media_slave_type_subtitle,
                                         uri.get(), true) == 0;
}

int VLCWrapper::getSubtitlesCount() const
{
    return m_player ? libvlc_video_get_spu_count(m_player.get()) : 0;
}

int VLCWrapper::getCurrentSubtitleIndex() const
{
    return m_player ? libvlc_video_get_spu(m_player.get()) : -1;
}

void VLCWrapper::setSubtitleIndex(int id)
{
    if (m_player)
        libvlc_video_set_spu(m_player.get(), id);
}

VLCWrapper::TrackList VLCWrapper::getSubtitles() const
{
    if (!m_player)
        return {};
    return takeTrackList(libvlc_video_get_spu_description(m_player.get()));
}

void VLCWrapper::setSubtitleDelay(int64_t microseconds)
{
    if (m_player)
        libvlc_video_set_spu_delay(m_player.get(), microseconds);
}

int64_t VLCWrapper::getSubtitleDelay() const
{
    return m_player ? libvlc_video_get_spu_delay(m_player.get()) : 0;
}

void VLCWrapper::setVoutOptionInt(const char* name, int value)
{
    VlcObjectRef<vout_thread_t> vout(GetVout(m_player.get()));
    if (vout)
        setIntegerVariable(VLC_OBJECT(vout.get()), name, value);
}

int VLCWrapper::getVoutOptionInt(const char* name) const
{
    VlcObjectRef<vout_thread_t> vout(GetVout(m_player.get()));
    if (!vout)
        return 0;
    return (int)getIntegerVariable(VLC_OBJECT(vout.get()), name);
}

void VLCWrapper::setCrop(const std::string& geometry)
{
    // The player keeps the crop, so an output that starts later takes it too.
    if (m_player)
        libvlc_video_set_crop_geometry(m_player.get(), geometry.c_str());
}

std::string VLCWrapper::getCrop() const
{
    if (!m_player)
        return {};
    EngineString crop(libvlc_video_get_crop_geometry(m_player.get()));
    return crop ? std::string(crop.get()) : std::string();
}

void VLCWrapper::setAutoCrop(bool) {}

bool VLCWrapper::isAutoCrop() const
{
    return false;
}

std::vector<std::string> VLCWrapper::getCropList() const
{
    VlcObjectRef<vout_thread_t> vout(GetVout(m_player.get()));
    if (!vout)
        return {};
    return getStringVariableChoices(VLC_OBJECT(vout.get()), "crop");
}

void VLCWrapper::setAoutFilterOptionString(const char* option, const std::string&,
                                           const std::string& value)
{
    if (!m_player || option == nullptr)
        return;
    // An empty value takes the filter out, of later outputs and of this one.
    // A change of the filter list restarts the playing output's filters at
    // once, on the decoder's thread, and the filter reads its options only
    // when it opens: they are set before the filter goes in, and the option
    // is cleared only once it is out. The filter opens on its band gains
    // alone (a preset by itself makes it fail to open, or open with the
    // gains of the preset before): a preset comes with its gains.
    const bool on = !value.empty();
    EngineOptions engine = options();
    std::string bands;
    double preamp = 0.;
    if (on && std::strcmp(option, "equalizer-preset") == 0 &&
        presetLevels(engine.getStringChoices(option), value, &bands, &preamp))
    {
        engine.setString("equalizer-bands", bands);
        engine.setFloat("equalizer-preamp", preamp);
    }
    if (on)
        engine.setString(option, value);
    std::string filters = engine.getString("audio-filter");
    if (setEqualizer(filters, on))
        engine.setString("audio-filter", filters);

    // An output started before the filter list was set keeps its own list.
    VlcObjectRef<audio_output_t> aout(GetAout(m_player.get()));
    if (aout)
    {
        std::string outputFilters = getStringVariable(VLC_OBJECT(aout.get()), "audio-filter");
        if (setEqualizer(outputFilters, on))
            setStringVariable(VLC_OBJECT(aout.get()), "audio-filter", outputFilters);
    }
    if (!on)
        engine.setString(option, value);
}

std::string VLCWrapper::getAoutFilterOptionString(const char* option) const
{
    if (!m_player || option == nullptr)
        return {};
    VlcObjectRef<input_thread_t> input(libvlc_get_input_thread(m_player.get()));
    if (!input)
        return options().getString(option);
    VlcObjectRef<audio_output_t> aout(input_GetAout(input.get()));
    input.reset();
    if (!aout)
    {
        libvlc_printerr("No active audio output");
        return options().getString(option);
    }
    return getStringVariable(VLC_OBJECT(aout.get()), option);
}

int VLCWrapper::getConfigOptionInt(const char* name) const
{
    return options().getInt(name);
}

void VLCWrapper::setConfigOptionInt(const char* name, int value)
{
    options().setInt(name, value);
}

bool VLCWrapper::getConfigOptionBool(const char* name) const
{
    return options().getBool(name);
}

void VLCWrapper::setConfigOptionBool(const char* name, bool value)
{
    options().setBool(name, value);
}

std::string VLCWrapper::getConfigOptionString(const char* name) const
{
    return options().getString(name);
}

void VLCWrapper::setConfigOptionString(const char* name, const std::string& value)
{
    options().setString(name, value);
}

VLCWrapper::IntChoiceList VLCWrapper::getConfigOptionInfoInt(const char* name) const
{
    return options().getIntChoices(name);
}

VLCWrapper::StringChoiceList VLCWrapper::getConfigOptionInfoString(const char* name) const
{
    return options().getStringChoices(name);
}
