// Input of the player window: mouse, wheel and keys, the engine's pointer and
// context-menu notifications, and what the OverlayFader decides for the
// on-screen elements while the pointer rests on the video.
#include "VideoComponent.h"

#include "app/InvokeLater.h"
#include "app/KeyTable.h"
#include "app/OverlayShape.h"
#include "app/PlaybackController.h"
#include "app/Settings.h"
#include "app/TitleComponent.h"
#include "controls/ControlComponent.h"
#include "controls/OverlayFader.h"
#include "engine/VLCWrapper.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "menu/AbstractMenu.h"

#include <boost/bind/bind.hpp>

void VideoComponent::noteActivity(bool canHide)
{
    m_overlayFader->noteActivity(canHide);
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
        if (visible && m_menu && isShowing() && keyOwner() == m_menu->asComponent() &&
            !m_menu->asComponent()->hasKeyboardFocus(true))
            m_menu->asComponent()->grabKeyboardFocus();
        return;
    }
    m_menuButtonIconSet = m_controlComponent != nullptr;
    const bool wasShown = m_menuShown.exchange(visible);
    if (wasShown && !visible)
    {
        mayHideAgainAfterMenu();
        if (!isMediaShowing() && m_iconMenu)
            frontPageShown();
    }
    if (m_menu)
    {
        // The open menu takes the keys; hidden, it hands them back to the
        // window (JUCE moves the focus of a hidden component to its parent).
        auto* menu = m_menu->asComponent();
        menu->setVisible(visible);
        if (visible && isShowing() && keyOwner() == menu)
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
    const OverlayFader::Shown shown =
        m_overlayFader->shownAt(isEngineActive(), isMenuVisible(), isFullScreen());
    if (shown.hidden)
    {
        setMenuTreeVisibleAndUpdateMenuButtonIcon(false);
        if (m_controlComponent)
            m_controlComponent->setVisible(false);
        m_titleBar->setVisible(false);
    }
    else
    {
        setOverlayAlpha(shown.alpha);
        if (m_controlComponent)
            m_controlComponent->setVisible(shown.bar);
        m_titleBar->setVisible(shown.titleBar);
        m_titleBar->setAllowDrag(shown.titleDrags);
    }
    if (m_autoSubtitlesHeight)
    {
        const bool barShown = m_controlComponent && m_controlComponent->isVisible();
        m_vlc->setVoutOptionInt(moravio::settings::subtitleMargin.name,
                                barShown ? m_controlComponent->getHeight() : 0);
    }
    if (m_overlayShape)
        m_overlayShape->update();
}

// --- mouse over the window and its children ---------------------------------

void VideoComponent::mouseMove(const juce::MouseEvent& e)
{
    // A move the toolkit reports at a resting pointer (the component under
    // it changed) does not move the front page's highlight either, which the
    // keys may have put elsewhere.
    const bool moved = m_overlayFader->pointerMoved(e.getScreenPosition(), e.eventComponent == this,
                                                    isMenuVisible());
    if (m_controlComponent && e.eventComponent == &m_controlComponent->slider())
        showHoverTime(e);
    if (moved && e.eventComponent == this && isFrontpageVisible() && m_frontPage &&
        m_frontPage->pointerMoved((float)e.x, (float)e.y, (float)getWidth(), (float)getHeight()))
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
    m_overlayFader->pointerEntered(e.eventComponent == this, isMenuVisible());
}

void VideoComponent::mouseDrag(const juce::MouseEvent& e)
{
    noteActivity(e.eventComponent == this);
    if (e.eventComponent == this && isFrontpageVisible() && m_frontPage &&
        m_frontPage->dragged((float)e.x, (float)e.y, (float)getWidth(), (float)getHeight()))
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
        if (isFrontpageVisible() && m_frontPage)
        {
            if (m_frontPage->clicked((float)e.x, (float)e.y, (float)getWidth(), (float)getHeight()))
                repaint();
        }
        else
            invokeLater(boost::bind(&VideoComponent::setMenuTreeVisibleAndUpdateMenuButtonIcon,
                                    this, false));
    }
}

bool VideoComponent::openFrontPageEntry(const std::string& path)
{
    return m_frontPage && m_frontPage->openEntry(path);
}

void VideoComponent::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.eventComponent == this && isFrontpageVisible() && m_frontPage &&
        m_frontPage->wheelMoved(wheel.deltaY, wheel.isReversed))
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
    if (m_overlayFader->videoPointerMoved(m_playback->isEnginePaused()))
        invokeLater(boost::bind(&VideoComponent::handleIdleTimeAndControlsVisibility, this));
}

void VideoComponent::vlcMouseClick(int, int, int)
{
    m_overlayFader->videoClicked();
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
