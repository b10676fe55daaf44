#include "FrontPageController.h"

#include "frontpage/IconMenu.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <filesystem>

FrontPageController::FrontPageController(IconMenu& page, Play play)
    : m_page(page), m_play(std::move(play))
{
}

bool FrontPageController::pointerMoved(float x, float y, float W, float H)
{
    return m_page.highlight(x, y, W, H);
}

bool FrontPageController::dragged(float x, float y, float W, float H)
{
    return m_page.clickOrDrag(x, y, W, H);
}

bool FrontPageController::clicked(float x, float y, float W, float H)
{
    const bool stripMoved = m_page.clickOrDrag(x, y, W, H);
    const bool folderOpened = openEntry(m_page.getMediaAtIndexOnScreen(x, y, W, H));
    return stripMoved || folderOpened;
}

bool FrontPageController::wheelMoved(float deltaY, bool reversed)
{
    const float d = reversed ? -deltaY : deltaY;
    if (d > 0)
        m_page.scrollDown();
    else if (d < 0)
        m_page.scrollUp();
    return d != 0;
}

bool FrontPageController::openEntry(const std::string& path)
{
    if (path.empty())
        return false;
    // The up tile at the top of a drive stands for the folder itself: back
    // to the drive list.
    if (path == m_page.getCurrentFolder())
    {
        m_page.setCurrentMediaRootPath("");
        return true;
    }
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) // the file system's bytes, maybe not UTF-8
    {
        m_page.setCurrentMediaRootPath(path);
        return true;
    }
    if (m_play)
    {
        // The hidden thumbnail player gives way to the film at once, not
        // once the film shows.
        m_heldSince = juce::Time::getMillisecondCounter();
        m_held = true;
        m_play(path);
    }
    return false;
}

bool FrontPageController::backgroundStep(bool pageOnScreen)
{
    return backgroundStep([pageOnScreen] { return pageOnScreen; });
}

bool FrontPageController::backgroundStep(const std::function<bool()>& pageOnScreen)
{
    if (m_held)
    {
        // A file was chosen: the previews wait until the page has given way
        // to it and shows again (or the file never started).
        if (!pageOnScreen())
        {
            m_hiddenSinceHeld = true;
            m_page.stopPreviews();
            return false;
        }
        if (!m_hiddenSinceHeld &&
            juce::Time::getMillisecondCounter() - m_heldSince <= holdWithoutPlaybackMs)
        {
            m_page.stopPreviews();
            return true; // looked at again shortly, while the file starts
        }
        m_held = false;
        m_hiddenSinceHeld = false;
    }
    const auto wanted = [this, &pageOnScreen] { return !m_held && pageOnScreen(); };
    if (!wanted())
    {
        m_page.stopPreviews();
        return false;
    }
    return m_page.updatePreviews(wanted);
}

namespace
{
// The item a tile shows, the up tile counting as the one before the first.
int itemAt(const IconMenu& page, int screenIndex)
{
    const int item = page.itemIndexOf(screenIndex);
    return item == IconMenu::UpFolderIndex ? -1 : item;
}
} // namespace

void FrontPageController::moveHighlight(int columns, int rows)
{
    IconMenu& page = m_page;
    const int visible = std::min(IconMenu::pageSize, page.getTotal());
    const int current = page.getHighlightedTile();
    if (visible <= 0)
        return;
    if (current < 0 || current >= visible)
    {
        page.setHighlightedTile(0);
        return;
    }
    if (rows != 0)
    {
        const int row = current % IconMenu::rows + rows;
        if (row >= 0 && row < IconMenu::rows && current + rows < visible)
            page.setHighlightedTile(current + rows);
        return;
    }
    const int beside = current + columns * IconMenu::rows;
    if (beside >= 0 && beside < visible)
    {
        page.setHighlightedTile(beside);
        return;
    }
    const int start = page.getMediaStartIndex();
    const int wanted = std::max(0, itemAt(page, current) + columns * IconMenu::rows);
    if (columns > 0)
        page.scrollUp();
    else
        page.scrollDown();
    if (page.getMediaStartIndex() == start)
        return;
    const int target = std::min(wanted, itemAt(page, visible - 1));
    for (int s = 0; s < visible; ++s)
        if (itemAt(page, s) == target)
        {
            page.setHighlightedTile(s);
            return;
        }
}
