// The "Subtitles" level: the subtitle tracks of the media being played, the
// subtitle file browser, the online search, the delay, the position, and the
// look of the rendered text (engine options read when the renderer starts,
// so a change shows from the next item on), and the subtitle file browser's
// levels.
#include "SubtitleMenu.h"

#include "app/LastFolder.h"
#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "app/Settings.h"
#include "engine/VLCWrapper.h"
#include "files/FileSorter.h"
#include "files/FolderListing.h"
#include "files/MediaFiles.h"
#include "menu/AbstractMenu.h"
#include "menus/EngineOptionMenus.h"
#include "menus/FileBrowserMenu.h"
#include "menus/SliderMenus.h"
#include "menus/SubtitleSeekerMenu.h"
#include "subtitles/SubtitleServices.h"

#include <boost/bind/bind.hpp>

namespace moravio::menus
{
using boost::placeholders::_1;
using boost::placeholders::_2;

namespace settings = moravio::settings;

// Builds its level even without an engine: the track list is then empty, while the file browser,
// the search services and the look of the text are still offered. Unlike the other levels it
// switches file-browsing mode on; onMenuSubtitleSelect and onMenuSubtitlePosition switch it off
// again.
void SubtitleMenu::onMenuSubtitleMenu(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(true);
    const auto refresh = AbstractMenuItem::ActionAndRefresh;
    const auto opens = AbstractMenuItem::ActionOpensLevel;
    const auto only = AbstractMenuItem::ActionOnly;

    // Without an engine these fall back to an empty list and index 0, which together give a marked
    // "No subtitles" row.
    const VLCWrapper::TrackList tracks = vlc ? vlc->getSubtitles() : VLCWrapper::TrackList();
    const int current = vlc ? vlc->getCurrentSubtitleIndex() : 0;
    // This row stands in for an empty track list only, and choosing it passes -1 to the engine.
    // When there are tracks, the rows come from the engine's list alone.
    if (tracks.empty())
        m_context.menu().addMenuItem(juce::translate("No subtitles"), refresh,
                                     boost::bind(&SubtitleMenu::onMenuSubtitleSelect, this, _1, -1),
                                     current == 0 ? m_context.icons().get(MenuIcon::item)
                                                  : nullptr);
    // The cleaned-up name is for display only; the mark and the callback both use the track's id.
    for (const auto& track : tracks)
        m_context.menu().addMenuItem(
            "-> " + readableName(track.second), refresh,
            boost::bind(&SubtitleMenu::onMenuSubtitleSelect, this, _1, track.first),
            track.first == current ? m_context.icons().get(MenuIcon::item) : nullptr);

    // The inner bind is wrapped in FolderAction on purpose. boost::bind evaluates a bare nested
    // bind as part of the outer call, which has just one argument and so nothing for _2; the
    // wrapper makes it an ordinary value that is handed to the file browser and called there for
    // each folder.
    m_context.menu().addMenuItem(
        juce::translate("Add..."), opens,
        boost::bind(&FileBrowserMenu::onMenuListFiles, &m_files, _1,
                    FileBrowserMenu::FolderAction(
                        boost::bind(&SubtitleMenu::onMenuOpenSubtitleFolder, this, _1, _2))),
        nullptr);
    void (SubtitleSeekerMenu::*search)(AbstractMenuItem&) =
        &SubtitleSeekerMenu::onMenuSearchSubtitleSeeker;
    // The REST service comes first once it has a key, else after the other.
    OpenSubtitlesMenu& rest = m_seeker.rest();
    // Kept in a lambda because the row can go in either of two places. The two hasKey checks are
    // opposites, so the row appears once: before the other service with a key, after it without
    // one.
    auto addRest = [&]
    {
        m_context.menu().addMenuItem(OpenSubtitlesMenu::serviceName(), opens,
                                     boost::bind(&OpenSubtitlesMenu::onMenuSearch, &rest, _1),
                                     nullptr);
    };
    if (rest.hasKey())
        addRest();
    m_context.menu().addMenuItem(juce::translate(m_seeker.subtitleServices().serviceName()), opens,
                                 boost::bind(search, &m_seeker, _1), nullptr);
    if (!rest.hasKey())
        addRest();
    m_context.menu().addMenuItem(
        juce::translate("Delay"), only,
        boost::bind(&SliderMenus::onMenuShiftSubtitlesSlider, &m_sliders, _1), nullptr);
    m_context.menu().addMenuItem(juce::translate("Position"), opens,
                                 boost::bind(&SubtitleMenu::onMenuSubtitlePosition, this, _1),
                                 nullptr);
    // Size and "Outline" open a list of the option's choices, whereas the opacity and colour rows
    // are ActionOnly and open no level. All of them name their engine option by a copied string.
    m_context.menu().addMenuItem(juce::translate("Size"), opens,
                                 boost::bind(&EngineOptionMenus::onVLCOptionIntListMenu, &m_options,
                                             _1,
                                             std::string(settings::subtitleRelativeFontSize.name)),
                                 nullptr);

    // Adds an opacity row with the fixed bounds 0 and 255. The lambda and the colour one below
    // capture by reference, which is fine as they run only inside this function; what goes into
    // the rows is bound by value and outlives it.
    auto range = [&](const char* label, const settings::EngineOption& option, int defaultValue)
    {
        m_context.menu().addMenuItem(juce::translate(label), only,
                                     boost::bind(&EngineOptionMenus::onVLCOptionIntRangeMenu,
                                                 &m_options, _1, std::string(option.name),
                                                 juce::String("Opacity: %.0f"), 0, 255,
                                                 defaultValue),
                                     nullptr);
    };
    auto colour = [&](const char* label, const settings::EngineOption& option)
    {
        m_context.menu().addMenuItem(juce::translate(label), only,
                                     boost::bind(&EngineOptionMenus::onVLCOptionColor, &m_options,
                                                 _1, std::string(option.name)),
                                     nullptr);
    };
    // The last argument is the option's default: 255 for the text and its outline, 0 for
    // background and shadow, so those two start from the bottom of the range.
    range("Opacity", settings::subtitleOpacity, 255);
    colour("Color", settings::subtitleColor);
    m_context.menu().addMenuItem(juce::translate("Outline"), opens,
                                 boost::bind(&EngineOptionMenus::onVLCOptionIntListMenu, &m_options,
                                             _1,
                                             std::string(settings::subtitleOutlineThickness.name)),
                                 nullptr);
    range("Outline opacity", settings::subtitleOutlineOpacity, 255);
    colour("Outline Color", settings::subtitleOutlineColor);
    range("Background opacity", settings::subtitleBackgroundOpacity, 0);
    colour("Background Color", settings::subtitleBackgroundColor);
    range("Shadow opacity", settings::subtitleShadowOpacity, 0);
    colour("Shadow Color", settings::subtitleShadowColor);
}

// Leaves file-browsing mode before looking at the engine, so the mode ends even when there is no
// track to switch. The id is either a track's or the -1 of the "No subtitles" row.
void SubtitleMenu::onMenuSubtitleSelect(AbstractMenuItem&, int trackId)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (vlc)
        vlc->setSubtitleIndex(trackId);
}

// Both marks come from one flag, so exactly one of the two rows has it. The flag is read from the
// context, which onMenuSubtitlePositionMode updates at the same time as the setting.
void SubtitleMenu::onMenuSubtitlePosition(AbstractMenuItem&)
{
    m_context.setBrowsingFiles(false);
    const bool automatic = m_context.autoSubtitlesHeight();
    m_context.menu().addMenuItem(
        juce::translate("Automatic"), AbstractMenuItem::ActionAndRefresh,
        boost::bind(&SliderMenus::onMenuSubtitlePositionMode, &m_sliders, _1, true),
        automatic ? m_context.icons().get(MenuIcon::item) : nullptr);
    m_context.menu().addMenuItem(
        juce::translate("Custom"), AbstractMenuItem::ActionAndRefresh,
        boost::bind(&SliderMenus::onMenuSubtitlePositionMode, &m_sliders, _1, false),
        automatic ? nullptr : m_context.icons().get(MenuIcon::item));
}

// Fills one level of the browser. Every subfolder row is bound to this same function with its own
// path, so the tree is walked one folder per click and nothing below the current folder is read in
// advance.
void SubtitleMenu::onMenuOpenSubtitleFolder(AbstractMenuItem& item, juce::File folder)
{
    // Checked before anything changes: a folder removed since its row was built leaves the mode
    // and the remembered folder alone.
    if (!folder.isDirectory())
        return;
    m_context.setBrowsingFiles(true);
    LastFolder(m_context.settings()).listed(item, folder);

    for (const auto& child : listFolder(folder, juce::File::findDirectories, true))
        m_context.menu().addMenuItem(
            name(child), AbstractMenuItem::ActionOpensLevel,
            boost::bind(&SubtitleMenu::onMenuOpenSubtitleFolder, this, _1, child),
            m_context.icons().get(MenuIcon::folder));

    // Files are listed in a second pass so that they come after all the folders. The list is a
    // non-const copy because it is sorted in place.
    auto files = listFolder(folder, juce::File::findFiles, true);
    const auto& subtitles = m_context.mediaKinds().subtitles();
    FileSorter({subtitles}).sort(files);
    // No file is left out. The subtitle extensions only decide which rows get the icon, so a
    // subtitle with an unusual extension can still be picked.
    for (const auto& child : files)
        m_context.menu().addMenuItem(
            name(child), AbstractMenuItem::ActionOnly,
            boost::bind(&SubtitleMenu::onMenuOpenSubtitleFile, this, _1, child),
            extensionMatch(subtitles, child) ? m_context.icons().get(MenuIcon::subtitles)
                                             : nullptr);
}

// Tests the path again at the click, since it may have become a folder after the listing. Loading
// goes through the context, so no engine is needed here.
void SubtitleMenu::onMenuOpenSubtitleFile(AbstractMenuItem&, juce::File file)
{
    if (file.isDirectory())
        return;
    m_context.loadSubtitle(file);
}
} // namespace moravio::menus
