#include "FrontPageController.h"

#include "frontpage/IconMenu.h"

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
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) // the file system's bytes, maybe not UTF-8
    {
        m_page.setCurrentMediaRootPath(path);
        return true;
    }
    if (m_play)
        m_play(path);
    return false;
}

bool FrontPageController::backgroundStep(bool pageOnScreen)
{
    return pageOnScreen && m_page.updatePreviews();
}
