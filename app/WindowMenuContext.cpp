/*
 * Carries out the menus' requests on the VideoComponent behind m_window. Getters hand out the
 * window's own objects, not copies, so a change made through them is seen by the window too. Most
 * commands call the window at once, while the ones ending in Later hand a bound call to the
 * window's invokeLater. Such a call holds a plain pointer to the window, which must still exist
 * when the call runs.
 */
#include "WindowMenuContext.h"

#include "app/FocusReturn.h"
#include "app/VideoComponent.h"
#include "engine/VLCWrapper.h"
#include "menu/AbstractMenu.h"

#include <boost/bind/bind.hpp>

AbstractMenu& WindowMenuContext::menu()
{
    // Dereferenced without a test, as in controlBar() and frontPage(): the window must have made
    // these parts before a menu asks for them.
    return *m_window.m_menu;
}

VLCWrapper* WindowMenuContext::engine()
{
    // Null while the window holds no engine, so callers test it, as loadSubtitle() does.
    return m_window.m_vlc.get();
}

StoredPropertiesFile& WindowMenuContext::settings()
{
    return m_window.m_settingsFile;
}

const MenuIcons& WindowMenuContext::icons() const
{
    return m_window.m_icons;
}

const MediaKinds& WindowMenuContext::mediaKinds() const
{
    return m_window.m_mediaKinds;
}

BackgoundUPNP* WindowMenuContext::upnp()
{
    return m_window.m_upnp.get();
}

ControlComponent& WindowMenuContext::controlBar()
{
    return *m_window.m_controlComponent;
}

IconMenu& WindowMenuContext::frontPage()
{
    return *m_window.m_iconMenu;
}

juce::Component& WindowMenuContext::window()
{
    return m_window;
}

void WindowMenuContext::runCommand(PlayerCommand command)
{
    m_window.runCommand(command);
}

void WindowMenuContext::setBrowsingFiles(bool browsingFiles)
{
    m_window.setBrowsingFiles(browsingFiles);
}

bool WindowMenuContext::isFullScreen() const
{
    return m_window.isFullScreen();
}

void WindowMenuContext::hideMenuLater()
{
    m_window.invokeLater(
        boost::bind(&VideoComponent::setMenuTreeVisibleAndUpdateMenuButtonIcon, &m_window, false));
}

void WindowMenuContext::invokeLater(const boost::function<void()>& f)
{
    m_window.invokeLater(f);
}

void WindowMenuContext::relayoutLater()
{
    m_window.invokeLater(boost::bind(&VideoComponent::resized, &m_window));
}

void WindowMenuContext::popupClosed()
{
    if (m_window.m_focusReturn)
        m_window.m_focusReturn->popupClosed();
}

void WindowMenuContext::appendAndPlay(const std::string& path)
{
    m_window.appendAndPlay(path);
}

void WindowMenuContext::queue(const std::string& path)
{
    m_window.addToPlayList(path);
}

void WindowMenuContext::playListItem(int index)
{
    m_window.playListItem(index);
}

void WindowMenuContext::loadSubtitle(const juce::File& file)
{
    // The hiding is requested before the engine is tested, so the menu closes even when there is
    // no engine to take the subtitle.
    hideMenuLater();
    if (m_window.m_vlc)
        m_window.m_vlc->loadSubtitle(file.getFullPathName().toRawUTF8());
}

void WindowMenuContext::showVolumeSlider(double volume)
{
    m_window.showVolumeSlider(volume);
}

void WindowMenuContext::showPlaybackSpeedSlider()
{
    m_window.showPlaybackSpeedSlider();
}

void WindowMenuContext::showAudioOffsetSlider()
{
    m_window.showAudioOffsetSlider();
}

void WindowMenuContext::showSubtitlesOffsetSlider()
{
    m_window.showSubtitlesOffsetSlider();
}

void WindowMenuContext::adjustBarSlider(int index)
{
    m_window.adjustBarSlider(index);
}

bool WindowMenuContext::autoSubtitlesHeight() const
{
    return m_window.m_autoSubtitlesHeight;
}

void WindowMenuContext::setAutoSubtitlesHeight(bool automatic)
{
    // Sets the flag and nothing more: no layout is requested here.
    m_window.m_autoSubtitlesHeight = automatic;
}

void WindowMenuContext::updateControlsLater()
{
    m_window.invokeLater(
        boost::bind(&VideoComponent::handleIdleTimeAndControlsVisibility, &m_window));
}
