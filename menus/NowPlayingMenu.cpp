// "Now playing": the engine's playlist with the item being played marked;
// choosing an item plays it from where that media was last left.
#include "app/VideoComponent.h"

#include "engine/VLCWrapper.h"
#include "menu/AbstractMenu.h"
#include "menu/FolderListing.h"

#include <boost/bind/bind.hpp>

using boost::placeholders::_1;

void VideoComponent::onShowPlaylist(AbstractMenuItem&)
{
    // Item names can be long: the panel takes its wide layout, as for files.
    setBrowsingFiles(true);
    if (!m_vlc)
        return;
    // The mark goes to the item being played, or to the playlist file whose
    // entry is being played.
    const int current = m_vlc->getPlayingPlayListItemIndex();
    const std::vector<std::string> names = m_vlc->getCurrentPlayList();
    for (int i = 0; i < (int)names.size(); ++i)
        m_menu->addMenuItem(readableName(names[(size_t)i]), AbstractMenuItem::ActionAndRefresh,
                            boost::bind(&VideoComponent::onPlaylistItem, this, _1, i),
                            i == current ? m_itemImage.get() : nullptr);
}

void VideoComponent::onPlaylistItem(AbstractMenuItem&, int index)
{
    if (!m_vlc)
        return;
    saveCurrentMediaTime();
    // The playlist may have changed since the level was built: an index that
    // is gone has no key, and the engine plays nothing for it.
    const std::string key = m_vlc->getPlayListItemKey(index);
    startPlayListItem(index);
    if (!key.empty())
        forceSetVideoTime(key);
}
