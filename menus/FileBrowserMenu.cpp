// The file browser of the overlay menu: the last folder, the favourites, the
// drives and folder listings, playing and queueing files and folders, the
// front-page folder, and the favourites file "shortcuts.list".
#include "FileBrowserMenu.h"

#include "app/LastFolder.h"
#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "app/Settings.h"
#include "files/Drives.h"
#include "files/FavoritesFile.h"
#include "files/FileSorter.h"
#include "files/FolderListing.h"
#include "files/MediaFiles.h"
#include "files/MediaKinds.h"
#include "frontpage/IconMenu.h"
#include "menu/AbstractMenu.h"
#include "menus/UPNPMenu.h"

#include <boost/bind/bind.hpp>

#include <iostream>

namespace moravio::menus
{
namespace settings = moravio::settings;

using boost::placeholders::_1;
using boost::placeholders::_2;

namespace
{
// No real folder is this deep; stops the walk up on a broken file system.
const int maxFolderDepth = 4096;

#if defined(_WIN32)
// Paths that differ only in case name the same folder.
const bool pathsIgnoreCase = true;
#else
// Here Films and films can be two folders, so both may stay in the favourites.
const bool pathsIgnoreCase = false;
#endif

// A usable folder or file path, or none: relative paths are not (they come
// from hand-edited settings or favourites).
bool isUsablePath(const juce::String& path)
{
    return path.isNotEmpty() && juce::File::isAbsolutePath(path);
}

// The folder, then its parents up to the root; root first.
juce::Array<juce::File> chainOfFolders(const juce::File& folder)
{
    juce::Array<juce::File> chain;
    juce::File current = folder;
    for (int depth = 0; depth < maxFolderDepth; ++depth)
    {
        // Each parent goes in front of what was found so far: /a/b gives /a/b, then /a and /a/b,
        // then /, /a and /a/b. Inserting before the test below is what gets the root into the
        // chain.
        chain.insert(0, current);
        const juce::File parent = current.getParentDirectory();
        // A root is its own parent, which is the normal end of the walk.
        if (parent == current)
            break;
        current = parent;
    }
    return chain;
}
} // namespace

// The path of the favourites file is fixed here, so a later change of working folder does not move
// it. The list is filled in the body because m_favorites is declared, and so constructed, before
// m_favoritesFile.
FileBrowserMenu::FileBrowserMenu(MenuContext& context, UPNPMenu& upnp)
    : m_context(context), m_upnp(upnp),
      m_favoritesFile(juce::File::getCurrentWorkingDirectory().getChildFile("shortcuts.list"))
{
    m_favorites.addArray(m_favoritesFile.load());
}

FileBrowserMenu::FolderAction FileBrowserMenu::openFolderAction()
{
    // The action holds a plain pointer to this browser, which must outlive the entries that use
    // it.
    return boost::bind(&FileBrowserMenu::onMenuOpenFolder, this, _1, _2);
}

const juce::Drawable* FileBrowserMenu::iconFor(const juce::File& file) const
{
    return m_context.icons().forFile(file, m_context.mediaKinds());
}

// --- levels ------------------------------------------------------------------

void FileBrowserMenu::onMenuListFiles(AbstractMenuItem& item, FolderAction folderAction)
{
    m_context.setBrowsingFiles(true);
    const juce::String last = settings::get(m_context.settings(), settings::lastOpenPath);
    // The path is tested as text first, because juce::File expects an absolute path. A last folder
    // that has since gone falls through to the favourites.
    if (!item.isMenuShortcut() && isUsablePath(last) && juce::File(last).exists())
    {
        // The stored path may name a file; its folder is then the end of the chain.
        juce::File folder(last);
        if (!folder.isDirectory())
            folder = folder.getParentDirectory();
        // Entries go in root first, so /media/films adds /, /media and /media/films, each running
        // the caller's action on its own folder.
        for (const auto& step : chainOfFolders(folder))
            m_context.menu().addMenuItem(name(step), AbstractMenuItem::ActionOnly,
                                         boost::bind(folderAction, _1, step), iconFor(step), true);
        m_context.menu().forceMenuRefresh();
        return;
    }
    onMenuListFavorites(item, folderAction);
}

void FileBrowserMenu::onMenuListFavorites(AbstractMenuItem&, FolderAction folderAction)
{
    // Must come before the loop, so that folders just found to be gone are not listed.
    mayPurgeFavorites();
    m_context.menu().addMenuItem(
        juce::translate("All videos..."), AbstractMenuItem::ActionOpensLevel,
        boost::bind(&FileBrowserMenu::onMenuListRootFiles, this, _1, folderAction),
        m_context.icons().get(MenuIcon::item));
    const Drives drives;
    for (const auto& path : m_favorites)
    {
        // An unusable entry is only hidden: the purge keeps it, so it stays in the favourites.
        if (!isUsablePath(path))
            continue;
        const juce::File folder(path);
        const juce::String drive = drives.getVolume(folder);
        const juce::String volume = drives.getVolumeLabel(folder);
        juce::String label = folder.getFileName() + "-";
        // With volume label Disk and drive D:, the folder Films reads "Films-Disk(D:)"; with no
        // label it reads "Films-D:".
        label << (volume.isNotEmpty() ? volume + "(" + drive + ")" : drive);
        m_context.menu().addMenuItem(label, AbstractMenuItem::ActionOpensLevel,
                                     boost::bind(folderAction, _1, folder), nullptr);
    }
}

void FileBrowserMenu::onMenuListRootFiles(AbstractMenuItem&, FolderAction folderAction)
{
    const Drives drives;
    // The caller's action is bound to each root, so a browser that supplied its own listing keeps
    // it from here down.
    for (const auto& root : drives.findRoots())
        m_context.menu().addMenuItem(drives.getDriveName(root), AbstractMenuItem::ActionOpensLevel,
                                     boost::bind(folderAction, _1, root), iconFor(root));
    // This entry does not carry folderAction on: below it the UPNP menu's own handlers run,
    // whichever browser opened the level.
    m_context.menu().addMenuItem(
        juce::translate("UPNP videos..."), AbstractMenuItem::ActionOpensLevel,
        boost::bind(&UPNPMenu::onMenuListUPNPFiles, &m_upnp, _1, std::vector<std::string>()),
        m_context.icons().get(MenuIcon::item));
}

void FileBrowserMenu::onMenuOpenFolder(AbstractMenuItem& item, juce::File folder)
{
    // The folder may have vanished since its entry was built. Returning first leaves the browsing
    // mode and the last folder untouched.
    if (!folder.isDirectory())
        return;
    m_context.setBrowsingFiles(true);
    // This one spelling of the path is played, queued, looked up in the favourites and stored by
    // the rows below.
    const juce::String path = folder.getFullPathName();
    LastFolder(m_context.settings()).listed(item, folder);

    m_context.menu().addMenuItem(
        juce::translate("Play All"), AbstractMenuItem::ActionOnly,
        boost::bind(&FileBrowserMenu::onMenuOpenUnconditionnal, this, _1, path),
        m_context.icons().get(MenuIcon::play));
    m_context.menu().addMenuItem(juce::translate("Add All"), AbstractMenuItem::ActionOnly,
                                 boost::bind(&FileBrowserMenu::onMenuQueue, this, _1, path),
                                 m_context.icons().get(MenuIcon::addAll));

    // (Not findChildFiles: it overruns the heap on some names from old disks.)
    // The folder is read once, and sorted (folders first) on the kinds read.
    auto entries = readFolder(folder, true);
    FileSorter(m_context.mediaKinds().sortOrder()).sort(entries);
    for (const auto& entry : entries)
    {
        const juce::File& child = entry.file;
        // Uses the kind recorded when the folder was read, so rows and sort order agree and the
        // disk is not asked again.
        if (entry.isFolder)
            m_context.menu().addMenuItem(
                name(child), AbstractMenuItem::ActionOpensLevel,
                boost::bind(&FileBrowserMenu::onMenuOpenFolder, this, _1, child),
                m_context.icons().get(MenuIcon::folder));
        else
            m_context.menu().addMenuItem(
                name(child), AbstractMenuItem::ActionOnly,
                boost::bind(&FileBrowserMenu::onMenuOpenFile, this, _1, child),
                m_context.icons().forKind(m_context.mediaKinds().kindOf(child)));
    }

    // An exact, case-sensitive match picks which half of the toggle is offered. Both halves
    // refresh the level, so the other one appears after the choice.
    if (m_favorites.contains(path))
        m_context.menu().addMenuItem(
            juce::translate("Remove from favorites"), AbstractMenuItem::ActionAndRefresh,
            boost::bind(&FileBrowserMenu::onMenuRemoveFavorite, this, _1, path),
            m_context.icons().get(MenuIcon::likeRemove));
    else
        m_context.menu().addMenuItem(
            juce::translate("Add to favorites"), AbstractMenuItem::ActionAndRefresh,
            boost::bind(&FileBrowserMenu::onMenuAddFavorite, this, _1, path),
            m_context.icons().get(MenuIcon::likeAdd));
    m_context.menu().addMenuItem(juce::translate("Set as frontpage"),
                                 AbstractMenuItem::ActionAndRefresh,
                                 boost::bind(&FileBrowserMenu::onMenuSetFrontPage, this, _1, path),
                                 m_context.icons().get(MenuIcon::frontpage));
}

// --- actions -------------------------------------------------------------------

void FileBrowserMenu::onMenuOpenFile(AbstractMenuItem& item, juce::File file)
{
    if (file.isDirectory())
        return;
    // Subtitles branch off before the playing path, which would hide the menu and add the file as
    // media of its own.
    if (m_context.mediaKinds().kindOf(file) == MediaKind::subtitle)
    {
        m_context.loadSubtitle(file);
        return;
    }
    onMenuOpenUnconditionnal(item, file.getFullPathName());
}

// Serves both single files and "Play All", so the path can be a folder; it is not tested here.
void FileBrowserMenu::onMenuOpenUnconditionnal(AbstractMenuItem&, juce::String path)
{
    m_context.hideMenuLater();
    m_context.appendAndPlay(path.toStdString());
}

void FileBrowserMenu::onMenuQueue(AbstractMenuItem&, juce::String path)
{
    m_context.hideMenuLater();
    m_context.queue(path.toStdString());
}

void FileBrowserMenu::onMenuSetFrontPage(AbstractMenuItem&, juce::String path)
{
    // Stored under its key and also handed to the front page in use, which the setting alone would
    // not change.
    settings::set(m_context.settings(), settings::frontPageRoot, path);
    m_context.frontPage().setMediaRootPath(path.toStdString());
    m_context.hideMenuLater();
}

// --- favourites ------------------------------------------------------------------

void FileBrowserMenu::onMenuAddFavorite(AbstractMenuItem&, juce::String path)
{
    // A path with a line break would become two lines of the file, neither of
    // them the folder: it is refused rather than written.
    if (!FavoritesFile::canHold(path))
    {
        std::cerr << "Moravio: a favourite cannot hold a line break; not added: " << path << "\n";
        return;
    }
    // A path already in the list may be added again here: writeFavorites drops the repeat.
    m_favorites.add(path);
    writeFavorites();
}

void FileBrowserMenu::onMenuRemoveFavorite(AbstractMenuItem&, juce::String path)
{
    // Removes every entry with exactly this spelling, since false asks for a case-sensitive match.
    m_favorites.removeString(path, false);
    writeFavorites();
}

void FileBrowserMenu::writeFavorites()
{
    // The first of several equal paths stays. Where case is ignored, C:\Films followed by c:\films
    // leaves only C:\Films.
    m_favorites.removeDuplicates(pathsIgnoreCase);
    // True makes entries of nothing but spaces count as empty too.
    m_favorites.removeEmptyStrings(true);
    // What another player added or removed meanwhile is merged in.
    m_favorites = m_favoritesFile.save(m_favorites);
}

void FileBrowserMenu::mayPurgeFavorites()
{
    // Only a favourite known to be gone from a volume that is there is
    // dropped; one that cannot be checked stays.
    const Drives drives;
    juce::StringArray kept;
    for (const auto& path : m_favorites)
    {
        // The tests run from left to right, so the favourites file is asked about a folder only
        // when its path is usable and its volume is available. An unplugged drive therefore keeps
        // its favourites.
        const juce::File folder(path);
        if (!isUsablePath(path) || !drives.isVolumeAvailable(folder) ||
            !m_favoritesFile.isKnownMissing(path))
            kept.add(path);
    }
    // In the usual case nothing was dropped, and opening the favourites does not rewrite the file.
    if (kept == m_favorites)
        return;
    // Set before writing, because writeFavorites saves m_favorites and then replaces it with the
    // merged list.
    m_favorites = kept;
    writeFavorites();
}
} // namespace moravio::menus
