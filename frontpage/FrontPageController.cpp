#include "FrontPageController.h"

#include "frontpage/IconMenu.h"

#include <juce_core/juce_core.h>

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
