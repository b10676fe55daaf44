// The "Player" level: window mode, the interface language, the size of the
// menu text, hardware decoding, marking an item as watched or new, and the
// next-episode card. Each choice takes effect at once and is
// stored in the settings, from which the window restores it at the next
// start. Choices rebuild their level, so the marks follow the new values.
#include "PlayerMenu.h"

#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "app/Settings.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "frontpage/IconMenu.h"
#include "i18n/Languages.h"
#include "menu/AbstractMenu.h"
#include "menu/AppProportionnalComponent.h"
#include "menus/EngineOptionMenus.h"
#include "menus/MenuRows.h"
#include "menus/TextSettingEditor.h"

#include <boost/bind/bind.hpp>

namespace moravio::menus
{
using boost::placeholders::_1;
namespace settings = moravio::settings;

namespace
{
// The menu text sizes offered, in percent of the normal size.
const int fontSizes[] = {50, 75, 100, 125, 150, 175};
} // namespace

void PlayerMenu::onPlayerOptions(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    const auto refresh = AbstractMenuItem::ActionAndRefresh;
    const auto opens = AbstractMenuItem::ActionOpensLevel;
    const juce::Drawable* mark = m_context.icons().get(MenuIcon::item);
    const bool fullScreen = m_context.isFullScreen();
    const std::string hardwareOption = settings::hardwareDecoding.name;
    const bool hardware = vlc && vlc->getConfigOptionBool(hardwareOption.c_str());
    const bool nextCard = settings::get(m_context.settings(), settings::nextEpisodeCard);
    addRows(
        m_context.menu(),
        {
            {"FullScreen", refresh, boost::bind(&PlayerMenu::onMenuFullscreen, this, _1, true),
             fullScreen ? mark : nullptr},
            {"Windowed", refresh, boost::bind(&PlayerMenu::onMenuFullscreen, this, _1, false),
             fullScreen ? nullptr : mark},
            {"Language", opens, boost::bind(&PlayerMenu::onLanguageOptions, this, _1)},
            {"Menu font size", opens, boost::bind(&PlayerMenu::onPlayerFonSize, this, _1)},
            {"Hardware", refresh,
             boost::bind(&EngineOptionMenus::onSetVLCOption, &m_options, _1, hardwareOption, true),
             hardware ? mark : nullptr},
            {"No hardware", refresh,
             boost::bind(&EngineOptionMenus::onSetVLCOption, &m_options, _1, hardwareOption, false),
             hardware ? nullptr : mark},
            // The item playing, else the front page's highlighted tile.
            {"Mark as watched", refresh,
             boost::bind(&PlayerMenu::onMark, this, _1, PlayerCommand::markWatched)},
            {"Mark as new", refresh,
             boost::bind(&PlayerMenu::onMark, this, _1, PlayerCommand::markNew)},
            {"Next episode card", refresh,
             boost::bind(&PlayerMenu::onNextEpisodeCard, this, _1, true),
             nextCard ? mark : nullptr},
            {"No next episode card", refresh,
             boost::bind(&PlayerMenu::onNextEpisodeCard, this, _1, false),
             nextCard ? nullptr : mark},
            {"Poster service key...", AbstractMenuItem::ActionOnly,
             boost::bind(&PlayerMenu::onPosterServiceKey, this, _1)},
        });
}

void PlayerMenu::onPosterServiceKey(AbstractMenuItem&)
{
    TextSettingEditor::show(
        m_context, {}, true,
        [this](const juce::String& typed)
        {
            const juce::String key = typed.trim();
            settings::set(m_context.settings(), settings::posterServiceKey, key);
            m_context.frontPage().setPosterService(
                {settings::get(m_context.settings(), settings::posterServiceEndpoint), key});
        });
}

void PlayerMenu::onMenuFullscreen(AbstractMenuItem&, bool fullScreen)
{
    m_context.setBrowsingFiles(false);
    m_context.runCommand(fullScreen ? PlayerCommand::enterFullScreen
                                    : PlayerCommand::leaveFullScreen);
}

void PlayerMenu::onMark(AbstractMenuItem&, PlayerCommand command)
{
    m_context.setBrowsingFiles(false);
    m_context.runCommand(command);
}

void PlayerMenu::onNextEpisodeCard(AbstractMenuItem&, bool shown)
{
    m_context.setBrowsingFiles(false);
    settings::set(m_context.settings(), settings::nextEpisodeCard, shown);
}

void PlayerMenu::onPlayerFonSize(AbstractMenuItem&)
{
    m_context.setBrowsingFiles(false);
    const int current = AppProportionnalComponent::getItemHeightPercentageRelativeToScreen();
    for (const int percent : fontSizes)
        m_context.menu().addMenuItem(
            juce::String(percent) + "%", AbstractMenuItem::ActionAndRefresh,
            boost::bind(&PlayerMenu::onSetPlayerFonSize, this, _1, percent),
            percent == current ? m_context.icons().get(MenuIcon::item) : nullptr);
}

void PlayerMenu::onSetPlayerFonSize(AbstractMenuItem&, int percent)
{
    m_context.setBrowsingFiles(false);
    AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(percent, nullptr);
    settings::set(m_context.settings(), settings::fontSize, percent);
    // The children take the new heights once the menu action has returned.
    m_context.relayoutLater();
}

void PlayerMenu::onLanguageOptions(AbstractMenuItem&)
{
    m_context.setBrowsingFiles(false);
    Languages& languages = *Languages::getInstance();
    const std::string current = languages.getCurrentLanguage();
    for (const std::string& name : languages.getLanguages())
        m_context.menu().addMenuItem(
            juce::String::fromUTF8(name.c_str()), AbstractMenuItem::ActionAndRefresh,
            boost::bind(&PlayerMenu::onLanguageSelect, this, _1, name),
            name == current ? m_context.icons().get(MenuIcon::item) : nullptr);
}

void PlayerMenu::onLanguageSelect(AbstractMenuItem&, std::string name)
{
    m_context.setBrowsingFiles(false);
    Languages::getInstance()->setCurrentLanguage(name);
    settings::set(m_context.settings(), settings::language, juce::String::fromUTF8(name.c_str()));
    // Menu levels translate their labels when they are built; the control
    // bar's texts are already showing.
    m_context.controlBar().translateTexts();
}
} // namespace moravio::menus
