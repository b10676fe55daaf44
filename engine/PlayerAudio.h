#pragma once

#include "AudioOutputs.h"
#include "PlayerTypes.h"

#include <cstdint>
#include <string>

struct libvlc_media_player_t;

// What one media player's sound is: volume, mute, channels, delay, track,
// and the output module and device it plays on (VLCWrapper's audio).
//
// Ownership: the player is not owned and may be null (setters then do
// nothing and getters give the neutral value).
// Threads: as VLCWrapper's: one thread at a time, never from inside an
// engine callback (debug builds assert it where the output changes).
class PlayerAudio
{
public:
    using AudioChannel = PlayerTypes::AudioChannel;

    explicit PlayerAudio(libvlc_media_player_t* player);

    // Volume in percent (100 = normal), handed to the engine truncated to an
    // integer. Without an audio output (after a stop, for instance) the
    // engine cannot be asked: the volume last set is returned (100 before
    // any). The engine applies a new volume or mute state a moment later (a
    // sound server confirms it, an output that is still opening takes it
    // once open): until the engine reports the value set, the getters
    // report that value, then the engine's again (which a sound server may
    // change on its own).
    void setMute(bool on);
    bool isMuted() const;
    double volume() const;
    void setVolume(double percent);
    // AudioChannelNone when the engine reports an error or another mode.
    AudioChannel channel() const;
    // Modes outside 1 to 5 do nothing.
    void setChannel(AudioChannel channel);
    void setDelay(int64_t microseconds);
    int64_t delay() const; // microseconds, 0 without media
    void setTrack(int id);
    int track() const; // -1 without media or audio
    PlayerTypes::TrackList tracks() const;

    // Chooses the output module (an unknown or empty name changes nothing)
    // and the device of that module ("" for the module's own choice). While
    // an item plays, a device of the output it plays on is chosen on that
    // output at once, and another module or device is applied when the next
    // item starts (the engine cannot move a playing item to another module;
    // choosing one there would leave the controls acting on an idle output).
    void chooseOutput(const std::string& output, const std::string& device);
    // Sets the module and device chosen last, unless the module is the one
    // set: before an item starts.
    void applyChosenOutput();
    // The engine's output modules and their devices (see listAudioOutputs).
    AudioOutputList outputs() const;

private:
    // Whether the output in use lists this device.
    bool liveOutputHasDevice(const std::string& device) const;

    libvlc_media_player_t* m_player; // not owned
    std::string m_audioOutput;       // the module set on the player, "" for the engine's own choice
    std::string m_chosenOutput, m_chosenDevice; // the last choice, applied at the next start
    int m_volume = 100;  // percent, the last volume set; volume() without an audio output
    bool m_mute = false; // the last mute state set
    // A volume or mute state set that the engine has not reported yet.
    mutable bool m_volumePending = false;
    mutable bool m_mutePending = false;
};
