#pragma once

#include "AudioOutputs.h"
#include "EngineOptions.h"
#include "PictureAdjustment.h"
#include "PlayerAudio.h"
#include "PlayerCallbacks.h"
#include "PlayerEngineOptions.h"
#include "PlayerSubtitles.h"
#include "PlayerTransport.h"
#include "PlayerTypes.h"
#include "PlayerVideo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct libvlc_media_player_t;
struct libvlc_media_t;

// The program's one door to the media engine: one media player, the
// program's own playlist played on it (PlaylistPlayer), plus the callbacks
// by which the engine reports back. Every wrapper shares the process-wide
// engine instance. It is made of one section each for the callbacks, the
// transport and playlist, the audio, the video, the subtitles and the
// options; each call forwards to its section, whose header states the call's
// contract (units, failure).
//
// Threads: the player window's wrapper is called on the message thread only;
// the thumbnailer drives its own from its background thread. One thread at a
// time: the wrapper adds no lock. Callbacks arrive on engine threads, with
// engine locks held: they may only record atomics and post work, and must
// never call back into the wrapper, which debug builds assert in the
// operations that change or parse something.
class VLCWrapper : public PlayerTypes
{
public:
    VLCWrapper();
    // Unregisters every callback and stops the player first, so that no
    // engine thread calls into a callback object once this has returned.
    ~VLCWrapper();
    VLCWrapper(const VLCWrapper&) = delete;
    VLCWrapper& operator=(const VLCWrapper&) = delete;

    // Output selection and callbacks (PlayerCallbacks).
    void SetOutputWindow(void* nativeWindow) { m_callbacks.setOutputWindow(nativeWindow); }
    void SetDisplayCallback(DisplayCallback* cb) { m_callbacks.setDisplayCallback(cb); }
    void SetBufferFormat(int width, int height, int pitch)
    {
        m_callbacks.setBufferFormat(width, height, pitch);
    }
    void SetAudioCallback(AudioCallback* cb) { m_callbacks.setAudioCallback(cb); }
    // The engine's version text.
    std::string getInfo() const;
    void SetEventCallBack(EventCallBack* cb) { m_callbacks.setEventCallBack(cb); }
    void SetInputCallBack(InputCallBack* cb) { m_callbacks.setInputCallBack(cb); }
    bool setMouseInputCallBack(MouseInputCallBack* cb)
    {
        return m_callbacks.setMouseInputCallBack(cb);
    }
    // Removes the event, input and mouse callbacks, then stops the player
    // and the playlist's parses. Display and audio callbacks end with the
    // player's outputs: after this returns, no engine thread runs code of
    // any callback object or posts work.
    void detachCallbacksAndStop();

    // Transport and playlist (PlayerTransport).
    using Post = PlayerTransport::Post;
    void setPost(Post post) { m_transport.setPost(std::move(post)); }
    void play() { m_transport.play(); }
    void Pause() { m_transport.pause(); } // toggles
    void Stop() { m_transport.stop(); }
    State getState() const { return m_transport.state(); }
    bool isPlaying() const { return getState() == State::Playing; }
    bool isPaused() const { return getState() == State::Paused; }
    // State::Ended: the playlist has played to its end; not after Stop(),
    // not before anything has played, and not while the next item is being
    // started.
    bool isEnded() const { return getState() == State::Ended; }
    int64_t GetLength() const { return m_transport.length(); } // ms
    int64_t GetTime() const { return m_transport.time(); }     // ms
    void SetTime(int64_t ms) { m_transport.seek(ms); }
    int addPlayListItem(const std::string& path, bool expandEntries = false)
    {
        return m_transport.add(path, expandEntries);
    }
    void removePlaylistItem(int index) { m_transport.remove(index); }
    void clearPlayList() { m_transport.clear(); }
    void playPlayListItem(int index) { m_transport.playAt(index); }
    bool next() { return m_transport.next(); }
    bool previous() { return m_transport.previous(); }
    std::string getCurrentPlayListItem() const { return m_transport.currentName(); }
    std::string getCurrentMediaPath() const { return m_transport.currentPath(); }
    std::string getCurrentPlayListItemKey() const { return m_transport.currentKey(); }
    std::string getPlayListItemKey(int index) const { return m_transport.keyAt(index); }
    int getCurrentPlayListItemIndex() const { return m_transport.currentIndex(); }
    // The item "Now playing" marks: the same as getCurrentPlayListItemIndex.
    int getPlayingPlayListItemIndex() const { return m_transport.currentIndex(); }
    std::vector<std::string> getCurrentPlayList() { return m_transport.names(); }
    bool isSeekable() const { return m_transport.isSeekable(); }

    // Audio (PlayerAudio).
    void Mute(bool on) { m_audio.setMute(on); }
    bool GetMute() const { return m_audio.isMuted(); }
    double getVolume() const { return m_audio.volume(); }
    void setVolume(double percent) { m_audio.setVolume(percent); }
    AudioChannel getAudioChannel() const { return m_audio.channel(); }
    void setAudioChannel(AudioChannel channel) { m_audio.setChannel(channel); }
    void setAudioDelay(int64_t microseconds) { m_audio.setDelay(microseconds); }
    int64_t getAudioDelay() const { return m_audio.delay(); }
    void setAudioTrack(int id) { m_audio.setTrack(id); }
    int getAudioTrack() const { return m_audio.track(); }
    TrackList getAudioTrackList() const { return m_audio.tracks(); }
    void setAudioOutputDevice(const std::string& output, const std::string& device)
    {
        m_audio.chooseOutput(output, device);
    }
    AudioOutputList getAudioOutputList() const { return m_audio.outputs(); }

    // Video (PlayerVideo).
    void setScale(double percent) { m_video.setScale(percent); }
    double getScale() const { return m_video.scale(); }
    void setRate(double percent) { m_video.setRate(percent); }
    double getRate() const { return m_video.rate(); }
    void setAspect(const char* ratio) { m_video.setAspect(ratio); }
    std::string getAspect() const { return m_video.aspect(); }
    void setVideoTrack(int id) { m_video.setTrack(id); }
    int getVideoTrack() const { return m_video.track(); }
    TrackList getVideoTrackList() const { return m_video.tracks(); }
    void setVideoAdjust(bool on) { m_video.setAdjusting(on); }
    bool getVideoAdjust() const { return m_video.isAdjusting(); }
    // Each picture adjustment (the table of PictureAdjustment.h), and the
    // same one by one.
    void setVideoAdjustment(PictureAdjustment adjustment, double value)
    {
        m_video.setAdjustment(adjustment, value);
    }
    double getVideoAdjustment(PictureAdjustment adjustment) const
    {
        return m_video.adjustment(adjustment);
    }
    void setVideoContrast(double value) { setVideoAdjustment(PictureAdjustment::Contrast, value); }
    double getVideoContrast() const { return getVideoAdjustment(PictureAdjustment::Contrast); }
    void setVideoBrightness(double value)
    {
        setVideoAdjustment(PictureAdjustment::Brightness, value);
    }
    double getVideoBrightness() const { return getVideoAdjustment(PictureAdjustment::Brightness); }
    void setVideoHue(double value) { setVideoAdjustment(PictureAdjustment::Hue, value); }
    double getVideoHue() const { return getVideoAdjustment(PictureAdjustment::Hue); }
    void setVideoSaturation(double value)
    {
        setVideoAdjustment(PictureAdjustment::Saturation, value);
    }
    double getVideoSaturation() const { return getVideoAdjustment(PictureAdjustment::Saturation); }
    void setVideoGamma(double value) { setVideoAdjustment(PictureAdjustment::Gamma, value); }
    double getVideoGamma() const { return getVideoAdjustment(PictureAdjustment::Gamma); }

    // Subtitles (PlayerSubtitles).
    bool loadSubtitle(const char* path) { return m_subtitles.load(path); }
    int getSubtitlesCount() const { return m_subtitles.count(); }
    int getCurrentSubtitleIndex() const { return m_subtitles.current(); }
    void setSubtitleIndex(int id) { m_subtitles.select(id); }
    TrackList getSubtitles() const { return m_subtitles.tracks(); }
    void setSubtitleDelay(int64_t microseconds) { m_subtitles.setDelay(microseconds); }
    int64_t getSubtitleDelay() const { return m_subtitles.delay(); }

    // Options (PlayerEngineOptions).
    void setVoutOptionInt(const char* name, int value) { m_options.setVoutInt(name, value); }
    int getVoutOptionInt(const char* name) const { return m_options.voutInt(name); }
    void setCrop(const std::string& geometry) { m_options.setCrop(geometry); }
    std::string getCrop() const { return m_options.crop(); }
    // The engine offers no automatic cropping: nothing happens, and
    // isAutoCrop() is always false.
    void setAutoCrop(bool) {}
    bool isAutoCrop() const { return false; }
    std::vector<std::string> getCropList() const { return m_options.cropList(); }
    // The filter argument is not used: the equalizer is the only filter.
    void setAoutFilterOptionString(const char* option, const std::string& /*filter*/,
                                   const std::string& value)
    {
        m_options.setAudioFilterOption(option, value);
    }
    std::string getAoutFilterOptionString(const char* option) const
    {
        return m_options.audioFilterOption(option);
    }
    // Engine configuration options, engine-wide; see EngineOptions for what
    // is read and written ("ffmpeg-hw" drives hardware decoding).
    int getConfigOptionInt(const char* name) const { return m_options.config().getInt(name); }
    void setConfigOptionInt(const char* name, int value) { m_options.config().setInt(name, value); }
    bool getConfigOptionBool(const char* name) const { return m_options.config().getBool(name); }
    void setConfigOptionBool(const char* name, bool value)
    {
        m_options.config().setBool(name, value);
    }
    std::string getConfigOptionString(const char* name) const
    {
        return m_options.config().getString(name);
    }
    void setConfigOptionString(const char* name, const std::string& value)
    {
        m_options.config().setString(name, value);
    }
    IntChoiceList getConfigOptionInfoInt(const char* name) const
    {
        return m_options.config().getIntChoices(name);
    }
    StringChoiceList getConfigOptionInfoString(const char* name) const
    {
        return m_options.config().getStringChoices(name);
    }

    // The engine handles, for the engine-level helpers (not owned by callers).
    libvlc_media_player_t* player() const { return m_player.get(); }
    // The media of a playlist item, null for none; valid until the playlist
    // changes.
    libvlc_media_t* playListMedia(int index) const { return m_transport.mediaAt(index); }

private:
    struct PlayerDeleter
    {
        void operator()(libvlc_media_player_t* p) const;
    };

    // The sections hold the player, which outlives them: declared first, it
    // is destroyed last (after the playlist that plays on it).
    std::unique_ptr<libvlc_media_player_t, PlayerDeleter> m_player;
    PlayerCallbacks m_callbacks;
    PlayerAudio m_audio;
    PlayerTransport m_transport; // starts items on the output m_audio chose
    PlayerVideo m_video;
    PlayerSubtitles m_subtitles;
    PlayerEngineOptions m_options;
};
