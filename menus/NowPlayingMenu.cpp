// "Now playing": the engine's playlist with the item being played marked;
// choosing an item plays it from where that media was last left.
#include "NowPlayingMenu.h"

#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "engine/VLCWrapper.h"
#include "files/FolderListing.h"
#include "menu/AbstractMenu.h"

namespace moravio::menus
{
void NowPlayingMenu::onShowPlaylist(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    // Item names can be long: the panel takes its wide layout, as for files.
    m_context.setBrowsingFiles(true);
    if (!vlc)
        return;
    // The mark goes to the item being played, or to the playlist file whose
    // entry is being played.
    const int current = vlc->getPlayingPlayListItemIndex();
    const std::vector<std::string> names = vlc->getCurrentPlayList();
    for (int i = 0; i < (int)names.size(); ++i)
        m_context.menu().addMenuItem(
            readableName(names[(size_t)i]), AbstractMenuItem::ActionAndRefresh,
            [this, i](AbstractMenuItem&) { m_context.playListItem(i); },
            i == current ? m_context.icons().get(MenuIcon::item) : nullptr);
}
} // namespace moravio::menus
