/*
 * Shows a folder, or the drives when no folder is set, as pages of tiles with pictures, captions,
 * watch marks and a scroll strip. Listing fills m_items with files and a flag that says whether a
 * preview exists; painting reads that list, while updatePreviews works through it in steps,
 * filling the catalog from local artwork or the thumbnailer. The items lock guards the entries,
 * folder films and drives, the paths lock the folders, start index and poster service; where both
 * are held, the items lock is taken first. Screen indexes count tiles on the page, up tile
 * included, whereas item indexes count into m_items; itemIndexOf converts between them.
 */
#include "IconMenu.h"

#include "assets/EmbeddedAssets.h"
#include "files/Drives.h"
#include "files/FileSorter.h"
#include "files/FolderListing.h"
#include "files/MediaFiles.h"
#include "files/MediaTitle.h"
#include "frontpage/TileCaption.h"

#include <cmath>
#include <iostream>

namespace
{
// A folder is represented by a media file at most this deep below it, so
// that a link that leads back up cannot recurse for ever.
const int maxFolderDepth = 16;

// This goes through juce::translate when painted, so the English text is also the lookup key: a
// changed wording needs the same change in the translations.
const char* const hintText =
    "You may set this frontpage root folder from the right click file browser menu (end of list)";

// JUCE gives null for data it cannot parse, and painting draws the icons without a test, so the
// data has to be an image JUCE can read.
std::unique_ptr<juce::Drawable> icon(const char* data, int size)
{
    return juce::Drawable::createFromImageData(data, (size_t)size);
}

bool isAbsolute(const std::string& path)
{
    return !path.empty() && juce::File::isAbsolutePath(readableName(path));
}

// juce::File expects an absolute path, so callers test isAbsolute first or pass m_currentFolder,
// which is either empty or absolute.
juce::File fileOf(const std::string& path)
{
    return juce::File(readableName(path));
}
} // namespace

IconMenu::IconMenu() : IconMenu(juce::File::getCurrentWorkingDirectory().getChildFile("thumbnails"))
{
}

// The thumbnailer is handed the catalog and a callback into this object, so both have to outlive
// it.
IconMenu::IconMenu(const juce::File& cacheFile)
    : m_extensions(defaultExtensions()), m_catalog(cacheFile),
      m_thumbnailer(std::make_unique<Thumbnailer>(m_catalog, [this](const juce::File& media)
                                                  { return posterFromService(media); })),
      m_defaultPicture(juce::ImageFileFormat::loadFrom(vlc_png, (size_t)vlc_pngSize)),
      m_hardDiskIcon(icon(harddisk_svg, harddisk_svgSize)),
      m_discIcon(icon(disk_svg, disk_svgSize)), m_usbIcon(icon(usb_svg, usb_svgSize)),
      m_upIcon(icon(back_svg, back_svgSize))
{
}

IconMenu::~IconMenu()
{
    // The thumbnailer goes first, while the poster service, the cancel flag and the lock that its
    // callback uses still exist.
    m_thumbnailer.reset();
}

// Extensions are lower case and without the dot. Playlists (m3u, xspf) and archives (rar, zip) are
// in the set too, so such files get tiles and can stand for a folder just as films do.
std::set<juce::String> IconMenu::defaultExtensions()
{
    return {"3g2",  "3gp",  "3gp2", "3gpp", "amv", "asf", "avi",  "bin",   "divx",  "drc",   "dv",
            "f4v",  "flv",  "gxf",  "iso",  "m1v", "m2v", "m2t",  "m2ts",  "m4v",   "mkv",   "mov",
            "mp2",  "mp2v", "mp4",  "mp4v", "mpa", "mpe", "mpeg", "mpeg1", "mpeg2", "mpeg4", "mpg",
            "mpv2", "mts",  "mtv",  "mxf",  "mxg", "nsv", "nuv",  "ogg",   "ogm",   "ogv",   "ogx",
            "ps",   "rec",  "rm",   "rmvb", "tod", "ts",  "tts",  "vob",   "vro",   "webm",  "wm",
            "wmv",  "asx",  "b4s",  "cue",  "ifo", "m3u", "m3u8", "pls",   "ram",   "rar",   "sdp",
            "vlc",  "xspf", "wvx",  "zip",  "conf"};
}

void IconMenu::setPosterService(const PosterFinder::Service& service)
{
    // posterFromService copies the service under this same lock, so a change here does not disturb
    // a request already under way with the old one.
    const juce::ScopedLock lock(m_pathsLock);
    m_service = service;
}

void IconMenu::cancelNetwork()
{
    // The flag stops new requests in posterFromService and is also handed to the running one, so
    // that it can end early.
    m_posterCancel.cancel();
}

juce::Colour IconMenu::paletteColour(int itemIndex)
{
    static const juce::uint8 rgb[10][3] = {
        {162, 0, 255},   {0, 171, 169}, {140, 191, 38}, {255, 0, 151}, {160, 80, 0},
        {230, 113, 184}, {240, 150, 9}, {27, 161, 226}, {229, 20, 0},  {51, 153, 51}};
    // The second step brings negative indexes into 0..9, since % keeps the sign in C++: -1 gives
    // -1, then 9. Without it a negative index, such as the up tile's, would read before the table.
    const int i = ((itemIndex % 10) + 10) % 10;
    return juce::Colour(rgb[i][0], rgb[i][1], rgb[i][2]);
}

// --- geometry ----------------------------------------------------------------

juce::Rectangle<float> IconMenu::getButtonAt(int screenIndex, float W, float H) const
{
    // The tiles share the upper 97% of the height; the strip has the rest. Margins and gaps are
    // taken off first and the remainder is divided evenly, which needs at least two columns and
    // two rows, as the gaps divide by one less.
    const float Hg = 0.97f * H;
    const float m = 0.025f * juce::jmin(W, Hg);
    const float hg = 0.01f * W / (float)(columns - 1);
    const float vg = 0.01f * Hg / (float)(rows - 1);
    const float tw = (W - 2 * m - (float)(columns - 1) * hg) / (float)columns;
    const float th = (Hg - 2 * m - (float)(rows - 1) * vg) / (float)rows;
    // Tiles run down a column before the next one starts: were there 3 rows, screen index 7 would
    // be column 2, row 1.
    const int column = screenIndex / rows;
    const int row = screenIndex % rows;
    return {(hg + tw) * (float)column + m, (vg + th) * (float)row + m, tw, th};
}

int IconMenu::getButtonIndexAt(float x, float y, float W, float H) const
{
    // A point in a margin or a gap belongs to no tile. A hit tells only that a tile's place is
    // there: on a short page it may hold no entry.
    for (int s = 0; s < pageSize; ++s)
        if (getButtonAt(s, W, H).contains(x, y))
            return s;
    return InvalidIndex;
}

IconMenu::Strip IconMenu::stripOf(float W, float H)
{
    // The strip is the lowest 3% of the window, with a square button at either end. At 1000 by
    // 1000 it starts at y = 970, the buttons are 30 wide and the track runs from x = 30 to 970.
    const float e = 0.97f * H;
    const float d = H - e;
    return {{0, e, d, d}, {W - d, e, d, d}, {d, e, W - 2 * d, d}};
}

// --- items ---------------------------------------------------------------------

bool IconMenu::hasUpTile() const
{
    const juce::ScopedLock lock(m_pathsLock);
    // The two paths are compared as text, so the up tile goes away only when the current folder is
    // spelled exactly like the root.
    return m_currentFolder != m_rootFolder;
}

int IconMenu::getTotal() const
{
    // hasUpTile takes the paths lock while the items lock is held here. That sets the order for
    // the whole class: calling getTotal under the paths lock could deadlock with another thread.
    const juce::ScopedLock lock(m_itemsLock);
    return m_items.size() + (hasUpTile() ? 1 : 0);
}

int IconMenu::itemIndexOf(int screenIndex) const
{
    const bool up = hasUpTile();
    if (up && screenIndex == 0)
        return UpFolderIndex;
    // The up tile takes screen 0 and pushes the entries on by one: with start 24, screen 1 is item
    // 24 with an up tile and item 25 without. The result is not checked against the number of
    // entries; callers do that.
    const int index = screenIndex + getMediaStartIndex() - (up ? 1 : 0);
    return index < 0 ? InvalidIndex : index;
}

juce::File IconMenu::getMediaFileAtIndexInfolder(int itemIndex) const
{
    if (itemIndex == UpFolderIndex)
    {
        const std::string current = getCurrentFolder();
        if (!isAbsolute(current))
            return {};
        bool driveTop = false;
        {
            const juce::ScopedLock lock(m_pathsLock);
            driveTop = m_driveTops.count(current) > 0;
        }
        const juce::File folder = fileOf(current);
        // At the top of a drive there is no parent to go to, so the folder itself is returned.
        // openEntry takes the current folder as the request to list the drives.
        return driveTop || folder.getParentDirectory() == folder ? folder
                                                                 : folder.getParentDirectory();
    }
    const juce::ScopedLock lock(m_itemsLock);
    if (itemIndex < 0 || itemIndex >= m_items.size())
        return {};
    return m_items.getReference(itemIndex).first;
}

std::string IconMenu::getMediaAtScreenIndex(int screenIndex) const
{
    if (screenIndex < 0 || screenIndex >= pageSize)
        return {};
    // The disk is asked again here, so an entry deleted since the listing gives an empty string
    // rather than a dead path.
    const juce::File file = getMediaFileAtIndexInfolder(itemIndexOf(screenIndex));
    return file.exists() ? file.getFullPathName().toStdString() : std::string();
}

std::string IconMenu::getMediaAtIndexOnScreen(float x, float y, float W, float H) const
{
    return getMediaAtScreenIndex(getButtonIndexAt(x, y, W, H));
}

bool IconMenu::isDrive(const juce::File& file) const
{
    const juce::ScopedLock lock(m_itemsLock);
    // While the drives are listed, each entry counts as a drive, mount points such as /media/x
    // included. In a folder listing only a file system root does, being its own parent.
    return m_drives != nullptr || file.getParentDirectory() == file;
}

// --- navigation ------------------------------------------------------------------

std::string IconMenu::getCurrentFolder() const
{
    const juce::ScopedLock lock(m_pathsLock);
    return m_currentFolder;
}

void IconMenu::setMediaRootPath(const std::string& path)
{
    {
        // The root is set before the listing, so that the up tile is already gone when the entries
        // are counted. The lock ends first because the listing takes the items lock.
        const juce::ScopedLock lock(m_pathsLock);
        m_rootFolder = path;
    }
    setCurrentMediaRootPath(path);
}

void IconMenu::setCurrentMediaRootPath(const std::string& requested)
{
    std::string path = requested;
    // A relative path or one that no longer exists turns into the empty path, which lists the
    // drives. This keeps m_currentFolder either empty or absolute.
    if (!isAbsolute(path) || !fileOf(path).exists())
        path.clear();
    std::vector<FolderEntry> children;
    std::unique_ptr<Drives> drives;
    if (path.empty())
    {
        // The drive layer: JUCE knows only "/" here.
        drives = std::make_unique<Drives>();
        for (const auto& root : drives->findRoots())
            if (root.isDirectory())
                children.push_back({root, true, true});
    }
    else
    {
        // Each entry's kind as the folder read gives it, and the order on
        // that: the file system is asked once per entry.
        children = readFolder(fileOf(path), true);
        std::vector<FolderEntry> media;
        // Unreachable entries are dropped here, and files without a known extension too. The
        // moved-from children are not read again, as the sorted list replaces them below.
        for (auto& child : children)
            if (child.reachable && (child.isFolder || extensionMatch(m_extensions, child.file)))
                media.push_back(std::move(child));
        FileSorter({m_extensions}).sort(media);
        children.swap(media);
    }
    {
        const juce::ScopedLock lock(m_pathsLock);
        m_currentFolder = path;
        m_listedModified = path.empty() ? juce::Time() : fileOf(path).getLastModificationTime();
        if (drives != nullptr)
        {
            // The set is replaced only when drives are listed and is kept while folders are
            // browsed, so that the up tile can later recognise the top of a mounted drive, whose
            // parent is an ordinary folder.
            m_driveTops.clear();
            for (const auto& child : children)
                m_driveTops.insert(child.file.getFullPathName().toStdString());
        }
    }
    {
        const juce::ScopedLock lock(m_itemsLock);
        // Film lists and counts belong to the old listing. Dropping them makes the background pass
        // read the visible folders again.
        m_items.clearQuick();
        m_folderFilms.clear();
        m_newFilmCounts.clear();
        for (const auto& child : children)
            m_items.add({child.file, false});
        m_drives = std::move(drives);
        // Only the first page is read now, so that a large folder shows at
        // once; the background pass reads the rest from the cache.
        juce::Array<std::pair<juce::File, bool>> firstPage;
        for (int i = 0; i < juce::jmin(pageSize, m_items.size()); ++i)
            firstPage.add(m_items.getReference(i));
        m_catalog.preload(firstPage, preloadBudgetMs);
        // preload works on a copy, so its flags are carried back by position. The items lock has
        // been held since the copy was made, hence the positions still match.
        for (int i = 0; i < firstPage.size(); ++i)
            m_items.getReference(i).second = firstPage.getReference(i).second;
    }
    // Done after the new entries are in, since the clamping uses their number.
    setMediaStartIndex(0);
}

bool IconMenu::relistIfChanged()
{
    const std::string current = getCurrentFolder();
    // The list of drives has no modification time to compare, so it is not refreshed here.
    if (current.empty())
        return false;
    {
        const juce::ScopedLock lock(m_pathsLock);
        if (fileOf(current).getLastModificationTime() == m_listedModified)
            return false;
    }
    // Listing goes back to the first page, so the position is kept aside and put back, clamped to
    // the new number of entries.
    const int start = getMediaStartIndex();
    const int highlighted = m_highlighted;
    // A folder that is gone by now makes this list the drives instead.
    setCurrentMediaRootPath(current);
    setMediaStartIndex(start);
    if (highlighted != InvalidIndex)
        setHighlightedTile(juce::jmin(highlighted, getTotal() - 1));
    return true;
}

juce::File IconMenu::findFirstMovie(const juce::File& folder) const
{
    juce::File current = folder;
    for (int depth = 0; depth < maxFolderDepth; ++depth)
    {
        // Each round reads one folder in the page's sort order. A media file at this level wins
        // over any subfolder, even one sorted before it; otherwise the search goes down into the
        // first reachable subfolder and leaves the others aside.
        auto children = readFolder(current, true);
        FileSorter({m_extensions}).sort(children);
        juce::File firstFolder;
        for (const auto& child : children)
        {
            if (!child.reachable)
                continue;
            if (!child.isFolder && extensionMatch(m_extensions, child.file))
                return child.file;
            if (child.isFolder && firstFolder == juce::File())
                firstFolder = child.file;
        }
        if (firstFolder == juce::File())
            return {};
        current = firstFolder;
    }
    return {};
}

juce::Array<juce::File> IconMenu::filmsOf(const juce::File& folder) const
{
    juce::Array<juce::File> films;
    juce::Array<juce::File> folders{folder};
    // Two rounds: the folder's own files, then those of its direct subfolders. Deeper films are
    // not counted, and the list ends at maxFolderFilms, which bounds the disk reads for a large
    // tree.
    for (int depth = 0; depth < 2 && !folders.isEmpty(); ++depth)
    {
        juce::Array<juce::File> below;
        for (const auto& current : folders)
            for (const auto& child : readFolder(current, true))
            {
                if (!child.reachable)
                    continue;
                if (child.isFolder)
                    below.add(child.file);
                else if (extensionMatch(m_extensions, child.file))
                    films.add(child.file);
                if (films.size() >= maxFolderFilms)
                    return films;
            }
        folders = below;
    }
    return films;
}

juce::Array<juce::File> IconMenu::highlightedFilms() const
{
    const juce::File file = getMediaFileAtIndexInfolder(itemIndexOf(m_highlighted));
    // InvalidIndex needs its own test: being negative, it could still become a valid item index
    // once itemIndexOf has added the start of a later page.
    if (m_highlighted == InvalidIndex || itemIndexOf(m_highlighted) < 0 || !file.exists() ||
        isDrive(file))
        return {};
    if (!file.isDirectory())
        return {file};
    {
        // The background pass may already have listed this folder; its list saves a disk read on
        // the caller's thread. Otherwise the folder is read now.
        const juce::ScopedLock lock(m_itemsLock);
        const auto listed = m_folderFilms.find(file.getFullPathName());
        if (listed != m_folderFilms.end())
            return listed->second;
    }
    return filmsOf(file);
}

void IconMenu::setProgress(Progress progress)
{
    m_progress = std::move(progress);
    // Counts made with the former callback would otherwise stay on the folder tiles.
    marksChanged();
}

void IconMenu::marksChanged()
{
    const juce::ScopedLock lock(m_itemsLock);
    // Only the counts go, the film lists stay: the next painting asks m_progress again without
    // reading the disk.
    m_newFilmCounts.clear();
}

// --- scrolling -------------------------------------------------------------------

int IconMenu::clamped(int start, int total) const
{
    // Without this the upper limit below would be negative. Were pageSize 12, a total of 31 (30
    // entries and the up tile) would give a start of at most 19, where the last tile, screen 11,
    // shows item 19 + 11 - 1 = 29, the last one.
    if (total <= pageSize)
        return 0;
    return juce::jlimit(0, total - pageSize, start);
}

int IconMenu::getMediaStartIndex() const
{
    const juce::ScopedLock lock(m_pathsLock);
    return m_startIndex;
}

void IconMenu::setMediaStartIndex(int index)
{
    const int total = getTotal(); // items lock first, never under the paths lock
    const juce::ScopedLock lock(m_pathsLock);
    m_startIndex = clamped(index, total);
}

// Up means a higher start index, so this moves towards the end of the list and scrollDown towards
// its beginning.
void IconMenu::scrollUp()
{
    const int total = getTotal();
    const juce::ScopedLock lock(m_pathsLock);
    m_startIndex = clamped(m_startIndex + pageSize, total);
}

void IconMenu::scrollDown()
{
    const int total = getTotal();
    const juce::ScopedLock lock(m_pathsLock);
    m_startIndex = clamped(m_startIndex - pageSize, total);
}

bool IconMenu::clickOrDrag(float x, float y, float W, float H)
{
    const Strip strip = stripOf(W, H);
    const float d = strip.left.getHeight();
    const float e = strip.left.getY();
    if (!(y >= e && y < e + d))
        return false;
    // Counted before the paths lock is taken below, as getTotal needs the items lock first.
    const int total = getTotal();
    if (x >= d && x < W - d)
    {
        // The page is centred on the pointer and then moved back to a whole column. Were pageSize
        // 12 and rows 3, a press halfway along the track with 100 entries would give 50 - 6 = 44,
        // then 42. The width divided by is positive, because x lies between the two buttons.
        int p = (int)((float)total * (x - d) / (W - 2 * d)) - pageSize / 2;
        p = p - (p % rows);
        const juce::ScopedLock lock(m_pathsLock);
        // Near the left end p is negative and becomes 0. At the right end the last full page wins,
        // even if it does not start on a whole column.
        m_startIndex = (total <= pageSize || p < 0) ? 0 : juce::jmin(p, total - pageSize);
        return true;
    }
    const juce::ScopedLock lock(m_pathsLock);
    if (x >= 0 && x < d)
    {
        m_startIndex = clamped(m_startIndex - pageSize, total);
        return true;
    }
    if (x >= W - d && x < W)
    {
        m_startIndex = clamped(m_startIndex + pageSize, total);
        return true;
    }
    return false;
}

bool IconMenu::highlight(float x, float y, float W, float H)
{
    const Strip strip = stripOf(W, H);
    const int tile = getButtonIndexAt(x, y, W, H);
    const bool left = strip.left.contains(x, y);
    const bool right = strip.right.contains(x, y);
    const bool track = strip.track.contains(x, y);
    // Moves within the same tile or strip part report no change, which spares a repaint for each
    // pointer event.
    const bool changed =
        tile != m_highlighted || left != m_overLeft || right != m_overRight || track != m_overTrack;
    m_highlighted = tile;
    m_overLeft = left;
    m_overRight = right;
    m_overTrack = track;
    return changed;
}

void IconMenu::setHighlightedTile(int screenIndex)
{
    // InvalidIndex is the lower limit, so it passes through and means no highlight. The upper
    // limit is the page, not the number of entries.
    m_highlighted = juce::jlimit(InvalidIndex, pageSize - 1, screenIndex);
}

void IconMenu::highlightFile(const juce::File& file)
{
    int index = InvalidIndex;
    {
        const juce::ScopedLock lock(m_itemsLock);
        for (int i = 0; i < m_items.size() && index < 0; ++i)
            if (m_items.getReference(i).first == file)
                index = i;
    }
    if (index < 0)
        return;
    // Item `index` shows at screen index + up - start; the up tile holds
    // screen 0 of every page.
    const int up = hasUpTile() ? 1 : 0;
    const int shown = index + up - getMediaStartIndex();
    // The page moves only when the file is not on it already. Were pageSize 12 with an up tile, a
    // page would hold 11 entries: item 25 starts the page at 22 and shows at screen 25 + 1 - 22 =
    // 4.
    if (shown < up || shown >= pageSize)
        setMediaStartIndex(index - index % (pageSize - up)); // kept within the entries
    // The start is read again because clamping may have lowered it near the end of the list, which
    // moves the file to a later tile.
    setHighlightedTile(index + up - getMediaStartIndex());
}

// --- painting --------------------------------------------------------------------

void IconMenu::paintMenu(juce::Graphics& g, float W, float H)
{
    // Pictures are decoded at the size a file tile shows them.
    const auto tile = getButtonAt(0, W, H);
    // The caption takes the lowest fifth of a tile, hence 0.8 of the height. Rounding up keeps the
    // decoded size from falling short of the painted one.
    m_catalog.setDecodeBounds((int)std::ceil(tile.getWidth()),
                              (int)std::ceil(0.8f * tile.getHeight()));
    // Held for the whole painting, so that a new listing cannot change the entries or free
    // m_drives halfway. The methods called below lock again, which JUCE's re-entrant lock allows.
    const juce::ScopedLock lock(m_itemsLock);
    const int total = getTotal();
    for (int s = 0; s < juce::jmin(pageSize, total); ++s)
        paintItem(g, s, W, H);
    const float f = 0.97f * H;
    const float b = H - f;
    if (total > pageSize)
    {
        g.setColour(juce::Colours::darkgrey);
        g.fillRect(0.f, f, W, b);
        const int start = getMediaStartIndex();
        // The thumb covers the shown share of the list: with 48 entries, start 12 and 12 to a page
        // it would begin a quarter along the track and be a quarter wide.
        const int first = start + pageSize > total ? total - pageSize : start;
        const int last = juce::jmin(start + pageSize, total);
        g.setColour(juce::Colours::grey);
        g.fillRect(b + (float)first / (float)total * (W - 2 * b), f,
                   (float)(last - first) / (float)total * (W - 2 * b), b);
        const float m = 0.25f * b;
        const juce::PathStrokeType stroke(0.1f * b, juce::PathStrokeType::mitered,
                                          juce::PathStrokeType::butt);
        g.setColour(juce::Colours::black);
        for (const float side : {1.f, -1.f})
        {
            juce::Path chevron;
            chevron.startNewSubPath(side, -1.f);
            chevron.lineTo(0.f, 0.f);
            chevron.lineTo(side, 1.f);
            // Side 1 opens to the right and makes the left button's arrow, side -1 mirrors it for
            // the right one.
            const float x = side > 0 ? m : W - m;
            g.strokePath(chevron, stroke,
                         juce::AffineTransform::scale(m).translated(x, f + 0.5f * b));
        }
    }
    if (getCurrentFolder().empty())
    {
        g.setColour(juce::Colours::white);
        const float text = juce::jmax(b, m_textHeight);
        g.setFont(juce::Font(text, juce::Font::plain));
        g.drawFittedText(juce::translate(hintText), (int)b, (int)(f - 2 * text), (int)(W - 2 * b),
                         (int)(2 * text), juce::Justification::centred, 2, 0.7f);
    }
}

juce::String IconMenu::captionOf(const juce::File& file, bool folder, bool drive) const
{
    if (!drive)
        return MediaTitle::fromPath(file.getFullPathName(),
                                    folder ? MediaTitle::Kind::folder : MediaTitle::Kind::file)
            .caption();
    // The root of a file system has no file name, so its full path is shown.
    juce::String caption = file.getFileName();
    if (caption.isEmpty())
        caption = file.getFullPathName();
    // m_drives is replaced by a new listing and has to be read under the lock. In a folder listing
    // it is null, and a temporary Drives looks up the label.
    const juce::ScopedLock lock(m_itemsLock);
    const juce::String label =
        m_drives != nullptr ? m_drives->getVolumeLabel(file) : Drives().getVolumeLabel(file);
    if (label.isNotEmpty())
        caption << " (" << label << ")";
    return caption;
}

void IconMenu::paintItem(juce::Graphics& g, int screenIndex, float W, float H)
{
    const juce::ScopedLock lock(m_itemsLock);
    const int itemIndex = itemIndexOf(screenIndex);
    const juce::File file = getMediaFileAtIndexInfolder(itemIndex);
    // An entry deleted since the listing leaves its place blank until the folder is listed again.
    if (!file.exists())
        return;
    const auto R = getButtonAt(screenIndex, W, H);
    const float K = 0.2f * R.getHeight();
    const juce::Rectangle<float> L(R.getX(), R.getBottom() - K, R.getWidth(), K);
    juce::Rectangle<float> P(R.getX(), R.getY(), R.getWidth(), R.getHeight() - K);
    // The colour follows the item and not the place on the page, so an entry keeps it while the
    // page scrolls.
    const juce::Colour c = paletteColour(itemIndex);

    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.setOpacity(1.f);
    // The highlight shows only in this gradient, whose outer colour is brighter on the highlighted
    // tile.
    const juce::ColourGradient gradient(c, R.getX(), L.getY(),
                                        c.brighter(screenIndex == m_highlighted ? 1.5f : 0.5f),
                                        R.getX() + 1.5f * R.getWidth(), L.getY() + 1.5f * K, true);
    g.setGradientFill(gradient);

    if (itemIndex == UpFolderIndex)
    {
        m_upIcon->drawWithin(g, R, juce::RectanglePlacement::centred, 1.f);
        return;
    }
    const bool folder = file.isDirectory();
    if (folder)
    {
        // Four thin stripes above the body make a folder look like a stack. With K = 40, E is 5:
        // stripes 2.5 high start at 0, 3.75, 7.5 and 11.25, and the body at 15. The picture is
        // then inset by E, below the stripes.
        const float E = 0.125f * K;
        for (int i = 0; i < 4; ++i)
            g.fillRect(R.getX(), R.getY() + (float)i * 0.75f * E, R.getWidth(), 0.5f * E);
        g.fillRect(R.getX(), R.getY() + 3 * E, R.getWidth(), R.getHeight() - 3 * E);
        P = {P.getX() + E, P.getY() + 4 * E, P.getWidth() - 2 * E, P.getHeight() - 5 * E};
    }
    const bool drive = isDrive(file);
    if (drive)
    {
        const float side = juce::jmin(R.getWidth(), R.getHeight());
        const Drives local;
        const Drives& drives = m_drives != nullptr ? *m_drives : local;
        // The disc test comes first, so a disc drive that also counts as removable gets the disc
        // icon.
        juce::Drawable* driveIcon = drives.isOnCDRomDrive(file)       ? m_discIcon.get()
                                    : drives.isOnRemovableDrive(file) ? m_usbIcon.get()
                                                                      : m_hardDiskIcon.get();
        driveIcon->drawWithin(g, {R.getX(), R.getY(), side, side},
                              juce::RectanglePlacement(juce::RectanglePlacement::xMid |
                                                       juce::RectanglePlacement::yTop |
                                                       juce::RectanglePlacement::stretchToFit),
                              1.f);
    }
    else
    {
        juce::Image picture = m_catalog.get(file);
        // Only files fall back to the default picture; a folder without one keeps its plain body.
        if (!folder && !picture.isValid())
            picture = m_defaultPicture;
        // A lighter ground marks the tile whose preview is being made. The gradient is put back
        // for what follows.
        if (m_thumbnailer->busyOn(file))
        {
            g.setColour(c.brighter(0.4f));
            g.fillRect(P);
            g.setGradientFill(gradient);
        }
        if (picture.isValid() && P.getWidth() > 0 && P.getHeight() > 0)
        {
            const float iw = (float)picture.getWidth();
            const float ih = (float)picture.getHeight();
            float scale, x, y;
            // The picture is fitted whole. In an area of 200 by 100, a 100 by 100 picture keeps
            // scale 1 and is centred with 50 on either side; a 400 by 100 one is halved and rests
            // on the foot of the area, next to the caption.
            if (ih / iw > P.getHeight() / P.getWidth())
            {
                scale = P.getHeight() / ih;
                x = P.getX() + (P.getWidth() - iw * scale) / 2;
                y = P.getY();
            }
            else
            {
                scale = P.getWidth() / iw;
                x = P.getX();
                y = P.getY() + P.getHeight() - ih * scale;
            }
            g.drawImageTransformed(picture, juce::AffineTransform::scale(scale).translated(x, y));
        }
    }
    // Painted after the picture so that the marks lie on top of it.
    if (!drive)
        paintMarks(g, file, folder, P, R.getWidth());
    // A folder's body already covers the caption band.
    if (!folder)
    {
        g.setGradientFill(gradient);
        g.fillRect(L);
    }
    g.setColour(juce::Colours::black);
    // Never smaller than the menu rows' text, in as many lines as fit.
    const float text = juce::jmax(K / 3, m_textHeight);
    // With K = 45 and a menu text of 20, the text is 20 high and two lines fit; with a menu text
    // of 12 it is 15 high and there are three.
    TileCaption::draw(g, captionOf(file, folder, drive), L.reduced(0.05f * K, 0), text,
                      juce::jlimit(1, 3, (int)(K / text)));
}

void IconMenu::paintMarks(juce::Graphics& g, const juce::File& file, bool folder,
                          juce::Rectangle<float> picture, float tileWidth)
{
    if (!m_progress)
        return;
    const float badge = 0.2f * tileWidth;
    const juce::Rectangle<float> corner(picture.getRight() - 1.1f * badge,
                                        picture.getY() + 0.1f * badge, badge, badge);
    if (folder)
    {
        // The count of new films, once the background pass has listed them;
        // counted again only when the marks change.
        int fresh = 0;
        {
            const juce::ScopedLock lock(m_itemsLock);
            const juce::String key = file.getFullPathName();
            const auto listed = m_folderFilms.find(key);
            // Not listed yet differs from listed and empty: nothing is drawn rather than a wrong
            // count. listVisibleFolderFilms reports a change when it finds films, which brings the
            // repaint.
            if (listed == m_folderFilms.end())
                return;
            const auto counted = m_newFilmCounts.find(key);
            if (counted != m_newFilmCounts.end())
                fresh = counted->second;
            else
            {
                // A negative progress means never started. The callback runs under the items lock
                // here, so it must not wait for a thread that needs that lock.
                for (const auto& film : listed->second)
                    fresh += m_progress(film) < 0 ? 1 : 0;
                m_newFilmCounts[key] = fresh;
            }
        }
        if (fresh == 0)
            return;
        g.setColour(juce::Colour(230, 40, 40));
        g.fillEllipse(corner);
        g.setColour(juce::Colours::white);
        g.setFont(juce::Font(0.6f * badge, juce::Font::bold));
        g.drawFittedText(juce::String(fresh), corner.toNearestInt(), juce::Justification::centred,
                         1, 0.5f);
        return;
    }
    const int progress = m_progress(file);
    if (progress >= watchedProgress)
    {
        // Watched: a white tick on a green disc in the picture's corner.
        g.setColour(juce::Colour(30, 170, 60));
        g.fillEllipse(corner);
        juce::Path tick;
        tick.startNewSubPath(0.25f, 0.52f);
        tick.lineTo(0.43f, 0.70f);
        tick.lineTo(0.76f, 0.32f);
        g.setColour(juce::Colours::white);
        g.strokePath(tick, juce::PathStrokeType(0.1f),
                     juce::AffineTransform::scale(badge).translated(corner.getX(), corner.getY()));
    }
    else if (progress >= 0)
    {
        // Started: a thin bar along the picture's foot, white as far as it
        // was watched.
        const float thickness = juce::jmax(3.f, 0.03f * picture.getHeight());
        const juce::Rectangle<float> track(picture.getX(), picture.getBottom() - thickness,
                                           picture.getWidth(), thickness);
        g.setColour(juce::Colours::black);
        g.fillRect(track);
        g.setColour(juce::Colours::white);
        // A progress below 10 is drawn as 10, so that a film just started still shows some white.
        g.fillRect(track.withWidth(track.getWidth() * (float)juce::jmax(progress, 10) /
                                   (float)watchedProgress));
    }
}

// --- background pass ----------------------------------------------------------------

bool IconMenu::updateFilePreview(std::pair<juce::File, bool>& entry)
{
    // Drives are painted with icons and need no preview. The result tells whether something
    // changed or was started; the flag in the entry tells whether its picture exists.
    if (entry.second || isDrive(entry.first))
        return false;
    // A tile that could not get a picture this run (null in memory under its
    // own key, folders included) asks neither the file system, the poster
    // service nor the engine again.
    if (m_catalog.isKnownWithoutPicture(entry.first))
        return false;
    // Known without decoding it: only the pages near the one shown are
    // decoded.
    if (m_catalog.hasPicture(entry.first))
    {
        entry.second = true;
        return false;
    }
    // A folder borrows the picture of the first film found in it, but the picture is stored under
    // the folder's own key.
    const juce::File media = entry.first.isDirectory() ? findFirstMovie(entry.first) : entry.first;
    if (!media.exists())
    {
        // The null image is the record that isKnownWithoutPicture finds next time, so an empty
        // folder is not searched again on each pass.
        m_catalog.storeImageInCache(entry.first, juce::Image());
        return false;
    }
    // Pictures beside the entry first; a cover attached to the file, the
    // poster service and frames of the film come from the thumbnailer.
    juce::Image poster = PosterFinder::localArtwork(entry.first);
    if (!poster.isValid() && media != entry.first)
        poster = PosterFinder::localArtwork(media);
    if (poster.isValid())
    {
        m_catalog.storeImageInCacheAndSetChanged(entry.first, poster);
        entry.second = true;
        return true;
    }
    // The entry's flag stays false here. A later pass sets it through hasPicture, once the catalog
    // has the picture.
    return m_thumbnailer->startGeneration(entry.first, media);
}

juce::Image IconMenu::posterFromService(const juce::File& media)
{
    if (m_posterServiceDown || m_posterCancel.cancelled())
        return {};
    PosterFinder::Service service;
    {
        // Only the copy is made under the lock; the request itself may take long and would hold up
        // painting and scrolling.
        const juce::ScopedLock lock(m_pathsLock);
        service = m_service;
    }
    FetchFailure failure = FetchFailure::none;
    // The artwork beside the media was looked for before the thumbnailer
    // started on it (updateFilePreview).
    juce::Image poster = PosterFinder::servicePoster(media, service, &m_posterCancel, &failure);
    // Only a service that cannot be reached is given up. Other failures concern this one film, and
    // the next film asks again.
    if (failure == FetchFailure::noConnection || failure == FetchFailure::timedOut)
    {
        std::cerr << "Moravio: the poster service does not answer; previews go on without it\n";
        m_posterServiceDown = true;
    }
    return poster;
}

void IconMenu::writeBack(int itemIndex, const std::pair<juce::File, bool>& entry)
{
    const juce::ScopedLock lock(m_itemsLock);
    // The index was taken before the lock was released, so the file is compared too: a listing in
    // between may have put another entry there.
    if (itemIndex < m_items.size() && m_items.getReference(itemIndex).first == entry.first)
    {
        m_items.getReference(itemIndex).second = entry.second;
        return;
    }
    // The folder was listed again meanwhile: the entry may have moved or gone.
    for (auto& item : m_items)
        if (item.first == entry.first)
            item.second = entry.second;
}

bool IconMenu::tryItems(const juce::Array<int>& itemIndexes)
{
    for (const int index : itemIndexes)
    {
        std::pair<juce::File, bool> entry;
        {
            const juce::ScopedLock lock(m_itemsLock);
            if (index < 0 || index >= m_items.size())
                continue;
            // A copy, since the reference would not survive a new listing once the lock is
            // released. writeBack brings the flag home.
            entry = m_items.getReference(index);
        }
        if (entry.second)
            continue;
        // The network and the engine are asked without the lock, so that
        // painting never waits for them.
        const bool changed = updateFilePreview(entry);
        writeBack(index, entry);
        // Stopping at the first change lets the caller run the thumbnailer and check the time
        // before the next item.
        if (changed)
            return true;
    }
    return false;
}

bool IconMenu::listVisibleFolderFilms()
{
    juce::Array<juce::File> pending;
    {
        const juce::ScopedLock lock(m_itemsLock);
        const int total = getTotal();
        for (int s = 0; s < juce::jmin(pageSize, total); ++s)
        {
            const int index = itemIndexOf(s);
            if (index < 0 || index >= m_items.size())
                continue;
            const juce::File& item = m_items.getReference(index).first;
            // Files and drives get an empty list as well, so each visible entry is looked at once
            // per listing and not on every step.
            if (m_folderFilms.count(item.getFullPathName()) == 0)
                pending.add(item);
        }
    }
    bool found = false;
    for (const auto& item : pending)
    {
        // Listed without the lock: painting never waits for the disk.
        const juce::Array<juce::File> films =
            item.isDirectory() && !isDrive(item) ? filmsOf(item) : juce::Array<juce::File>();
        // Only folders with films call for a repaint, as an empty list shows no badge.
        found = found || !films.isEmpty();
        const juce::ScopedLock lock(m_itemsLock);
        m_folderFilms[item.getFullPathName()] = films;
    }
    return found;
}

void IconMenu::stopPreviews()
{
    m_thumbnailer->abandon();
}

bool IconMenu::updatePreviews(const Thumbnailer::Wanted& wanted)
{
    // Items follow each other within one step while they are quick, so that
    // the step's pause paces the pass only when the engine is slow.
    const auto stepEnd =
        juce::Time::getMillisecondCounter() + (juce::uint32)Thumbnailer::stepWaitMs;
    // The folder tiles' films first: their counts of new films show at once.
    bool changed = listVisibleFolderFilms();
    for (;;)
    {
        // workStep stands first because || would skip it once changed is true, and the work in
        // hand would not go on.
        changed = m_thumbnailer->workStep(wanted) || changed;
        // True although nothing may have changed yet: the caller takes it as the sign to come back
        // for another step.
        if (m_thumbnailer->isBusy())
            return true;
        // An empty wanted counts as still wanted. At least one workStep has run by now, so even a
        // short step makes progress.
        if ((wanted && !wanted()) || juce::Time::getMillisecondCounter() >= stepEnd)
            return changed;
        // Pictures made wait in memory as made until they are saved: a
        // long pass saves every few pages.
        if (m_catalog.unsavedCount() >= 2 * pageSize)
            m_catalog.maySaveCache();
        // True means a picture was stored or a generation started; the loop then goes round so
        // that workStep can take it up. False means no entry is left to try.
        if (!startNextPreview())
        {
            m_catalog.maySaveCache();
            // Nothing to repaint for it: painting takes the decoded pictures.
            decodeNearPages();
            return changed;
        }
        changed = true;
    }
}

void IconMenu::decodeNearPages()
{
    // The page on screen first, then the next and the previous ones; the
    // catalog keeps what it decodes within its budget.
    const int start = getMediaStartIndex() - (hasUpTile() ? 1 : 0);
    juce::Array<juce::File> near;
    {
        const juce::ScopedLock lock(m_itemsLock);
        for (const int first : {start, start + pageSize, start - pageSize})
            for (int i = juce::jmax(0, first); i < juce::jmin(first + pageSize, m_items.size());
                 ++i)
                if (m_items.getReference(i).second)
                    near.add(m_items.getReference(i).first);
    }
    for (const auto& item : near)
        if (!m_catalog.isDecoded(item))
            m_catalog.get(item);
}

bool IconMenu::startNextPreview()
{
    juce::Array<int> visible, all;
    {
        const juce::ScopedLock lock(m_itemsLock);
        const int total = getTotal();
        for (int s = 0; s < juce::jmin(pageSize, total); ++s)
        {
            const int index = itemIndexOf(s);
            if (index >= 0 && index < m_items.size())
                visible.add(index);
        }
        // The visible entries are in this list again; those that are done or known to have no
        // picture are passed over quickly. The indexes may be out of date by the time they are
        // used, which tryItems checks.
        for (int i = 0; i < m_items.size(); ++i)
            all.add(i);
    }
    // The rest of the folder is tried only when no visible tile has anything left to do, so the
    // page on screen fills first.
    return tryItems(visible) || tryItems(all);
}
