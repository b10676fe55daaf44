// The "Sound" level: volume, audio delay, equalizer, audio track, audio
// on/off, channel mode and output device. The engine is asked for the values
// in force each time a level is built; output and device come from the
// settings, since the engine only uses them when an output next opens.
#include "app/VideoComponent.h"

#include "app/Settings.h"
#include "engine/VLCWrapper.h"
#include "menu/AbstractMenu.h"

#include <boost/bind/bind.hpp>

namespace settings = moravio::settings;

using boost::placeholders::_1;

// Builds the sound menu and applies its choices. A level reads the current value, marks the
// matching entry and binds each choice to a handler, which passes it to the engine; the refresh
// that follows reads the value again and moves the mark. The equalizer, output and device handlers
// also store the choice in the settings, while track, channel mode and audio on/off go to the
// engine alone. Without an engine the levels stay empty and the handlers do nothing.
void VideoComponent::onMenuSoundOptions(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    const auto opens = AbstractMenuItem::ActionOpensLevel;
    m_menu->addMenuItem(juce::translate("Volume"), opens,
                        boost::bind(&VideoComponent::onMenuAudioVolumeListAndSlider, this, _1),
                        nullptr);
    m_menu->addMenuItem(juce::translate("Delay"), AbstractMenuItem::ActionOnly,
                        boost::bind(&VideoComponent::onMenuShiftAudioSlider, this, _1), nullptr);
    // The filter name and the option name are bound here because the list and its handler are
    // written for any audio filter with a text option.
    m_menu->addMenuItem(juce::translate("Equalizer"), opens,
                        boost::bind(&VideoComponent::onVLCAoutStringSelectListMenu, this, _1,
                                    std::string("equalizer"),
                                    std::string(settings::equalizerPreset.name)),
                        nullptr);
    m_menu->addMenuItem(juce::translate("Select Track"), opens,
                        boost::bind(&VideoComponent::onMenuAudioTrackList, this, _1), nullptr);
    // Turning audio off lasts for the process only and is not stored.
    const bool audioOn = m_vlc->getConfigOptionBool("audio");
    // The label names what a click will do, not the present state, and the bound value is the
    // opposite of the state read just above. With audio on, the entry reads "Disable" and passes
    // false.
    m_menu->addMenuItem(
        juce::translate(audioOn ? "Disable" : "Enable"), AbstractMenuItem::ActionAndRefresh,
        boost::bind(&VideoComponent::onMenuAudioEnable, this, _1, !audioOn), nullptr);
    m_menu->addMenuItem(juce::translate("Channel"), opens,
                        boost::bind(&VideoComponent::onVLCAudioChannelSelect, this, _1), nullptr);
    m_menu->addMenuItem(juce::translate("Output"), opens,
                        boost::bind(&VideoComponent::onVLCAudioOutputList, this, _1), nullptr);
}

void VideoComponent::onMenuAudioEnable(AbstractMenuItem&, bool on)
{
    if (!m_vlc)
        return;
    // The option is read when an item opens its streams; the playing item
    // gets its sound taken away, or given back, through its audio track.
    m_vlc->setConfigOptionBool("audio", on);
    if (!on)
    {
        // In libvlc, track -1 means no audio track, which silences the playing item at once.
        m_vlc->setAudioTrack(-1);
        return;
    }
    // A track is already selected, so the user's choice is kept and not replaced by the first one.
    if (m_vlc->getAudioTrack() >= 0)
        return;
    // The list can contain the "disabled" pseudo-track with a negative id. With ids -1, 1 and 2,
    // track 1 is selected; with no real track, nothing changes.
    for (const auto& track : m_vlc->getAudioTrackList())
        if (track.first >= 0)
        {
            m_vlc->setAudioTrack(track.first);
            break;
        }
}

void VideoComponent::onMenuAudioTrackList(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    // The current id is passed along so that the shared helper can mark its entry.
    if (m_vlc)
        addTrackEntries(m_vlc->getAudioTrackList(), m_vlc->getAudioTrack(),
                        &VideoComponent::onMenuAudioTrack);
}

void VideoComponent::onMenuAudioTrack(AbstractMenuItem&, int id)
{
    if (m_vlc)
        m_vlc->setAudioTrack(id);
}

void VideoComponent::onVLCAudioChannelSelect(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    // The first member is the text key handed to translate(), the second the engine's value.
    const std::pair<const char*, VLCWrapper::AudioChannel> modes[] = {
        {"Stereo", VLCWrapper::AudioChannelStereo},
        {"Reverse", VLCWrapper::AudioChannelReverseStereo},
        {"Left", VLCWrapper::AudioChannelLeft},
        {"Right", VLCWrapper::AudioChannelRight},
        {"Dolby", VLCWrapper::AudioChannelDolby}};
    const VLCWrapper::AudioChannel current = m_vlc->getAudioChannel();
    // These entries call the engine directly, with no handler between; boost::bind drops the menu
    // item it is given. The raw engine pointer is held by the entries, so the engine must outlive
    // this level.
    for (const auto& mode : modes)
        m_menu->addMenuItem(juce::translate(mode.first), AbstractMenuItem::ActionAndRefresh,
                            boost::bind(&VLCWrapper::setAudioChannel, m_vlc.get(), mode.second),
                            mode.second == current ? m_itemImage.get() : nullptr);
}

// --- equalizer ----------------------------------------------------------------------

void VideoComponent::onVLCAoutStringSelectListMenu(AbstractMenuItem&, std::string filter,
                                                   std::string option)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    // An empty result means no preset is in force, which marks "Disable" and matches the empty
    // value that entry passes on.
    const std::string current = m_vlc->getAoutFilterOptionString(option.c_str());
    m_menu->addMenuItem(juce::translate("Disable"), AbstractMenuItem::ActionAndRefresh,
                        boost::bind(&VideoComponent::onVLCAoutStringSelect, this, _1, filter,
                                    option, std::string()),
                        current.empty() ? m_itemImage.get() : nullptr);
    // In each choice, first is the value compared, passed and stored; second is the text shown.
    // Only the text is translated, so a stored preset survives a change of language.
    for (const auto& choice : m_vlc->getConfigOptionInfoString(option.c_str()).second)
        m_menu->addMenuItem(juce::translate(juce::String::fromUTF8(choice.second.c_str())),
                            AbstractMenuItem::ActionAndRefresh,
                            boost::bind(&VideoComponent::onVLCAoutStringSelect, this, _1, filter,
                                        option, choice.first),
                            choice.first == current ? m_itemImage.get() : nullptr);
}

void VideoComponent::onVLCAoutStringSelect(AbstractMenuItem&, std::string filter,
                                           std::string option, std::string value)
{
    if (!m_vlc)
        return;
    // An empty value turns the filter off; the start-up settings read it back.
    m_vlc->setAoutFilterOptionString(option.c_str(), filter, value);
    // The key is the engine's option name itself, which the caller took from
    // settings::equalizerPreset, so both name the same setting.
    m_settingsFile.setValue(juce::String(option), juce::String::fromUTF8(value.c_str()));
}

// --- audio output -------------------------------------------------------------------

void VideoComponent::onVLCAudioOutputList(AbstractMenuItem& item)
{
    setBrowsingFiles(false);
    if (m_vlc)
        addAudioOutputEntries(item, m_vlc->getAudioOutputList());
}

// Shows the outputs, or skips straight to the devices. The item is a parameter just for that
// shortcut, which calls the next level's function as if the user had chosen the single output.
void VideoComponent::addAudioOutputEntries(AbstractMenuItem& item, const AudioOutputs& outputs)
{
    // With one output there is nothing to choose between: its devices show
    // in this level.
    if (outputs.size() == 1)
    {
        onVLCAudioOutputSelect(item, outputs.front().first.second, outputs.front().second);
        return;
    }
    // The mark follows the stored choice. In output.first, first is the label and second the
    // identifier that is compared and stored.
    const juce::String chosen = settings::get(m_settingsFile, settings::audioOutput);
    for (const auto& output : outputs)
    {
        const juce::String name = juce::String::fromUTF8(output.first.second.c_str());
        // The device list is bound into the entry, so opening the output shows the devices found
        // when this level was built, without asking the engine again.
        m_menu->addMenuItem(juce::String::fromUTF8(output.first.first.c_str()),
                            AbstractMenuItem::ActionOpensLevel,
                            boost::bind(&VideoComponent::onVLCAudioOutputSelect, this, _1,
                                        output.first.second, output.second),
                            name == chosen ? m_itemImage.get() : nullptr);
    }
}

void VideoComponent::onVLCAudioOutputSelect(AbstractMenuItem&, std::string output,
                                            AudioDevices devices)
{
    setBrowsingFiles(false);
    // A device identifier marks its entry whatever output it was stored with.
    const juce::String chosen = settings::get(m_settingsFile, settings::audioDevice);
    // Each entry carries its output along with the device, because the engine call needs the pair.
    for (const auto& device : devices)
        m_menu->addMenuItem(
            juce::String::fromUTF8(device.first.c_str()), AbstractMenuItem::ActionAndRefresh,
            boost::bind(&VideoComponent::onVLCAudioOutputDeviceSelect, this, _1, output,
                        device.second),
            juce::String::fromUTF8(device.second.c_str()) == chosen ? m_itemImage.get() : nullptr);
}

void VideoComponent::onVLCAudioOutputDeviceSelect(AbstractMenuItem&, std::string output,
                                                  std::string device)
{
    if (!m_vlc)
        return;
    // Without an engine this point is not reached, so the settings are written only after the
    // choice was handed over. Both halves are stored together; the levels above read them back to
    // place their marks.
    m_vlc->setAudioOutputDevice(output, device);
    settings::set(m_settingsFile, settings::audioOutput, juce::String::fromUTF8(output.c_str()));
    settings::set(m_settingsFile, settings::audioDevice, juce::String::fromUTF8(device.c_str()));
}
