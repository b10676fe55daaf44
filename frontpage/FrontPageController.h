#pragma once

#include <atomic>
#include <functional>
#include <string>

class IconMenu;

// What the pointer, the wheel and the background task do to the front page
// (IconMenu) while it shows: the tile under the pointer is highlighted, a
// press on the strip scrolls it, a folder tile opens the folder, a file tile
// plays the file, the wheel turns the pages, and the background task makes
// the previews. Positions are in the player window, whose size (W, H in
// pixels) the page is laid out in. Every operation that changes what the
// page shows returns true: the window then repaints it.
//
// Ownership: the page is not owned and must outlive this object.
// Threads: backgroundStep on the background task thread, the rest on the
// message thread.
class FrontPageController
{
public:
    // Plays a file (a UTF-8 path) chosen on the page.
    using Play = std::function<void(const std::string& path)>;
    // The wait (ms) between two background steps while previews are being
    // made.
    static constexpr int previewStepMs = 100;

    FrontPageController(IconMenu& page, Play play);

    IconMenu& page() { return m_page; }

    // The pointer moved to (x, y): the tile under it is highlighted.
    bool pointerMoved(float x, float y, float W, float H);
    // A drag on the strip scrolls with it.
    bool dragged(float x, float y, float W, float H);
    // A left press: the strip scrolls, a folder tile opens, a file tile plays.
    bool clicked(float x, float y, float W, float H);
    // A wheel turn (deltaY as the toolkit reports it): upwards the page
    // before, downwards the page after.
    bool wheelMoved(float deltaY, bool reversed);
    // The keys' highlight moves by columns (left, right) or rows (up, down)
    // of tiles. With none highlighted the first tile is. Past the page's
    // left or right edge the page turns (by less than a page at either end)
    // and the highlight goes to wherever the item beside now shows; past its
    // top or bottom it stays.
    void moveHighlight(int columns, int rows);
    // An entry of the page (a UTF-8 path): a folder is listed, a file played;
    // the current folder itself (the up tile at a drive's top) lists the
    // drives. True when a folder was listed. Nothing for "".
    bool openEntry(const std::string& path);

    // One step of the previews while the page is on screen (not while an
    // item's picture or the menu shows): true when a preview changed (the
    // page is to be repainted and the next step follows after
    // previewStepMs); false when there is nothing to do until woken.
    bool backgroundStep(bool pageOnScreen);
    // The same, with the page's state asked again while the step waits for
    // the thumbnailer's engine: the moment it is false (playback started, the
    // menu opened), or a file was chosen on the page, the hidden player stops
    // and the file it was making is tried again later. After a file was
    // chosen, steps return true (look again after previewStepMs) until the
    // page is seen hidden, and the previews resume once it shows again, or
    // after holdWithoutPlaybackMs if it never went.
    bool backgroundStep(const std::function<bool()>& pageOnScreen);
    // How long (ms) a file chosen on the page holds the previews back while
    // the page stays on screen (the chosen file may fail to start).
    static constexpr unsigned holdWithoutPlaybackMs = 5000;

private:
    IconMenu& m_page;
    Play m_play;
    // Set on the message thread when a file is chosen, cleared by the
    // background step once the page was hidden and shows again.
    std::atomic<bool> m_held{false};
    std::atomic<unsigned> m_heldSince{0}; // ms on the millisecond counter
    bool m_hiddenSinceHeld = false;       // background thread
};
