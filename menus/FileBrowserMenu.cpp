// The file browser of the overlay menu: the last folder, the favourites, the
// drives and folder listings, playing and queueing files and folders, the
// front-page folder, and the favourites file "shortcuts.list".
#include "app/VideoComponent.h"

#include "app/LastFolder.h"
#include "app/Settings.h"
#include "engine/VLCWrapper.h"
#include "frontpage/IconMenu.h"
#include "menu/AbstractMenu.h"
#include "menu/Drives.h"
#include "menu/FavoritesFile.h"
#include "menu/FileSorter.h"
#include "menu/FolderListing.h"
#include "menu/MediaFiles.h"

#include <boost/bind/bind.hpp>

#include <iostream>

namespace settings = moravio::settings;

using boost::placeholders::_1;

namespace
{
// No real folder is this deep; stops the walk up on a broken file system.
const int maxFolderDepth = 4096;

#if defined(_WIN32)
// Paths that differ only in case name the same folder.
const bool pathsIgnoreCase = true;
#else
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
        chain.insert(0, current);
        const juce::File parent = current.getParentDirectory();
        if (parent == current)
            break;
        current = parent;
    }
    return chain;
}
} // namespace

void VideoComponent::buildExtensionSets()
{
    m_videoExtensions = videoExtensions();
    m_playlistExtensions = playlistExtensions();
    m_subtitlesExtensions = subtitleExtensions();
    m_supportedExtensions = {m_videoExtensions, m_subtitlesExtensions, m_playlistExtensions};
}

void VideoComponent::hideMenuLater()
{
    invokeLater(
        boost::bind(&VideoComponent::setMenuTreeVisibleAndUpdateMenuButtonIcon, this, false));
}

const juce::Drawable* VideoComponent::getIcon(const juce::String& extension) const
{
    if (extensionMatch(m_videoExtensions, extension))
        return m_displayImage.get();
    if (extensionMatch(m_playlistExtensions, extension))
        return m_playlistImage.get();
    if (extensionMatch(m_subtitlesExtensions, extension))
        return m_subtitlesImage.get();
    return nullptr;
}

const juce::Drawable* VideoComponent::getIcon(const juce::File& file) const
{
    if (file.isDirectory())
        return m_folderImage.get();
    return getIcon(file.getFileExtension());
}

// --- levels ------------------------------------------------------------------

void VideoComponent::onMenuListFiles(AbstractMenuItem& item, FileMethod fileMethod)
{
    setBrowsingFiles(true);
    const juce::String last = settings::get(m_settingsFile, settings::lastOpenPath);
    if (!item.isMenuShortcut() && isUsablePath(last) && juce::File(last).exists())
    {
        juce::File folder(last);
        if (!folder.isDirectory())
            folder = folder.getParentDirectory();
        for (const auto& step : chainOfFolders(folder))
            m_menu->addMenuItem(name(step), AbstractMenuItem::ActionOnly,
                                boost::bind(fileMethod, this, _1, step), getIcon(step), true);
        m_menu->forceMenuRefresh();
        return;
    }
    onMenuListFavorites(item, fileMethod);
}

void VideoComponent::onMenuListFavorites(AbstractMenuItem&, FileMethod fileMethod)
{
    mayPurgeFavorites();
    m_menu->addMenuItem(juce::translate("All videos..."), AbstractMenuItem::ActionOpensLevel,
                        boost::bind(&VideoComponent::onMenuListRootFiles, this, _1, fileMethod),
                        m_itemImage.get());
    const Drives drives;
    for (const auto& path : m_favorites)
    {
        if (!isUsablePath(path))
            continue;
        const juce::File folder(path);
        const juce::String drive = drives.getVolume(folder);
        const juce::String volume = drives.getVolumeLabel(folder);
        juce::String label = folder.getFileName() + "-";
        label << (volume.isNotEmpty() ? volume + "(" + drive + ")" : drive);
        m_menu->addMenuItem(label, AbstractMenuItem::ActionOpensLevel,
                            boost::bind(fileMethod, this, _1, folder), nullptr);
    }
}

void VideoComponent::onMenuListRootFiles(AbstractMenuItem&, FileMethod fileMethod)
{
    const Drives drives;
    for (const auto& root : drives.findRoots())
        m_menu->addMenuItem(drives.getDriveName(root), AbstractMenuItem::ActionOpensLevel,
                            boost::bind(fileMethod, this, _1, root), getIcon(root));
    m_menu->addMenuItem(
        juce::translate("UPNP videos..."), AbstractMenuItem::ActionOpensLevel,
        boost::bind(&VideoComponent::onMenuListUPNPFiles, this, _1, std::vector<std::string>()),
        m_itemImage.get());
}

void VideoComponent::onMenuOpenFolder(AbstractMenuItem& item, juce::File folder)
{
    if (!folder.isDirectory())
        return;
    setBrowsingFiles(true);
    const juce::String path = folder.getFullPathName();
    LastFolder(m_settingsFile).listed(item, folder);

    m_menu->addMenuItem(juce::translate("Play All"), AbstractMenuItem::ActionOnly,
                        boost::bind(&VideoComponent::onMenuOpenUnconditionnal, this, _1, path),
                        m_playImage.get());
    m_menu->addMenuItem(juce::translate("Add All"), AbstractMenuItem::ActionOnly,
                        boost::bind(&VideoComponent::onMenuQueue, this, _1, path),
                        m_addAllImage.get());

    FileSorter sorter(m_supportedExtensions);
    // (Not findChildFiles: it overruns the heap on some names from old disks.)
    auto folders = listFolder(folder, juce::File::findDirectories, true);
    sorter.sort(folders);
    for (const auto& child : folders)
        m_menu->addMenuItem(name(child), AbstractMenuItem::ActionOpensLevel,
                            boost::bind(&VideoComponent::onMenuOpenFolder, this, _1, child),
                            m_folderImage.get());

    auto files = listFolder(folder, juce::File::findFiles, true);
    sorter.sort(files);
    for (const auto& child : files)
        m_menu->addMenuItem(name(child), AbstractMenuItem::ActionOnly,
                            boost::bind(&VideoComponent::onMenuOpenFile, this, _1, child),
                            getIcon(child));

    if (m_favorites.contains(path))
        m_menu->addMenuItem(juce::translate("Remove from favorites"),
                            AbstractMenuItem::ActionAndRefresh,
                            boost::bind(&VideoComponent::onMenuRemoveFavorite, this, _1, path),
                            m_likeRemoveImage.get());
    else
        m_menu->addMenuItem(juce::translate("Add to favorites"), AbstractMenuItem::ActionAndRefresh,
                            boost::bind(&VideoComponent::onMenuAddFavorite, this, _1, path),
                            m_likeAddImage.get());
    m_menu->addMenuItem(juce::translate("Set as frontpage"), AbstractMenuItem::ActionAndRefresh,
                        boost::bind(&VideoComponent::onMenuSetFrontPage, this, _1, path),
                        m_frontpageImage.get());
}

// --- actions -------------------------------------------------------------------

void VideoComponent::onMenuOpenFile(AbstractMenuItem& item, juce::File file)
{
    if (file.isDirectory())
        return;
    if (extensionMatch(m_subtitlesExtensions, file))
    {
        hideMenuLater();
        m_vlc->loadSubtitle(file.getFullPathName().toRawUTF8());
        return;
    }
    onMenuOpenUnconditionnal(item, file.getFullPathName());
}

void VideoComponent::onMenuOpenUnconditionnal(AbstractMenuItem&, juce::String path)
{
    hideMenuLater();
    appendAndPlay(path.toStdString());
}

void VideoComponent::onMenuQueue(AbstractMenuItem&, juce::String path)
{
    hideMenuLater();
    addToPlayList(path.toStdString());
}

void VideoComponent::onMenuSetFrontPage(AbstractMenuItem&, juce::String path)
{
    settings::set(m_settingsFile, settings::frontPageRoot, path);
    m_iconMenu->setMediaRootPath(path.toStdString());
    hideMenuLater();
}

// --- favourites ------------------------------------------------------------------

void VideoComponent::onMenuAddFavorite(AbstractMenuItem&, juce::String path)
{
    // A path with a line break would become two lines of the file, neither of
    // them the folder: it is refused rather than written.
    if (!FavoritesFile::canHold(path))
    {
        std::cerr << "Moravio: a favourite cannot hold a line break; not added: " << path << "\n";
        return;
    }
    m_favorites.add(path);
    writeFavorites();
}

void VideoComponent::onMenuRemoveFavorite(AbstractMenuItem&, juce::String path)
{
    m_favorites.removeString(path, false);
    writeFavorites();
}

void VideoComponent::writeFavorites()
{
    m_favorites.removeDuplicates(pathsIgnoreCase);
    m_favorites.removeEmptyStrings(true);
    // What another player added or removed meanwhile is merged in.
    m_favorites = m_favoritesFile.save(m_favorites);
}

void VideoComponent::mayPurgeFavorites()
{
    // Only a favourite known to be gone from a volume that is there is
    // dropped; one that cannot be checked stays.
    const Drives drives;
    juce::StringArray kept;
    for (const auto& path : m_favorites)
    {
        const juce::File folder(path);
        if (!isUsablePath(path) || !drives.isVolumeAvailable(folder) ||
            !m_favoritesFile.isKnownMissing(path))
            kept.add(path);
    }
    if (kept == m_favorites)
        return;
    m_favorites = kept;
    writeFavorites();
}
