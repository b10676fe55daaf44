// The root level of the overlay menu: the six top-level menus and "Exit".
#include "RootMenu.h"

#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "menus/FileBrowserMenu.h"
#include "menus/MenuRows.h"
#include "menus/NowPlayingMenu.h"
#include "menus/PlayerMenu.h"
#include "menus/SoundMenu.h"
#include "menus/SubtitleMenu.h"
#include "menus/VideoMenu.h"

#include <boost/bind/bind.hpp>

namespace moravio::menus
{
using boost::placeholders::_1;

// Passes a single table to addRows, so the order of the entries is the order of the menu. There is
// no engine check at this level: the rows are added either way, and each level deals with a null
// engine when it is opened. The callbacks hold plain pointers to the objects in m_levels, which
// must outlive the rows.
void RootMenu::onMenuRoot(AbstractMenuItem&)
{
    // The Subtitles level switches this mode on, so coming back to the root has to switch it off
    // again.
    m_context.setBrowsingFiles(false);
    const auto opens = AbstractMenuItem::ActionOpensLevel;
    const MenuIcons& icons = m_context.icons();
    // Lets the "Exit" lambda capture the context itself instead of this; the reference stays
    // usable after this function returns, as long as the context lives.
    MenuContext& context = m_context;
    addRows(m_context.menu(),
            {
                {"Open", opens,
                 boost::bind(&FileBrowserMenu::onMenuListFiles, &m_levels.files, _1,
                             m_levels.files.openFolderAction()),
                 icons.get(MenuIcon::folder)},
                {"Now playing", opens,
                 boost::bind(&NowPlayingMenu::onShowPlaylist, &m_levels.nowPlaying, _1),
                 icons.get(MenuIcon::playlist)},
                {"Subtitles", opens,
                 boost::bind(&SubtitleMenu::onMenuSubtitleMenu, &m_levels.subtitles, _1),
                 icons.get(MenuIcon::subtitles)},
                {"Video", opens, boost::bind(&VideoMenu::onMenuVideoOptions, &m_levels.video, _1),
                 icons.get(MenuIcon::display)},
                {"Sound", opens, boost::bind(&SoundMenu::onMenuSoundOptions, &m_levels.sound, _1),
                 icons.get(MenuIcon::audio)},
                {"Player", opens, boost::bind(&PlayerMenu::onPlayerOptions, &m_levels.player, _1),
                 icons.get(MenuIcon::settings)},
                {"Exit", AbstractMenuItem::ActionOnly,
                 [&context](AbstractMenuItem&) { context.runCommand(PlayerCommand::exit); },
                 icons.get(MenuIcon::exit)},
            });
}
} // namespace moravio::menus
