// Input of the player window: mouse, wheel and keys, the engine's pointer and
// context-menu notifications, and the rule that fades out and hides the
// on-screen elements while the pointer rests on the video.
#include "VideoComponent.h"

#include "app/InvokeLater.h"
#include "app/KeyTable.h"
#include "app/TitleComponent.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "frontpage/IconMenu.h"
#include "menu/AbstractMenu.h"

#include <boost/bind/bind.hpp>
#include <filesystem>

namespace
{
const int64_t fadeStartMs = 500;
const int64_t hideAfterMs = 1000;
} // namespace

int64_t VideoComponent::now() const
{
    return m_clock ? m_clock() : juce::Time::currentTimeMillis();
}

void VideoComponent::setClock(std::function<int64_t()> clock)
{
    m_clock = std::move(clock);
}

void VideoComponent::noteActivity(bool canHide)
{
    m_canHideOSD = canHide;
    m_lastMouseMoveMovieTime = now();
}

bool VideoComponent::isMenuVisible() const
{
    return m_menuShown;
}

bool VideoComponent::isFrontpageVisible() const
{
    if (isMediaShowing())
        return false;
    return !isMenuVisible();
}

void VideoComponent::setMenuTreeVisibleAndUpdateMenuButtonIcon(bool visible)
{
    // Called on every time notification while the controls are hidden: only a
    // change repaints anything (an open menu still takes the keys back).
    if (m_menuButtonIconSet && m_menuShown == visible)
    {
        if (visible && m_menu && isShowing() && !m_menu->asComponent()->hasKeyboardFocus(true))
            m_menu->asComponent()->grabKeyboardFocus();
        return;
    }
    m_menuButtonIconSet = m_controlComponent != nullptr;
    const bool wasShown = m_menuShown.exchange(visible);
    if (wasShown && !visible)
        mayHideAgainAfterMenu();
    if (m_menu)
    {
        // The open menu takes the keys; hidden, it hands them back to the
        // window (JUCE moves the focus of a hidden component to its parent).
        auto* menu = m_menu->asComponent();
        menu->setVisible(visible);
        if (visible && isShowing())
            menu->grabKeyboardFocus();
    }
    // The background shows the logo under the menu and the front page without.
    repaint();
    if (m_controlComponent)
        m_controlComponent->menuButton().setImages(m_icons.get(visible ? MenuIcon::hideFolderShortcut
                                                                   : MenuIcon::folderShortcut));
}

void VideoComponent::handleIdleTimeAndControlsVisibility()
{
    const int64_t idle = now() - m_lastMouseMoveMovieTime;
    const bool canHide = m_canHideOSD;
    if (idle >= hideAfterMs && canHide)
    {
        setMenuTreeVisibleAndUpdateMenuButtonIcon(false);
        if (m_controlComponent)
            m_controlComponent->setVisible(false);
        m_titleBar->setVisible(false);
    }
    else
    {
        float alpha = 1.f;
        if (canHide && idle >= fadeStartMs && idle < hideAfterMs)
            alpha = 1.f - (float)(idle - fadeStartMs) / (float)(hideAfterMs - fadeStartMs);
        setOverlayAlpha(alpha);

        // Only over media: over the front page (nothing started, stopped,
        // or the item played to its end) the bar would cover the bottom
        // row's captions.
        const bool active = isEngineActive();
        const bool fullScreen = isFullScreen();
        if (m_controlComponent)
            m_controlComponent->setVisible(active);
        m_titleBar->setVisible(active && (isMenuVisible() || !fullScreen));
        m_titleBar->setAllowDrag(!fullScreen);
    }
    if (m_autoSubtitlesHeight)
    {
        const bool barShown = m_controlComponent && m_controlComponent->isVisible();
        m_vlc->setVoutOptionInt("sub-margin", barShown ? m_controlComponent->getHeight() : 0);
    }
}

// --- mouse over the window and its children ---------------------------------

void VideoComponent::mouseMove(const juce::MouseEvent& e)
{
    // The toolkit also reports a move, at the same place, whenever the
    // component under a resting pointer changes, as when the control bar
    // hides or shows: it tells what the pointer rests on, but it is no user
    // activity, or a hidden bar would come straight back.
    // Nor does such a move let an open menu go: the menu showing (or
    // narrowing) is what moved the component under the pointer, and a menu
    // opened from the keys would hide a second later under a pointer that
    // nobody touched.
    // Nor does it move the front page's highlight, which the keys may have
    // put elsewhere.
    const auto position = e.getScreenPosition();
    const bool moved = position != m_lastPointerPosition;
    if (moved)
        noteActivity(e.eventComponent == this);
    else if (e.eventComponent != this || !isMenuVisible())
        m_canHideOSD = e.eventComponent == this;
    m_lastPointerPosition = position;
    if (m_controlComponent && e.eventComponent == &m_controlComponent->slider())
        showHoverTime(e);
    if (moved && e.eventComponent == this && isFrontpageVisible() && m_iconMenu &&
        m_iconMenu->highlight((float)e.x, (float)e.y, (float)getWidth(), (float)getHeight()))
        repaint();
}

void VideoComponent::tooltipsOnEnter(juce::Component* component)
{
    auto* client = dynamic_cast<juce::TooltipClient*>(component);
    if (client == nullptr || client->getTooltip().isEmpty())
        return;
    if (!m_tooltipWindow)
        m_tooltipWindow = std::make_unique<juce::TooltipWindow>(this);
    m_tooltipOwner = component;
}

void VideoComponent::tooltipsOnExit(juce::Component* component)
{
    if (component != m_tooltipOwner.getComponent())
        return;
    m_tooltipWindow.reset();
    m_tooltipOwner = nullptr;
}

void VideoComponent::mouseEnter(const juce::MouseEvent& e)
{
    tooltipsOnEnter(e.eventComponent);
    // A child that appears under a resting pointer (a menu level rebuilt
    // after a choice) holds it from then on: nothing may hide while it does.
    // The window itself coming under a resting pointer, as when the open
    // menu narrows away from it, lets nothing go: the pointer has not moved
    // (a move that follows says where it rests).
    if (e.eventComponent != this || !isMenuVisible())
        m_canHideOSD = e.eventComponent == this;
}

void VideoComponent::mouseDrag(const juce::MouseEvent& e)
{
    noteActivity(e.eventComponent == this);
    if (e.eventComponent == this && isFrontpageVisible() && m_iconMenu &&
        m_iconMenu->clickOrDrag((float)e.x, (float)e.y, (float)getWidth(), (float)getHeight()))
        repaint();
}

void VideoComponent::mouseDown(const juce::MouseEvent& e)
{
    invokeLater([this] { setOverlayAlpha(1.f); });
    if (e.eventComponent != this)
        return;
    if (e.mods.isRightButtonDown())
    {
        noteActivity(false);
        invokeLater(
            boost::bind(&VideoComponent::setMenuTreeVisibleAndUpdateMenuButtonIcon, this, true));
    }
    if (e.mods.isLeftButtonDown())
    {
        if (isFrontpageVisible() && m_iconMenu)
            frontPageClick((float)e.x, (float)e.y);
        else
            invokeLater(boost::bind(&VideoComponent::setMenuTreeVisibleAndUpdateMenuButtonIcon,
                                    this, false));
    }
}

void VideoComponent::frontPageClick(float x, float y)
{
    const float W = (float)getWidth();
    const float H = (float)getHeight();
    const bool stripMoved = m_iconMenu->clickOrDrag(x, y, W, H);
    const bool folderOpened = openFrontPageEntry(m_iconMenu->getMediaAtIndexOnScreen(x, y, W, H));
    if (stripMoved || folderOpened)
        repaint();
}

bool VideoComponent::openFrontPageEntry(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) // the file system's bytes, maybe not UTF-8
    {
        m_iconMenu->setCurrentMediaRootPath(path);
        return true;
    }
    invokeLater([this, path] { appendAndPlay(path); });
    return false;
}

void VideoComponent::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.eventComponent != this || !isFrontpageVisible() || !m_iconMenu)
        return;
    const float d = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    if (d > 0)
        m_iconMenu->scrollDown();
    else if (d < 0)
        m_iconMenu->scrollUp();
    else
        return;
    repaint();
}

void VideoComponent::mouseExit(const juce::MouseEvent& e)
{
    tooltipsOnExit(e.eventComponent);
    if (m_controlComponent && e.eventComponent == &m_controlComponent->slider())
        m_controlComponent->slider().resetMouseOverTime();
}

void VideoComponent::showHoverTime(const juce::MouseEvent& e)
{
    auto& slider = m_controlComponent->slider();
    const float p0 = slider.getPositionOfValue(slider.getMinimum());
    const float p1 = slider.getPositionOfValue(slider.getMaximum());
    if (p1 <= p0)
        return;
    const auto time = (long long)((double)m_vlc->GetLength() * ((double)e.x - p0) / (p1 - p0));
    slider.setMouseOverTime(e.x, time);
}

// --- keys --------------------------------------------------------------------

bool VideoComponent::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    // The table matches the key pressed. (Asking whether a key is held down
    // instead would let any key pressed while Space is held toggle playback.)
    const bool frontPage = isFrontpageVisible() && m_iconMenu;
    const auto command = commandForKey(
        key, {isMenuVisible(), m_controlComponent && m_controlComponent->isVisible(), frontPage,
              frontPage && m_iconMenu->getHighlightedTile() != IconMenu::InvalidIndex});
    if (!command)
        return false;
    runKeyCommand(*command);
    return true;
}

// --- engine pointer and context-menu notifications (engine threads) ----------

void VideoComponent::vlcMouseMove(int, int, int)
{
    const int64_t t = now();
    const int64_t gap = t - m_lastMouseMoveMovieTime.exchange(t);
    m_canHideOSD = true;
    if (gap > hideAfterMs || m_enginePaused)
        invokeLater(boost::bind(&VideoComponent::handleIdleTimeAndControlsVisibility, this));
}

void VideoComponent::vlcMouseClick(int, int, int)
{
    m_lastMouseMoveMovieTime = now();
}

void VideoComponent::vlcPopupCallback(bool show)
{
    noteActivity(!show);
    // The engine's state is read on the message thread: the ended state
    // keeps the menu up.
    invokeLater([this, show]
                { setMenuTreeVisibleAndUpdateMenuButtonIcon(show || m_vlc->isEnded()); });
    invokeLater([this] { toFront(true); });
    invokeLater(boost::bind(&VideoComponent::handleIdleTimeAndControlsVisibility, this));
}

void VideoComponent::vlcFullScreenControlCallback() {}
