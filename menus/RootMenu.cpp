// The root level of the overlay menu: the six top-level menus and "Exit".
#include "app/VideoComponent.h"

#include "menu/AbstractMenu.h"

#include <boost/bind/bind.hpp>

using boost::placeholders::_1;

// Builds the first level of the menu, from which every other level is reached. Each entry binds a
// member function of the component that fills the next level when the entry is chosen, so nothing
// below is built in advance. The panel is put back to its normal layout first, because the file
// levels widen it.
void VideoComponent::onMenuRoot(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    const auto opens = AbstractMenuItem::ActionOpensLevel;
    // The folder handler decides what the shared browser does: this one offers playing and
    // queueing, while the subtitle menu passes another.
    m_menu->addMenuItem(juce::translate("Open"), opens,
                        boost::bind(&VideoComponent::onMenuListFiles, this, _1,
                                    FileMethod(&VideoComponent::onMenuOpenFolder)),
                        m_folderImage.get());
    m_menu->addMenuItem(juce::translate("Now playing"), opens,
                        boost::bind(&VideoComponent::onShowPlaylist, this, _1),
                        m_playlistImage.get());
    m_menu->addMenuItem(juce::translate("Subtitles"), opens,
                        boost::bind(&VideoComponent::onMenuSubtitleMenu, this, _1),
                        m_subtitlesImage.get());
    m_menu->addMenuItem(juce::translate("Video"), opens,
                        boost::bind(&VideoComponent::onMenuVideoOptions, this, _1),
                        m_displayImage.get());
    m_menu->addMenuItem(juce::translate("Sound"), opens,
                        boost::bind(&VideoComponent::onMenuSoundOptions, this, _1),
                        m_audioImage.get());
    m_menu->addMenuItem(juce::translate("Player"), opens,
                        boost::bind(&VideoComponent::onPlayerOptions, this, _1),
                        m_settingsImage.get());
    // onMenuExit is overloaded; the typed pointer selects the version taking an item, which
    // boost::bind could not choose by itself.
    void (VideoComponent::*exit)(AbstractMenuItem&) = &VideoComponent::onMenuExit;
    m_menu->addMenuItem(juce::translate("Exit"), AbstractMenuItem::ActionOnly,
                        boost::bind(exit, this, _1), m_exitImage.get());
}

void VideoComponent::onMenuExit(AbstractMenuItem&)
{
    // Calls the overload without arguments, so this one merely adapts it to the menu's signature.
    onMenuExit();
}
