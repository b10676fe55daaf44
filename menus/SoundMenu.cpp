// The "Sound" level: volume, audio delay, equalizer, audio track, audio
// on/off, channel mode and output device. The engine is asked for the values
// in force each time a level is built; output and device come from the
// settings, since the engine only uses them when an output next opens.
#include "SoundMenu.h"

#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "app/Settings.h"
#include "engine/VLCWrapper.h"
#include "menu/AbstractMenu.h"
#include "menus/MenuRows.h"
#include "menus/SliderMenus.h"

#include <boost/bind/bind.hpp>

namespace moravio::menus
{
namespace settings = moravio::settings;

using boost::placeholders::_1;
using boost::placeholders::_2;

// Builds the level from the state the engine reports now. Volume and delay are handed to
// SliderMenus; the other rows come back to this class. Without an engine the function returns
// before adding a row, because even the label of the on/off row depends on an engine option.
void SoundMenu::onMenuSoundOptions(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    const auto opens = AbstractMenuItem::ActionOpensLevel;
    // Turning audio off lasts for the process only and is not stored.
    const bool audioOn = vlc->getConfigOptionBool("audio");
    // The on/off row names the action, not the state: while audio is on it reads "Disable" and its
    // callback carries false. That value is fixed when the row is built, so the level has to be
    // rebuilt after each use, or a second click would ask for the same state again.
    addRows(
        m_context.menu(),
        {
            {"Volume", opens,
             boost::bind(&SliderMenus::onMenuAudioVolumeListAndSlider, &m_sliders, _1)},
            {"Delay", AbstractMenuItem::ActionOnly,
             boost::bind(&SliderMenus::onMenuShiftAudioSlider, &m_sliders, _1)},
            {"Equalizer", opens,
             boost::bind(&SoundMenu::onVLCAoutStringSelectListMenu, this, _1,
                         std::string("equalizer"), std::string(settings::equalizerPreset.name))},
            {"Select Track", opens, boost::bind(&SoundMenu::onMenuAudioTrackList, this, _1)},
            {audioOn ? "Disable" : "Enable", AbstractMenuItem::ActionAndRefresh,
             boost::bind(&SoundMenu::onMenuAudioEnable, this, _1, !audioOn)},
            {"Channel", opens, boost::bind(&SoundMenu::onVLCAudioChannelSelect, this, _1)},
            {"Output", opens, boost::bind(&SoundMenu::onVLCAudioOutputList, this, _1)},
        });
}

// Works in two steps, the option for items opened later and the track for the one playing now.
// Switching off selects track -1. Switching on has to find a track again, since the one used
// before is not remembered.
void SoundMenu::onMenuAudioEnable(AbstractMenuItem&, bool on)
{
    VLCWrapper* const vlc = m_context.engine();
    if (!vlc)
        return;
    // The option is read when an item opens its streams; the playing item
    // gets its sound taken away, or given back, through its audio track.
    vlc->setConfigOptionBool("audio", on);
    if (!on)
    {
        vlc->setAudioTrack(-1);
        return;
    }
    // A track that is already selected is kept, so asking for "on" twice does not replace the
    // user's choice of track.
    if (vlc->getAudioTrack() >= 0)
        return;
    // Takes the first track with an id of 0 or more. Negative ids are passed over, as -1 is the
    // value that takes the sound away: with the ids -1, 1, 2 track 1 is selected. If there is no
    // such track, nothing is selected.
    for (const auto& track : vlc->getAudioTrackList())
        if (track.first >= 0)
        {
            vlc->setAudioTrack(track.first);
            break;
        }
}

// addTrackRows supplies both placeholders, the menu item and the id of the chosen track, so one
// callback serves the whole list. The id from getAudioTrack tells it which row gets the mark.
void SoundMenu::onMenuAudioTrackList(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (vlc)
        addTrackRows(m_context.menu(), vlc->getAudioTrackList(), vlc->getAudioTrack(),
                     boost::bind(&SoundMenu::onMenuAudioTrack, this, _1, _2),
                     m_context.icons().get(MenuIcon::item));
}

// Passes the id on as it is, negative ones included. The engine is looked up again at the click,
// not carried over from the time the list was built.
void SoundMenu::onMenuAudioTrack(AbstractMenuItem&, int id)
{
    VLCWrapper* const vlc = m_context.engine();
    if (vlc)
        vlc->setAudioTrack(id);
}

// The table gives the order of the rows and pairs each label with its engine value. The labels are
// translation keys, so changing one also changes which translation is found.
void SoundMenu::onVLCAudioChannelSelect(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    const std::pair<const char*, VLCWrapper::AudioChannel> modes[] = {
        {"Stereo", VLCWrapper::AudioChannelStereo},
        {"Reverse", VLCWrapper::AudioChannelReverseStereo},
        {"Left", VLCWrapper::AudioChannelLeft},
        {"Right", VLCWrapper::AudioChannelRight},
        {"Dolby", VLCWrapper::AudioChannelDolby}};
    const VLCWrapper::AudioChannel current = vlc->getAudioChannel();
    // These rows call the wrapper directly, without a handler of this class. boost::bind ignores
    // surplus arguments, so the menu item passed by the row is dropped. The wrapper's pointer is
    // stored in the row, so the wrapper must live as long as the level can be clicked.
    for (const auto& mode : modes)
        m_context.menu().addMenuItem(
            juce::translate(mode.first), AbstractMenuItem::ActionAndRefresh,
            boost::bind(&VLCWrapper::setAudioChannel, m_context.engine(), mode.second),
            mode.second == current ? m_context.icons().get(MenuIcon::item) : nullptr);
}

// --- equalizer ----------------------------------------------------------------------

void SoundMenu::onVLCAoutStringSelectListMenu(AbstractMenuItem&, std::string filter,
                                              std::string option)
{
    // Serves any string option of an audio filter; the "Sound" level uses it for the equalizer.
    // The filter and option names are copied into each row, so the callbacks do not depend on the
    // arguments of this call.
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    // An empty string means that no choice is active and puts the mark on "Disable". Otherwise the
    // mark goes to the choice with the same identifier; a value missing from the list leaves every
    // row unmarked.
    const std::string current = vlc->getAoutFilterOptionString(option.c_str());
    m_context.menu().addMenuItem(
        juce::translate("Disable"), AbstractMenuItem::ActionAndRefresh,
        boost::bind(&SoundMenu::onVLCAoutStringSelect, this, _1, filter, option, std::string()),
        current.empty() ? m_context.icons().get(MenuIcon::item) : nullptr);
    // In each choice the first string is the identifier that is compared and applied, and the
    // second is the text shown.
    for (const auto& choice : vlc->getConfigOptionInfoString(option.c_str()).second)
        m_context.menu().addMenuItem(
            juce::translate(juce::String::fromUTF8(choice.second.c_str())),
            AbstractMenuItem::ActionAndRefresh,
            boost::bind(&SoundMenu::onVLCAoutStringSelect, this, _1, filter, option, choice.first),
            choice.first == current ? m_context.icons().get(MenuIcon::item) : nullptr);
}

// Applies the value first and stores it after. With no engine it returns early and the stored
// value stays as it was.
void SoundMenu::onVLCAoutStringSelect(AbstractMenuItem&, std::string filter, std::string option,
                                      std::string value)
{
    VLCWrapper* const vlc = m_context.engine();
    if (!vlc)
        return;
    // An empty value turns the filter off; the start-up settings read it back.
    vlc->setAoutFilterOptionString(option.c_str(), filter, value);
    // An empty value is written as well, which replaces an earlier preset; leaving it out would
    // bring the old preset back at the next start.
    m_context.settings().setValue(juce::String(option), juce::String::fromUTF8(value.c_str()));
}

// --- audio output -------------------------------------------------------------------

void SoundMenu::onVLCAudioOutputList(AbstractMenuItem& item)
{
    // The engine is asked for outputs and devices in one go. The nested list is then passed down,
    // so the deeper levels need no further query.
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (vlc)
        addAudioOutputEntries(item, vlc->getAudioOutputList());
}

// Marks the output by its module name, the second string of the pair, because that is what
// onVLCAudioOutputDeviceSelect stores; the first string is only shown. An empty list adds no rows.
void SoundMenu::addAudioOutputEntries(AbstractMenuItem& item, const AudioOutputs& outputs)
{
    // With one output there is nothing to choose between: its devices show
    // in this level.
    if (outputs.size() == 1)
    {
        // Called directly as if the single output had been clicked, which saves the user a level
        // with one row.
        onVLCAudioOutputSelect(item, outputs.front().first.second, outputs.front().second);
        return;
    }
    const juce::String chosen = settings::get(m_context.settings(), settings::audioOutput);
    for (const auto& output : outputs)
    {
        const juce::String name = juce::String::fromUTF8(output.first.second.c_str());
        // The output's device list is copied into the row, so it is still there when the level
        // opens, after the outputs list has gone.
        m_context.menu().addMenuItem(
            juce::String::fromUTF8(output.first.first.c_str()), AbstractMenuItem::ActionOpensLevel,
            boost::bind(&SoundMenu::onVLCAudioOutputSelect, this, _1, output.first.second,
                        output.second),
            name == chosen ? m_context.icons().get(MenuIcon::item) : nullptr);
    }
}

// Needs no engine, since it works from the device list it is given. Text and identifier are kept
// apart: the first string is shown, the second is compared with the setting and passed on when the
// row is chosen.
void SoundMenu::onVLCAudioOutputSelect(AbstractMenuItem&, std::string output, AudioDevices devices)
{
    m_context.setBrowsingFiles(false);
    // A device identifier marks its entry whatever output it was stored with.
    const juce::String chosen = settings::get(m_context.settings(), settings::audioDevice);
    for (const auto& device : devices)
        m_context.menu().addMenuItem(
            juce::String::fromUTF8(device.first.c_str()), AbstractMenuItem::ActionAndRefresh,
            boost::bind(&SoundMenu::onVLCAudioOutputDeviceSelect, this, _1, output, device.second),
            juce::String::fromUTF8(device.second.c_str()) == chosen
                ? m_context.icons().get(MenuIcon::item)
                : nullptr);
}

// Output and device are set and stored as a pair, because the device was listed under this output.
// Choosing an output alone only opens its level and changes nothing; the settings are written
// here, once a device is picked, and only when there is an engine.
void SoundMenu::onVLCAudioOutputDeviceSelect(AbstractMenuItem&, std::string output,
                                             std::string device)
{
    VLCWrapper* const vlc = m_context.engine();
    if (!vlc)
        return;
    vlc->setAudioOutputDevice(output, device);
    settings::set(m_context.settings(), settings::audioOutput,
                  juce::String::fromUTF8(output.c_str()));
    settings::set(m_context.settings(), settings::audioDevice,
                  juce::String::fromUTF8(device.c_str()));
}
} // namespace moravio::menus
