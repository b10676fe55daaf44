#pragma once

#include "files/FavoritesFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <boost/function.hpp>

class AbstractMenuItem;
class MenuContext;

namespace moravio::menus
{
class UPNPMenu;

// The file browser of the overlay menu: the last folder, the favourites,
// the drives and folder listings, playing and queueing files and folders,
// the front-page folder, and the favourites file "shortcuts.list" of the
// working folder. Handlers take the entry being run first and only add
// entries to the current level. Message thread.
class FileBrowserMenu
{
public:
    // What a folder entry of the first levels runs: the file browser's own
    // listing, or another browser's (the subtitle files').
    using FolderAction = boost::function<void(AbstractMenuItem&, juce::File)>;

    // Reads the favourites.
    FileBrowserMenu(MenuContext& context, UPNPMenu& upnp);

    // This browser's folder listing as a FolderAction.
    FolderAction openFolderAction();

    // "Open": the last folder opened, with the chain of its parents in the
    // path of opened levels; the favourites when chosen from that path or
    // when there is no such folder.
    void onMenuListFiles(AbstractMenuItem& item, FolderAction folderAction);
    // "All videos..." and the favourite folders (purged first).
    void onMenuListFavorites(AbstractMenuItem& item, FolderAction folderAction);
    // The drives, then "UPNP videos...".
    void onMenuListRootFiles(AbstractMenuItem& item, FolderAction folderAction);
    // A folder: "Play All", "Add All", its folders, its files (sorted by kind,
    // then name), the favourite toggle and "Set as frontpage". Stored as the
    // last folder when opened from a level's entries, not when shown again
    // from the path (see LastFolder). Nothing for a folder that does not
    // exist.
    void onMenuOpenFolder(AbstractMenuItem& item, juce::File folder);
    // Subtitle files are loaded into the playing media; others are played.
    void onMenuOpenFile(AbstractMenuItem& item, juce::File file);
    // Plays the file or folder (a folder or playlist file goes in as its
    // entries).
    void onMenuOpenUnconditionnal(AbstractMenuItem& item, juce::String path);
    // Appends the file or folder (as its entries) without starting it.
    void onMenuQueue(AbstractMenuItem& item, juce::String path);
    void onMenuAddFavorite(AbstractMenuItem& item, juce::String path);
    void onMenuRemoveFavorite(AbstractMenuItem& item, juce::String path);
    void onMenuSetFrontPage(AbstractMenuItem& item, juce::String path);

    const juce::StringArray& favorites() const { return m_favorites; }

private:
    // Drops duplicates and blank entries, then replaces "shortcuts.list" with
    // the favourites, one per line ("\n", UTF-8, no final line break). A
    // failed write leaves the list in memory as it is.
    void writeFavorites();
    // Drops favourites that no longer exist on a volume that is present;
    // those on a volume that is not present stay.
    void mayPurgeFavorites();
    const juce::Drawable* iconFor(const juce::File& file) const;

    MenuContext& m_context;
    UPNPMenu& m_upnp;
    juce::StringArray m_favorites;
    FavoritesFile m_favoritesFile; // mirrors m_favorites
};
} // namespace moravio::menus
