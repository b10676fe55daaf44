// The "Player" level: window mode, the interface language, the size of the
// menu text and hardware decoding. Each choice takes effect at once and is
// stored in the settings, from which the window restores it at the next
// start. Choices rebuild their level, so the marks follow the new values.
#include "app/VideoComponent.h"

#include "app/Settings.h"
#include "controls/ControlComponent.h"
#include "engine/VLCWrapper.h"
#include "i18n/Languages.h"
#include "menu/AbstractMenu.h"
#include "menu/AppProportionnalComponent.h"

#include <boost/bind/bind.hpp>

using boost::placeholders::_1;
namespace settings = moravio::settings;

namespace
{
// The menu text sizes offered, in percent of the normal size.
const int fontSizes[] = {50, 75, 100, 125, 150, 175};
} // namespace

void VideoComponent::onPlayerOptions(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    const auto refresh = AbstractMenuItem::ActionAndRefresh;
    const bool fullScreen = isFullScreen();
    m_menu->addMenuItem(juce::translate("FullScreen"), refresh,
                        boost::bind(&VideoComponent::onMenuFullscreen, this, _1, true),
                        fullScreen ? m_itemImage.get() : nullptr);
    m_menu->addMenuItem(juce::translate("Windowed"), refresh,
                        boost::bind(&VideoComponent::onMenuFullscreen, this, _1, false),
                        fullScreen ? nullptr : m_itemImage.get());
    m_menu->addMenuItem(juce::translate("Language"), AbstractMenuItem::ActionOpensLevel,
                        boost::bind(&VideoComponent::onLanguageOptions, this, _1), nullptr);
    m_menu->addMenuItem(juce::translate("Menu font size"), AbstractMenuItem::ActionOpensLevel,
                        boost::bind(&VideoComponent::onPlayerFonSize, this, _1), nullptr);
    const std::string hardwareOption = settings::hardwareDecoding.name;
    const bool hardware = m_vlc && m_vlc->getConfigOptionBool(hardwareOption.c_str());
    m_menu->addMenuItem(
        juce::translate("Hardware"), refresh,
        boost::bind(&VideoComponent::onSetVLCOption, this, _1, hardwareOption, true),
        hardware ? m_itemImage.get() : nullptr);
    m_menu->addMenuItem(
        juce::translate("No hardware"), refresh,
        boost::bind(&VideoComponent::onSetVLCOption, this, _1, hardwareOption, false),
        hardware ? nullptr : m_itemImage.get());
}

void VideoComponent::onMenuFullscreen(AbstractMenuItem&, bool fullScreen)
{
    setBrowsingFiles(false);
    setFullScreen(fullScreen);
}

void VideoComponent::onPlayerFonSize(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    const int current = AppProportionnalComponent::getItemHeightPercentageRelativeToScreen();
    for (const int percent : fontSizes)
        m_menu->addMenuItem(juce::String(percent) + "%", AbstractMenuItem::ActionAndRefresh,
                            boost::bind(&VideoComponent::onSetPlayerFonSize, this, _1, percent),
                            percent == current ? m_itemImage.get() : nullptr);
}

void VideoComponent::onSetPlayerFonSize(AbstractMenuItem&, int percent)
{
    setBrowsingFiles(false);
    AppProportionnalComponent::setItemHeightPercentageRelativeToScreen(percent, nullptr);
    settings::set(m_settingsFile, settings::fontSize, percent);
    // The children take the new heights once the menu action has returned.
    invokeLater(boost::bind(&VideoComponent::resized, this));
}

void VideoComponent::onLanguageOptions(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    Languages& languages = *Languages::getInstance();
    const std::string current = languages.getCurrentLanguage();
    for (const std::string& name : languages.getLanguages())
        m_menu->addMenuItem(juce::String::fromUTF8(name.c_str()),
                            AbstractMenuItem::ActionAndRefresh,
                            boost::bind(&VideoComponent::onLanguageSelect, this, _1, name),
                            name == current ? m_itemImage.get() : nullptr);
}

void VideoComponent::onLanguageSelect(AbstractMenuItem&, std::string name)
{
    setBrowsingFiles(false);
    Languages::getInstance()->setCurrentLanguage(name);
    settings::set(m_settingsFile, settings::language, juce::String::fromUTF8(name.c_str()));
    // Menu levels translate their labels when they are built; the control
    // bar's texts are already showing.
    if (m_controlComponent)
        m_controlComponent->translateTexts();
}
