// The "Subtitles" level: the subtitle tracks of the media being played, the
// subtitle file browser, the online search, the delay, the position, and the
// look of the rendered text (engine options read when the renderer starts,
// so a change shows from the next item on). Also loading a subtitle file and
// storing a downloaded one.
#include "app/VideoComponent.h"

#include "app/LastFolder.h"
#include "app/Settings.h"
#include "engine/VLCWrapper.h"
#include "menu/AbstractMenu.h"
#include "menu/FileSorter.h"
#include "menu/FolderListing.h"
#include "menu/MediaFiles.h"
#include "subtitles/SubtitleDownload.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/WebFetch.h"

#include <boost/bind/bind.hpp>

#include <iostream>

using boost::placeholders::_1;

namespace settings = moravio::settings;

namespace
{
const int downloadTimeoutMs = 30000;
} // namespace

void VideoComponent::onMenuSubtitleMenu(AbstractMenuItem&)
{
    setBrowsingFiles(true);
    const auto refresh = AbstractMenuItem::ActionAndRefresh;
    const auto opens = AbstractMenuItem::ActionOpensLevel;
    const auto only = AbstractMenuItem::ActionOnly;

    const VLCWrapper::TrackList tracks = m_vlc ? m_vlc->getSubtitles() : VLCWrapper::TrackList();
    const int current = m_vlc ? m_vlc->getCurrentSubtitleIndex() : 0;
    if (tracks.empty())
        m_menu->addMenuItem(juce::translate("No subtitles"), refresh,
                            boost::bind(&VideoComponent::onMenuSubtitleSelect, this, _1, -1),
                            current == 0 ? m_itemImage.get() : nullptr);
    for (const auto& track : tracks)
        m_menu->addMenuItem(
            "-> " + readableName(track.second), refresh,
            boost::bind(&VideoComponent::onMenuSubtitleSelect, this, _1, track.first),
            track.first == current ? m_itemImage.get() : nullptr);

    m_menu->addMenuItem(juce::translate("Add..."), opens,
                        boost::bind(&VideoComponent::onMenuListFiles, this, _1,
                                    FileMethod(&VideoComponent::onMenuOpenSubtitleFolder)),
                        nullptr);
    void (VideoComponent::*search)(AbstractMenuItem&) = &VideoComponent::onMenuSearchSubtitleSeeker;
    m_menu->addMenuItem(juce::translate(subtitleServices().serviceName()), opens,
                        boost::bind(search, this, _1), nullptr);
    m_menu->addMenuItem(juce::translate("Delay"), only,
                        boost::bind(&VideoComponent::onMenuShiftSubtitlesSlider, this, _1),
                        nullptr);
    m_menu->addMenuItem(juce::translate("Position"), opens,
                        boost::bind(&VideoComponent::onMenuSubtitlePosition, this, _1), nullptr);
    m_menu->addMenuItem(juce::translate("Size"), opens,
                        boost::bind(&VideoComponent::onVLCOptionIntListMenu, this, _1,
                                    std::string("freetype-rel-fontsize")),
                        nullptr);

    auto range = [&](const char* label, const char* option, int defaultValue)
    {
        m_menu->addMenuItem(juce::translate(label), only,
                            boost::bind(&VideoComponent::onVLCOptionIntRangeMenu, this, _1,
                                        std::string(option), juce::String("Opacity: %.0f"), 0, 255,
                                        defaultValue),
                            nullptr);
    };
    auto colour = [&](const char* label, const char* option)
    {
        m_menu->addMenuItem(
            juce::translate(label), only,
            boost::bind(&VideoComponent::onVLCOptionColor, this, _1, std::string(option)), nullptr);
    };
    range("Opacity", "freetype-opacity", 255);
    colour("Color", "freetype-color");
    m_menu->addMenuItem(juce::translate("Outline"), opens,
                        boost::bind(&VideoComponent::onVLCOptionIntListMenu, this, _1,
                                    std::string("freetype-outline-thickness")),
                        nullptr);
    range("Outline opacity", "freetype-outline-opacity", 255);
    colour("Outline Color", "freetype-outline-color");
    range("Background opacity", "freetype-background-opacity", 0);
    colour("Background Color", "freetype-background-color");
    range("Shadow opacity", "freetype-shadow-opacity", 0);
    colour("Shadow Color", "freetype-shadow-color");
}

void VideoComponent::onMenuSubtitleSelect(AbstractMenuItem&, int trackId)
{
    setBrowsingFiles(false);
    if (m_vlc)
        m_vlc->setSubtitleIndex(trackId);
}

void VideoComponent::onMenuSubtitlePosition(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    m_menu->addMenuItem(juce::translate("Automatic"), AbstractMenuItem::ActionAndRefresh,
                        boost::bind(&VideoComponent::onMenuSubtitlePositionMode, this, _1, true),
                        m_autoSubtitlesHeight ? m_itemImage.get() : nullptr);
    m_menu->addMenuItem(juce::translate("Custom"), AbstractMenuItem::ActionAndRefresh,
                        boost::bind(&VideoComponent::onMenuSubtitlePositionMode, this, _1, false),
                        m_autoSubtitlesHeight ? nullptr : m_itemImage.get());
}

void VideoComponent::onMenuOpenSubtitleFolder(AbstractMenuItem& item, juce::File folder)
{
    if (!folder.isDirectory())
        return;
    setBrowsingFiles(true);
    LastFolder(m_settingsFile).listed(item, folder);

    for (const auto& child : listFolder(folder, juce::File::findDirectories, true))
        m_menu->addMenuItem(name(child), AbstractMenuItem::ActionOpensLevel,
                            boost::bind(&VideoComponent::onMenuOpenSubtitleFolder, this, _1, child),
                            m_folderImage.get());

    auto files = listFolder(folder, juce::File::findFiles, true);
    FileSorter({m_subtitlesExtensions}).sort(files);
    for (const auto& child : files)
        m_menu->addMenuItem(name(child), AbstractMenuItem::ActionOnly,
                            boost::bind(&VideoComponent::onMenuOpenSubtitleFile, this, _1, child),
                            extensionMatch(m_subtitlesExtensions, child) ? m_subtitlesImage.get()
                                                                         : nullptr);
}

void VideoComponent::onMenuOpenSubtitleFile(AbstractMenuItem&, juce::File file)
{
    if (file.isDirectory())
        return;
    hideMenuLater();
    if (m_vlc)
        m_vlc->loadSubtitle(file.getFullPathName().toRawUTF8());
}

void VideoComponent::onMenuDowloadOpenSubtitle(AbstractMenuItem& item, juce::String url)
{
    const FetchedReply reply = fetchWebAddress(url, downloadTimeoutMs);
    if (!reply.opened || reply.body.isEmpty())
        return;
    const juce::String mediaPath =
        m_vlc ? readableName(m_vlc->getCurrentMediaPath()) : juce::String();
    const juce::File media =
        juce::File::isAbsolutePath(mediaPath) ? juce::File(mediaPath) : juce::File();
    const juce::File folder =
        downloadFolder(settings::get(m_settingsFile, settings::lastOpenPath), media);
    const juce::File stored =
        storeSubtitle(reply.body, downloadFileName(url, reply.headers, reply.body), folder);
    if (stored != juce::File())
        onMenuOpenSubtitleFile(item, stored);
}
