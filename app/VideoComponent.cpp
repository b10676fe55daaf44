#include "VideoComponent.h"

#include "app/FocusReturn.h"
#include "app/InvokeLater.h"
#include "app/KeyRouter.h"
#include "controls/KeyNote.h"
#include "app/MediaKeys.h"
#include "app/MenuLevels.h"
#include "app/NextEpisodeCard.h"
#include "app/OverlayShape.h"
#include "app/Platform.h"
#include "app/PlaybackController.h"
#include "app/ResumeRecords.h"
#include "app/Settings.h"
#include "app/TitleComponent.h"
#include "app/VLCNativePopupComponent.h"
#include "app/VideoWindowFollower.h"
#include "app/WindowMenuContext.h"
#include "assets/EmbeddedAssets.h"
#include "controls/ControlComponent.h"
#include "controls/OverlayFader.h"
#include "engine/VLCWrapper.h"
#include "files/FolderListing.h"
#include "files/MediaFiles.h"
#include "frontpage/FrontPageController.h"
#include "frontpage/IconMenu.h"
#include "i18n/Languages.h"
#include "menu/AppProportionnalComponent.h"
#include "menu/LoadFont.h"
#include "menu/MenuComponent.h"

#include <boost/bind/bind.hpp>

namespace settings = moravio::settings;

namespace
{
const int defaultWidth = 800;
const int defaultHeight = 600;
// Far more than the player writes: a foreign file must not hang the start.
const int maxSettingsEntries = 1000;
} // namespace

VideoComponent::VideoComponent()
    : juce::Component("Moravio"),
      // The settings hold the subtitle service's password and keys.
      m_settingsFile(settingsFilePath(), maxSettingsEntries, StoredPropertiesFile::Keep::First,
                     SafeFileReplace::Access::OwnerOnly),
      m_mediaTimesFile(mediaTimesFilePath(), resumeRecordLimit, StoredPropertiesFile::Keep::Newest),
      m_watchedFile(watchedFilePath(), watchedRecordLimit, StoredPropertiesFile::Keep::Newest),
      m_overlayFader(std::make_unique<OverlayFader>()),
      m_backgroundTasks("BG tasks", [this] { return backgroundStep(); }),
      m_iconMenu(std::make_unique<IconMenu>()),
      m_frontPage(std::make_unique<FrontPageController>(
          *m_iconMenu,
          [this](const std::string& path) { invokeLater([this, path] { appendAndPlay(path); }); }))
{
    m_lnf.setColour(juce::DirectoryContentsDisplayComponent::textColourId, juce::Colours::white);
    m_lnf.setTypeface(
        loadFont(WeblySleek_UI_SemilightData, (unsigned long long)WeblySleek_UI_SemilightSize));

    // The language files are read and the region's language chosen before
    // any label is built.
    Languages::getInstance();

    m_upnp.reset(new BackgoundUPNP());
    m_upnp->startThread();

    m_menuContext = std::make_unique<WindowMenuContext>(*this);
    m_appImage = juce::ImageFileFormat::loadFrom(vlc_png, (size_t)vlc_pngSize);

    const juce::ScopedLock buildLock(m_imageUpdate);

    m_controlComponent = std::make_unique<ControlComponent>();
    m_controlComponent->slider().addListener(this);
    for (auto* button : controlButtons())
        button->addListener(this);
    m_controlComponent->addMouseListener(this, true);
    m_commands = std::make_unique<PlayerCommands>(commandRows());
    jassert(m_commands->missing().empty());

    m_menu = std::make_unique<MenuComponent>();
    m_menu->asComponent()->addMouseListener(this, true);

    addChildComponent(*m_controlComponent);
    addChildComponent(*m_menu->asComponent());
    m_nextEpisodeCard = std::make_unique<NextEpisodeCard>();
    addChildComponent(*m_nextEpisodeCard);
    setMenuTreeVisibleAndUpdateMenuButtonIcon(false);

    m_vlc = std::make_unique<VLCWrapper>();
    m_playback = std::make_unique<PlaybackController>(
        *m_vlc, m_settingsFile, m_mediaTimesFile, static_cast<PlaybackView&>(*this),
        [this](std::function<void()> work) { invokeLater(work); },
        static_cast<EventCallBack*>(this), static_cast<MouseInputCallBack*>(this),
        [this](const std::string& location)
        {
            // Its extension is read from the text as it is: the path need
            // not be UTF-8, and an address is no file path at all.
            return m_mediaKinds.kindOf(readableName(getPathExtensionWithoutDot(location))) ==
                   MediaKind::playlist;
        });

    m_playback->setWatchedRecords(&m_watched);
    m_iconMenu->setProgress([this](const juce::File& file)
                            { return m_watched.progressOf(WatchedRecords::keyOf(file)); });

    m_videoWindow = std::make_unique<VLCNativePopupComponent>();
    m_videoWindow->setOpaque(true);
    m_videoWindow->putOnDesktop();
    m_videoWindow->setMouseClickGrabsKeyboardFocus(false);
    m_vlc->SetOutputWindow(m_videoWindow->engineHandle());
    m_videoWindowFollower = std::make_unique<VideoWindowFollower>(*this, *m_videoWindow);
    // A move the toolkit sees over the video window counts as one the engine
    // reports over the picture.
    m_overlayShape = std::make_unique<OverlayShape>(
        *this, *m_videoWindow,
        OverlayShape::Hooks{[this] { return isMediaShowing(); }, [this] { vlcMouseMove(0, 0, 0); },
                            [this](juce::Point<int> pointer)
                            { m_overlayFader->pointerRestsAt(pointer); }});

    // The root entry heads the path of opened levels for the window's life;
    // the menus handed to setMenus fill its level.
    m_menu->addMenuItem(
        "Menu", AbstractMenuItem::ActionOpensLevel,
        [this](AbstractMenuItem& item)
        {
            if (m_menuLevels)
                m_menuLevels->addRootRows(item);
        },
        m_icons.get(MenuIcon::item), true);
    m_menu->forceMenuRefresh();

    m_menu->setScaleComponent(this);
    // A level opened from the keys starts on its current choice; a level
    // of longer rows widens the panel.
    if (auto* menu = dynamic_cast<MenuComponent*>(m_menu.get()))
    {
        menu->setMarkIcon(m_icons.get(MenuIcon::item));
        menu->onPreferredWidthChanged = [this]
        { invokeLater(boost::bind(&VideoComponent::updateSubComponentsBounds, this)); };
    }
    m_controlComponent->setScaleComponent(this);
    m_controlComponent->slider().setScaleComponent(this);

    m_defaultConstrainer.setMinimumSize(100, 100);

    m_titleBar = std::make_unique<TitleComponent>(this);
    addChildComponent(*m_titleBar);
    m_keyNote = std::make_unique<KeyNote>();
    addChildComponent(*m_keyNote);
    m_titleBar->addMouseListener(this, true);

    m_resizableBorder =
        std::make_unique<juce::ResizableBorderComponent>(this, &m_defaultConstrainer);
    addChildComponent(*m_resizableBorder);

    // Keys go to the window itself, never to a child button, so that Return
    // and Space from a remote reach the player's own handling.
    setWantsKeyboardFocus(true);
    // Keys reaching either of the player's windows go to their owner first.
    m_keyRouter =
        std::make_unique<KeyRouter>([this] { return keyOwner(); }, [this](const juce::KeyPress& key)
                                    { return keyPressed(key, this); });
    m_keyRouter->listenTo(*this);
    m_keyRouter->listenTo(*m_videoWindow);
    juce::LookAndFeel::setDefaultLookAndFeel(&m_lnf);
    juce::Typeface::clearTypefaceCache();

    showVolumeSlider(settings::get(m_settingsFile, settings::volume));

    addToDesktop(juce::ComponentPeer::windowAppearsOnTaskbar);
    // Centred before the settings may make it full screen, so that leaving
    // full screen brings back the centred window, not one at the corner.
    centreWithSize(defaultWidth, defaultHeight);
    initFromSettings();
    setVisible(true);
    m_mediaKeys = std::make_unique<MediaKeys>(*this, m_videoWindow.get());
    m_focusReturn = std::make_unique<FocusReturn>(
        [this]() -> juce::Component*
        {
            auto* owner = keyOwner();
            return owner != nullptr ? owner : this;
        });
    watchPanelKeys();

    m_invokeLater = std::make_unique<InvokeLater>();
    // Engine threads reach the window only once the queue they post to exists.
    // The playlist moves on to its next item through the queue.
    m_vlc->setPost([this](std::function<void()> work) { invokeLater(work); });
    m_vlc->SetEventCallBack(this);
    m_vlc->SetInputCallBack(this);

    m_iconMenu->setPosterService({settings::get(m_settingsFile, settings::posterServiceEndpoint),
                                  settings::get(m_settingsFile, settings::posterServiceKey)});
    m_iconMenu->getCatalog().setDecodedBudget(
        (size_t)settings::get(m_settingsFile, settings::frontPagePictureMemory) << 20);
    m_iconMenu->setMediaRootPath(
        settings::get(m_settingsFile, settings::frontPageRoot).toStdString());

    m_backgroundTasks.start();
}

VideoComponent::~VideoComponent()
{
    // A poster request in flight ends at once, so the pass returns promptly.
    m_iconMenu->cancelNetwork();
    m_backgroundTasks.stop(30000);
    // Saves the preview cache and stops the thumbnailer's player.
    m_frontPage.reset();
    m_iconMenu.reset();

    // The engine first: once its callbacks are gone and the player has
    // stopped, no engine thread can post to the queue or touch the video
    // window that are destroyed below.
    m_playback->close();

    Languages::getInstance()->clear();
    // Nor any change still pending in the secondary slider, nor the choice of
    // an open slider mode menu, whose items draw this window's icons.
    m_controlComponent->secondaryPanel().disableAndHide();
    m_nextEpisodeCard->dismiss();
    juce::PopupMenu::dismissAllActiveMenus();
    m_focusReturn.reset();
    m_overlayShape.reset();

    setVisible(false);

    if (m_invokeLater)
        m_invokeLater->close();
    m_invokeLater.reset();
    m_playback.reset();

    m_controlComponent->slider().removeListener(this);
    for (auto* button : controlButtons())
        button->removeListener(this);
    m_controlComponent.reset();
    // The menu's rows call into the menus: the menu goes first.
    m_menu.reset();
    m_menuLevels.reset();

    removeComponentListener(this);

    m_kioskModeKeeper.setWanted(nullptr);
    if (juce::Desktop::getInstance().getKioskModeComponent() == this)
        juce::Desktop::getInstance().setKioskModeComponent(nullptr);

    m_videoWindowFollower.reset();
    m_videoWindow.reset();
    m_mediaKeys.reset();
    removeKeyListener(this);
    m_tooltipWindow.reset();
    m_resizableBorder.reset();
    m_titleBar.reset();
    m_keyNote.reset();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    juce::Typeface::clearTypefaceCache();
}

MenuContext& VideoComponent::menuContext()
{
    return *m_menuContext;
}

void VideoComponent::setMenus(std::unique_ptr<MenuLevels> menus)
{
    m_menuLevels = std::move(menus);
    m_menu->forceMenuRefresh();
}

void VideoComponent::invokeLater(const boost::function<void()>& f)
{
    if (m_invokeLater)
        m_invokeLater->queuef(f);
}

// --- settings ---------------------------------------------------------------

void VideoComponent::initFromSettings()
{
    setFullScreen(settings::get(m_settingsFile, settings::fullScreen));
    // An empty or unknown name keeps the region's choice. The menu's first
    // level and the control bar were labelled in the region's language.
    Languages& languages = *Languages::getInstance();
    const std::string language = languages.getCurrentLanguage();
    const juce::String savedLanguage = settings::get(m_settingsFile, settings::language);
    if (savedLanguage.isNotEmpty())
        languages.setCurrentLanguage(savedLanguage.toStdString());
    if (languages.getCurrentLanguage() != language)
    {
        m_menu->forceMenuRefresh();
        m_controlComponent->translateTexts();
    }

    // The menu size: rows and the bar are laid out again at once, since the
    // window may already have its final size.
    AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(
        settings::get(m_settingsFile, settings::fontSize), nullptr);
    updateSubComponentsBounds();

    // Only a stored value replaces the window's own flag.
    m_autoSubtitlesHeight =
        m_settingsFile.getBoolValue(settings::autoSubtitlesHeight.name, m_autoSubtitlesHeight);

    for (const settings::EngineOption& option : settings::startupOptions)
    {
        switch (option.type)
        {
        case settings::Type::Bool:
            initBoolSetting(option.name);
            break;
        case settings::Type::Int:
            initIntSetting(option.name);
            break;
        case settings::Type::Double:
        case settings::Type::Text:
            initStrSetting(option.name);
            break;
        }
    }

    const char* const presetKey = settings::equalizerPreset.name;
    const juce::String preset = m_settingsFile.getValue(
        presetKey, juce::String::fromUTF8(m_vlc->getConfigOptionString(presetKey).c_str()));
    // With its band gains, without which the filter does not open.
    if (preset.isNotEmpty())
        m_vlc->setAoutFilterOptionString(presetKey, "equalizer", preset.toStdString());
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
    m_vlc->setConfigOptionBool(name,
                               m_settingsFile.getBoolValue(name, m_vlc->getConfigOptionBool(name)));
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
    if (m_menu)
    {
        // Hangs on the right edge between the title bar and the control bar;
        // three quarters wide for long listings, otherwise a quarter, or as
        // wide as its longest row needs up to three quarters.
        const int half = (int)(h * 0.5f);
        int menuWidth = ((m_browsingFiles ? 3 : 1) * W) / 4;
        if (auto* menu = dynamic_cast<MenuComponent*>(m_menu.get()); menu && !m_browsingFiles)
            menuWidth = juce::jlimit(menuWidth, (3 * W) / 4, menu->preferredWidth());
        const int menuTop = half / 2 + ih;
        const int menuHeight = (H - 3 * ih) - half - half / 2 - ih;
        m_menu->asComponent()->setBounds(W - menuWidth, menuTop, menuWidth, menuHeight);
    }
}

void VideoComponent::keepVideoWindowBehind()
{
    // Only the video window moves: raising this window as well would ask the
    // window manager to activate it, taking the keyboard focus from whatever
    // window the user is in on every resize and every start of an item.
    if (m_videoWindowFollower)
        m_videoWindowFollower->update();
}

void VideoComponent::setOverlayAlpha(float alpha)
{
    // The top-level window's own alpha is ignored by some window systems
    // (X11), so the children that float over the video fade instead.
    for (juce::Component* child : {static_cast<juce::Component*>(m_controlComponent.get()),
                                   static_cast<juce::Component*>(m_titleBar.get()),
                                   m_menu ? m_menu->asComponent() : nullptr})
        if (child != nullptr)
            child->setAlpha(alpha);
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
    if (isVisible())
        keepVideoWindowBehind();
    if (m_iconMenu && !isMediaShowing())
        frontPageShown();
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
    if (isMediaShowing())
        return;
    g.fillAll(juce::Colours::black);
    if (isMenuVisible())
        paintLogo(g);
    else if (m_iconMenu)
    {
        // Whatever makes the page show something new (a folder, the menu
        // going, the end of playback) repaints it: its previews may be due.
        m_backgroundTasks.wake();
        m_iconMenu->setTextHeight(menuItemTextHeight(itemHeight()));
        m_iconMenu->paintMenu(g, (float)getWidth(), (float)getHeight());
        paintFrontPageHighlight(g);
    }
}

void VideoComponent::paintLogo(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int iw = m_appImage.getWidth();
    const int ih = m_appImage.getHeight();
    g.drawImageAt(m_appImage, (w - iw) / 2, (h - ih) / 2);
    const float fontHeight = m_controlComponent ? m_controlComponent->getFontHeight() : 24.f;
    g.setFont(g.getCurrentFont().withHeight(fontHeight).withStyle(juce::Font::plain));
    g.setColour(juce::Colours::grey);
    g.drawText("Featuring VLC " + juce::String::fromUTF8(m_vlc->getInfo().c_str()), (w - iw) / 2,
               (h + ih) / 2, iw, (int)fontHeight, juce::Justification::centred, true);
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
        moravio::platform::setFullScreenState(*getTopLevelComponent(), true);
    }
    else
    {
        // The window manager lets go first, then the window gets its
        // earlier bounds back.
        moravio::platform::setFullScreenState(*getTopLevelComponent(), false);
        desktop.setKioskModeComponent(nullptr, true);
        resized();
    }
    settings::set(m_settingsFile, settings::fullScreen, fullScreen);
    m_stateChanges.sendChangeMessage();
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
    std::vector<juce::Button*> buttons;
    for (const auto& barButton : PlayerCommands::barButtons(*m_controlComponent))
        buttons.push_back(barButton.first);
    return buttons;
}

void VideoComponent::sliderValueChanged(juce::Slider* slider)
{
    if (m_playback && m_controlComponent && slider == &m_controlComponent->slider())
        m_playback->seekToFraction(slider->getValue() / slider->getMaximum());
}

void VideoComponent::buttonClicked(juce::Button* button)
{
    if (!m_controlComponent)
        return;
    for (const auto& [barButton, command] : PlayerCommands::barButtons(*m_controlComponent))
        if (barButton == button)
            runCommand(command);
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
