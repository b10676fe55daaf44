#include "VideoComponent.h"

#include "app/InvokeLater.h"
#include "app/Platform.h"
#include "app/Settings.h"
#include "app/TitleComponent.h"
#include "app/VLCNativePopupComponent.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"

#include <boost/bind/bind.hpp>

namespace
{
const int defaultWidth = 800;
const int defaultHeight = 600;
} // namespace

VideoComponent::VideoComponent()
    : juce::Component("Moravio"),
      m_settingsFile(settingsFilePath(), options()),
      m_mediaTimesFile(mediaTimesFilePath(), options()),
      m_backgroundTasks("BG tasks")
{
    const juce::ScopedLock buildLock(m_imageUpdate);

    m_controlComponent = std::make_unique<ControlComponent>();
    m_controlComponent->slider().addListener(this);
    for (auto* button : controlButtons())
        button->addListener(this);
    m_controlComponent->addMouseListener(this, true);
    addChildComponent(*m_controlComponent);
    setMenuTreeVisibleAndUpdateMenuButtonIcon(false);

    m_sliderUpdating = false;
    m_videoUpdating = false;
    m_vlc = std::make_unique<VLCWrapper>();

    m_videoWindow = std::make_unique<VLCNativePopupComponent>();
    m_videoWindow->setOpaque(true);
    m_videoWindow->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    m_videoWindow->setMouseClickGrabsKeyboardFocus(false);
    m_vlc->SetOutputWindow(moravio::platform::engineWindowHandle(*m_videoWindow));
    m_vlc->SetEventCallBack(this);

    m_controlComponent->setScaleComponent(this);
    m_controlComponent->slider().setScaleComponent(this);

    m_defaultConstrainer.setMinimumSize(100, 100);

    m_titleBar = std::make_unique<TitleComponent>(this);
    addChildComponent(*m_titleBar);
    m_titleBar->addMouseListener(this, true);

    m_resizableBorder =
        std::make_unique<juce::ResizableBorderComponent>(this, &m_defaultConstrainer);
    addChildComponent(*m_resizableBorder);

    // Keys go to the window itself, never to a child button, so that Return
    // and Space from a remote reach the player's own handling.
    setWantsKeyboardFocus(true);
    addKeyListener(this);

    m_vlc->SetInputCallBack(this);
    m_mouseHookSet = false;

    addToDesktop(juce::ComponentPeer::windowAppearsOnTaskbar);
    setSize(defaultWidth, defaultHeight);
    initFromSettings();
    setVisible(true);
    if (!isFullScreen())
        centreWithSize(defaultWidth, defaultHeight);

    m_invokeLater = std::make_unique<InvokeLater>();

    m_backgroundTasks.addTimeSliceClient(this, 0);
    m_backgroundTasks.startThread();
}

VideoComponent::~VideoComponent()
{
    m_backgroundTasks.removeTimeSliceClient(this);
    m_backgroundTasks.stopThread(30000);

    m_sliderUpdating = true;
    m_videoUpdating = true;

    setVisible(false);

    saveCurrentMediaTime();

    if (m_invokeLater)
        m_invokeLater->close();
    m_invokeLater.reset();

    m_controlComponent->slider().removeListener(this);
    m_controlComponent->playPauseButton().removeListener(this);
    m_controlComponent->stopButton().removeListener(this);
    m_controlComponent.reset();

    m_vlc->SetEventCallBack(nullptr);
    m_vlc->SetInputCallBack(nullptr);
    removeComponentListener(this);

    m_kioskModeKeeper.setWanted(nullptr);
    if (juce::Desktop::getInstance().getKioskModeComponent() == this)
        juce::Desktop::getInstance().setKioskModeComponent(nullptr);

    m_videoWindow.reset();
    removeKeyListener(this);
    m_resizableBorder.reset();
    m_titleBar.reset();
}

void VideoComponent::invokeLater(const boost::function<void()>& f)
{
    if (m_invokeLater)
        m_invokeLater->queuef(f);
}

// --- settings ---------------------------------------------------------------

void VideoComponent::initFromSettings()
{
    setFullScreen(m_settingsFile.getBoolValue("SETTINGS_FULLSCREEN", true));

    const juce::File shortcuts =
        juce::File::getCurrentWorkingDirectory().getChildFile("shortcuts.list");
    if (shortcuts.existsAsFile())
    {
        juce::StringArray lines;
        shortcuts.readLines(lines);
        lines.removeEmptyStrings();
        m_favorites.addArray(lines);
    }

    m_autoSubtitlesHeight =
        m_settingsFile.getBoolValue("SETTINGS_AUTO_SUBTITLES_HEIGHT", m_autoSubtitlesHeight);

    initBoolSetting("ffmpeg-hw");
    for (const char* name :
         {"freetype-rel-fontsize", "freetype-outline-thickness", "sub-margin", "freetype-opacity",
          "freetype-background-opacity", "freetype-color", "freetype-background-color",
          "freetype-outline-color", "freetype-shadow-color", "postproc-q", "deinterlace"})
        initIntSetting(name);
    initStrSetting("deinterlace-mode");

    const juce::String preset = m_settingsFile.getValue(
        "equalizer-preset",
        juce::String::fromUTF8(m_vlc->getConfigOptionString("equalizer-preset").c_str()));
    if (preset.isNotEmpty())
    {
        m_vlc->setConfigOptionString("equalizer-preset", preset.toStdString());
        m_vlc->setConfigOptionString("audio-filter", "equalizer");
    }
}

void VideoComponent::initIntSetting(const char* name)
{
    initIntSetting(name, m_vlc->getConfigOptionInt(name));
}

void VideoComponent::initIntSetting(const char* name, int defaultValue)
{
    m_vlc->setConfigOptionInt(name, m_settingsFile.getIntValue(name, defaultValue));
}

void VideoComponent::initBoolSetting(const char* name)
{
    m_vlc->setConfigOptionBool(
        name, m_settingsFile.getBoolValue(name, m_vlc->getConfigOptionBool(name)));
}

void VideoComponent::initStrSetting(const char* name)
{
    const juce::String value = m_settingsFile.getValue(
        name, juce::String::fromUTF8(m_vlc->getConfigOptionString(name).c_str()));
    m_vlc->setConfigOptionString(name, value.toStdString());
}

// --- layout and painting ----------------------------------------------------

float VideoComponent::itemHeight() const
{
    return m_controlComponent ? m_controlComponent->getItemHeight() : 24.f;
}

void VideoComponent::updateSubComponentsBounds()
{
    const int W = getWidth();
    const int H = getHeight();
    const float h = itemHeight();
    const int ih = (int)h;
    if (m_controlComponent)
        m_controlComponent->setBounds(0, H - 3 * ih, W, 3 * ih);
}

void VideoComponent::keepVideoWindowBehind()
{
    if (moravio::platform::placeBehind(*this, *m_videoWindow))
        toFront(false);
}

void VideoComponent::resized()
{
    updateSubComponentsBounds();
    if (m_videoWindow == nullptr)
        return;
    m_videoWindow->setBounds(getScreenBounds());
    keepVideoWindowBehind();

    const bool fullScreen = isFullScreen();
    const int h = (int)itemHeight();
    if (m_titleBar)
    {
        m_titleBar->setVisible(isMenuVisible() || !fullScreen);
        m_titleBar->setAllowDrag(!fullScreen);
        m_titleBar->setBounds(0, 0, getWidth(), h);
        m_titleBar->toFront(false);
    }
    if (m_resizableBorder)
    {
        m_resizableBorder->setVisible(!fullScreen);
        m_resizableBorder->setBorderThickness(juce::BorderSize<int>(2));
        m_resizableBorder->setSize(getWidth(), getHeight());
        m_resizableBorder->toFront(false);
    }
}

void VideoComponent::broughtToFront()
{
    juce::Component::broughtToFront();
    if (isVisible() && !isFullScreen() && m_videoWindow != nullptr)
        moravio::platform::placeBehind(*m_videoWindow, *this);
}

void VideoComponent::componentMovedOrResized(juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        resized();
    else if (m_videoWindow != nullptr)
        m_videoWindow->setBounds(getScreenBounds());
}

void VideoComponent::componentVisibilityChanged(juce::Component&)
{
    resized();
}

void VideoComponent::paint(juce::Graphics& g)
{
    if (m_videoWindow != nullptr && m_videoWindow->isVisible() && !m_vlc->isStopped())
        return;
    g.fillAll(juce::Colours::black);
}

// --- full screen and closing ------------------------------------------------

bool VideoComponent::isFullScreen() const
{
    return juce::Desktop::getInstance().getKioskModeComponent() == getTopLevelComponent();
}

void VideoComponent::setFullScreen(bool fullScreen)
{
    auto& desktop = juce::Desktop::getInstance();
    m_kioskModeKeeper.setWanted(fullScreen ? getTopLevelComponent() : nullptr);
    if (fullScreen)
    {
        desktop.setKioskModeComponent(getTopLevelComponent(), true);
    }
    else
    {
        desktop.setKioskModeComponent(nullptr, true);
        resized();
    }
    m_settingsFile.setValue("SETTINGS_FULLSCREEN", fullScreen);
}

void VideoComponent::switchFullScreen()
{
    setFullScreen(juce::Desktop::getInstance().getKioskModeComponent() == nullptr);
}

void VideoComponent::setBrowsingFiles(bool browsingFiles)
{
    if (m_browsingFiles == browsingFiles)
        return;
    m_browsingFiles = browsingFiles;
    updateSubComponentsBounds();
}

std::vector<juce::Button*> VideoComponent::controlButtons() const
{
    auto& bar = *m_controlComponent;
    return {&bar.playPauseButton(),  &bar.stopButton(),       &bar.fullscreenButton(),
            &bar.menuButton(),       &bar.sliderModeButton(), &bar.resetButton()};
}

void VideoComponent::sliderValueChanged(juce::Slider* slider)
{
    if (!m_vlc || m_videoUpdating || !m_controlComponent ||
        slider != &m_controlComponent->slider())
        return;
    m_sliderUpdating = true;
    m_vlc->SetTime((int64_t)((double)m_vlc->GetLength() * slider->getValue() / 10000.));
    m_sliderUpdating = false;
}

void VideoComponent::buttonClicked(juce::Button* button)
{
    if (!m_vlc || !m_controlComponent)
        return;
    auto& bar = *m_controlComponent;
    if (button == &bar.playPauseButton())
    {
        if (m_vlc->isPaused())
            m_vlc->play();
        else
        {
            saveCurrentMediaTime();
            m_vlc->Pause();
        }
    }
    else if (button == &bar.stopButton())
        stop();
    else if (button == &bar.fullscreenButton())
        switchFullScreen();
    else if (button == &bar.menuButton())
        setMenuTreeVisibleAndUpdateMenuButtonIcon(!isMenuVisible());
}

void VideoComponent::userTriedToCloseWindow()
{
    onMenuExit();
}

void VideoComponent::onMenuExit()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
