#include "PlayerAudio.h"

#include "EngineTracks.h"
#include "VLCCallbacks.h"
#include "VLCInstancePtr.h"
#include "VlcObjects.h"

#include <algorithm>

PlayerAudio::PlayerAudio(libvlc_media_player_t* player) : m_player(player) {}

void PlayerAudio::setMute(bool on)
{
    if (m_player == nullptr)
        return;
    m_mute = on;
    m_mutePending = true;
    libvlc_audio_set_mute(m_player, on ? 1 : 0);
}

bool PlayerAudio::isMuted() const
{
    const int mute = m_player != nullptr ? libvlc_audio_get_mute(m_player) : -1;
    if (mute < 0)
        return m_mute;
    // A sound server reports the state set only once it has applied it: a
    // toggle read back at once must not see the state before.
    if (m_mutePending && (mute > 0) != m_mute)
        return m_mute;
    m_mutePending = false;
    return mute > 0;
}

double PlayerAudio::volume() const
{
    const int volume = m_player != nullptr ? libvlc_audio_get_volume(m_player) : -1;
    if (volume < 0)
        return m_volume;
    if (m_volumePending && volume != m_volume)
        return m_volume;
    m_volumePending = false;
    return volume;
}

void PlayerAudio::setVolume(double percent)
{
    const int volume = (int)percent;
    if (volume >= 0)
    {
        m_volume = volume;
        m_volumePending = true;
    }
    if (m_player != nullptr)
        libvlc_audio_set_volume(m_player, volume);
}

PlayerAudio::AudioChannel PlayerAudio::channel() const
{
    const int channel = m_player != nullptr ? libvlc_audio_get_channel(m_player) : 0;
    if (channel < PlayerTypes::AudioChannelStereo || channel > PlayerTypes::AudioChannelDolby)
        return PlayerTypes::AudioChannelNone;
    return (AudioChannel)channel;
}

void PlayerAudio::setChannel(AudioChannel channel)
{
    if (m_player != nullptr && channel >= PlayerTypes::AudioChannelStereo &&
        channel <= PlayerTypes::AudioChannelDolby)
        libvlc_audio_set_channel(m_player, channel);
}

void PlayerAudio::setDelay(int64_t microseconds)
{
    if (m_player != nullptr)
        libvlc_audio_set_delay(m_player, microseconds);
}

int64_t PlayerAudio::delay() const
{
    return m_player != nullptr ? libvlc_audio_get_delay(m_player) : 0;
}

void PlayerAudio::setTrack(int id)
{
    if (m_player != nullptr)
        libvlc_audio_set_track(m_player, id);
}

int PlayerAudio::track() const
{
    return m_player != nullptr ? libvlc_audio_get_track(m_player) : -1;
}

PlayerTypes::TrackList PlayerAudio::tracks() const
{
    return takeTrackList(m_player != nullptr ? libvlc_audio_get_track_description(m_player)
                                             : nullptr);
}

void PlayerAudio::chooseOutput(const std::string& output, const std::string& device)
{
    assertNotInEngineCallback();
    if (m_player == nullptr || output.empty())
        return;
    m_chosenOutput = output;
    m_chosenDevice = device;
    VlcObjectRef<input_thread_t> input(libvlc_get_input_thread(m_player));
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
        libvlc_audio_output_device_set(m_player, nullptr, device.c_str());
    }
}

void PlayerAudio::applyChosenOutput()
{
    if (m_chosenOutput.empty())
        return;
    if (m_chosenOutput != m_audioOutput)
    {
        if (libvlc_audio_output_set(m_player, m_chosenOutput.c_str()) != 0)
        {
            m_chosenOutput.clear(); // an unknown module changes nothing
            return;
        }
        m_audioOutput = m_chosenOutput;
    }
    if (m_chosenDevice.empty())
        return;
    // The device for the module's next output, and on the output now.
    libvlc_audio_output_device_set(m_player, m_audioOutput.c_str(), m_chosenDevice.c_str());
    libvlc_audio_output_device_set(m_player, nullptr, m_chosenDevice.c_str());
}

bool PlayerAudio::liveOutputHasDevice(const std::string& device) const
{
    const std::vector<std::string> devices = liveOutputDevices(m_player);
    return std::find(devices.begin(), devices.end(), device) != devices.end();
}

AudioOutputList PlayerAudio::outputs() const
{
    return listAudioOutputs(pVLCInstance_.get());
}
