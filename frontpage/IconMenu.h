#pragma once

#include "ImageCatalog.h"
#include "PosterFinder.h"

#include "Thumbnailer.h"
#include <atomic>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

class Drives;

// The front page: the folders and video files of one folder as a grid of
// tiles (6 columns by 2 rows a page), each with a poster or a thumbnail and a
// coloured caption (the cleaned title, files/MediaTitle), with a scroll strip
// along the bottom 3 % of the height. A folder tile opens the folder, a file
// tile plays it, an "up" tile (first tile, while below the chosen root)
// returns to the parent. Not a component: the player window paints it and
// hands it the pointer with its own size (W, H in pixels).
//
// Screen index: a tile position of the page (0 to 11, column by column).
// Item index: a position in the current folder's entries; UpFolderIndex for
// the up tile. Colours follow the item index.
//
// Threads: the message thread paints, handles the pointer and lists folders;
// the background task thread runs updatePreviews(). m_itemsLock guards the
// entries (and the drives listed with them); m_pathsLock guards the two
// folders, the start index and the poster service. Both are re-entrant.
// Lock order: items lock, then paths lock. The background pass holds the
// items lock only to copy an entry and to write its result back, never while
// it waits for the network or the engine. Highlight and hover state belong
// to the message thread.
class IconMenu
{
public:
    static constexpr int InvalidIndex = -1;
    static constexpr int UpFolderIndex = -2;
    static constexpr int columns = 6;
    static constexpr int rows = 2;
    static constexpr int pageSize = columns * rows;
    static constexpr long long preloadBudgetMs = 500;

    // The catalog on "thumbnails" in the working directory, or on cacheFile.
    IconMenu();
    explicit IconMenu(const juce::File& cacheFile);
    // Saves the catalog; the thumbnailer stops its player.
    virtual ~IconMenu();

    // The extensions that count as media on the front page (lower case, no
    // dot).
    static std::set<juce::String> defaultExtensions();
    // Where posters are looked up. Any thread.
    void setPosterService(const PosterFinder::Service& service);
    // Ends a poster request in flight at once, and asks the service no more
    // (the window closes). Any thread.
    void cancelNetwork();

    // Geometry, for a window of W x H.
    juce::Rectangle<float> getButtonAt(int screenIndex, float W, float H) const;
    // The screen index of the tile holding the point, or -1.
    int getButtonIndexAt(float x, float y, float W, float H) const;

    // The item (the parent folder for UpFolderIndex; at the top of a drive
    // listed by the drive list, the current folder itself, which
    // FrontPageController takes as the way back to the drive list), or
    // juce::File() when there is none.
    juce::File getMediaFileAtIndexInfolder(int itemIndex) const;
    // The full path (UTF-8) of the existing file or folder of the tile under
    // the point, or "".
    std::string getMediaAtIndexOnScreen(float x, float y, float W, float H) const;
    // The same for a tile position.
    std::string getMediaAtScreenIndex(int screenIndex) const;
    // The item index shown at a tile position: UpFolderIndex, an index, or
    // InvalidIndex.
    int itemIndexOf(int screenIndex) const;

    // Navigation. The root is the configured folder; listing the current
    // folder reads it, sorts it (folders first) and preloads the cached
    // pictures of the first page for at most preloadBudgetMs. A path that
    // does not exist lists the drives.
    void setMediaRootPath(const std::string& path);
    void setCurrentMediaRootPath(const std::string& path);
    std::string getCurrentFolder() const;
    // Lists the current folder again when its modification time changed
    // since it was listed (files added or removed), keeping the page and
    // the highlight as far as they still fit; true when it did. One stat of
    // the folder otherwise. Message thread.
    bool relistIfChanged();
    // The media file that stands for a folder: its first media file, else
    // that of its first sub-folder; juce::File() when there is none.
    juce::File findFirstMovie(const juce::File& folder) const;

    // Scrolling (the start index is kept within the entries).
    void setMediaStartIndex(int index);
    int getMediaStartIndex() const;
    void scrollUp();   // the next page
    void scrollDown(); // the previous page
    // A press or drag on the scroll strip; false (nothing changed) anywhere
    // else.
    bool clickOrDrag(float x, float y, float W, float H);
    // Follows the pointer; true when the highlight or a hover state changed.
    bool highlight(float x, float y, float W, float H);
    // The highlighted tile position (InvalidIndex when none), for keys.
    int getHighlightedTile() const { return m_highlighted; }
    void setHighlightedTile(int screenIndex);
    // Highlights the file's tile, turning to its page, when the current
    // folder lists it; nothing otherwise.
    void highlightFile(const juce::File& file);
    // Entries plus the up tile.
    int getTotal() const;

    // How far a file was watched, for its tile's mark: -1 (new: no mark),
    // 0..999 per-mille (a progress bar along the picture's foot) or 1000
    // (watched: a tick). A folder tile shows how many of its films are new.
    // Asked while painting; message thread. Without one no tile has a mark.
    using Progress = std::function<int(const juce::File& file)>;
    void setProgress(Progress progress);
    // The marks changed (playback stopped, an item was marked): the folder
    // tiles count their new films again at the next paint.
    void marksChanged();
    static constexpr int watchedProgress = 1000;
    // What "Mark as watched" and "Mark as new" act on: the highlighted
    // file, or the films of the highlighted folder; none without a
    // highlight. Message thread.
    juce::Array<juce::File> highlightedFilms() const;
    // The films of a folder a folder tile counts: its media files and those
    // of its sub-folders (a series' seasons), two levels deep, at most
    // maxFolderFilms. Any thread.
    juce::Array<juce::File> filmsOf(const juce::File& folder) const;
    static constexpr int maxFolderFilms = 1000;

    // Painting. Message thread.
    void paintMenu(juce::Graphics& g, float W, float H);
    // The smallest letters (pixels tall) of the captions and the hint: the
    // menu rows' text, so that both read from as far (0: no minimum).
    void setTextHeight(float pixels) { m_textHeight = pixels; }
    void paintItem(juce::Graphics& g, int screenIndex, float W, float H);

    // One step of the background work: lists the films of the visible
    // folder tiles (for their count of new films), drives the thumbnailer,
    // and once it is free looks for a preview of the visible tiles, then of
    // every entry, else saves the catalog. True when something changed that
    // should be repainted. Background thread.
    // wanted() is asked while the step waits for the thumbnailer's engine:
    // when it turns false the thumbnailer gives way (see stopPreviews).
    bool updatePreviews(const Thumbnailer::Wanted& wanted = {});
    // Stops the thumbnailer's hidden player at once; the file it was making
    // is tried again later. Background thread.
    void stopPreviews();
    // Looks for a preview of one entry (a copy; its flag is set when the
    // preview is known): the artwork beside it, else the thumbnailer, which
    // takes an attached cover, asks the poster service (posterFromService)
    // or makes frames. True when it stored artwork or started the
    // thumbnailer.
    bool updateFilePreview(std::pair<juce::File, bool>& entry);
    // The thumbnailer's poster source: the poster service, unless it did
    // not answer earlier in the run or the pass is cancelled (background
    // thread; blocks for the requests).
    juce::Image posterFromService(const juce::File& media);

    ImageCatalog& getCatalog() { return m_catalog; }

    static juce::Colour paletteColour(int itemIndex);

private:
    struct Strip
    {
        juce::Rectangle<float> left, right, track;
    };
    static Strip stripOf(float W, float H);
    bool hasUpTile() const;
    int clamped(int start, int total) const;
    bool isDrive(const juce::File& file) const;
    // What the tile's caption says: the title a person would write for a
    // file or folder, a drive's name with its label.
    juce::String captionOf(const juce::File& file, bool folder, bool drive) const;
    // Finds the item again after the unlocked work and stores its flag.
    void writeBack(int itemIndex, const std::pair<juce::File, bool>& entry);
    bool tryItems(const juce::Array<int>& itemIndexes);
    // Looks for a preview of the visible tiles, then of every entry: true
    // when a poster was stored or a thumbnail started.
    bool startNextPreview();
    // Decodes the pictures of the page on screen and of the next and the
    // previous page that are not decoded yet.
    void decodeNearPages();
    // Lists the films of the visible folder tiles not listed yet; true when
    // a folder holds some. Background thread.
    bool listVisibleFolderFilms();
    void paintMarks(juce::Graphics& g, const juce::File& file, bool folder,
                    juce::Rectangle<float> picture, float tileWidth);

    mutable juce::CriticalSection m_itemsLock;
    juce::Array<std::pair<juce::File, bool>> m_items; // m_itemsLock
    std::unique_ptr<Drives> m_drives;                 // m_itemsLock; set when drives are listed
    // The films of the folder tiles listed so far (by full path; a file's
    // entry is empty), for their count of new films. m_itemsLock; cleared
    // when a folder is listed.
    std::map<juce::String, juce::Array<juce::File>> m_folderFilms;
    std::map<juce::String, int> m_newFilmCounts; // m_itemsLock; by folder, as last counted

    mutable juce::CriticalSection m_pathsLock;
    std::string m_currentFolder;       // m_pathsLock; "" = the drives
    std::string m_rootFolder;          // m_pathsLock
    juce::Time m_listedModified;       // m_pathsLock; the current folder's, when listed
    std::set<std::string> m_driveTops; // m_pathsLock; the drives of the last drive list
    int m_startIndex = 0;              // m_pathsLock
    PosterFinder::Service m_service;   // m_pathsLock
    // Cancels the background pass's poster requests (any thread).
    FetchCancel m_posterCancel;
    // Set once the service did not answer (no connection, no whole reply in
    // time): the rest of the run makes previews without asking it.
    std::atomic<bool> m_posterServiceDown{false};

    std::set<juce::String> m_extensions;                               // set at construction
    int m_highlighted = InvalidIndex;                                  // message thread
    Progress m_progress;                                               // message thread
    float m_textHeight = 0.f;                                          // pixels; message thread
    bool m_overLeft = false, m_overRight = false, m_overTrack = false; // message thread

    ImageCatalog m_catalog;
    std::unique_ptr<Thumbnailer> m_thumbnailer;
    juce::Image m_defaultPicture;
    std::unique_ptr<juce::Drawable> m_hardDiskIcon, m_discIcon, m_usbIcon, m_upIcon;
};
