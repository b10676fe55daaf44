// Levels and editors generated from the engine's own description of an
// option: integer and string choices, a range slider and a colour selector in
// call-out boxes, and booleans. Every choice is applied to the engine at once
// and stored in the settings under the option's engine name.
#include "EngineOptionMenus.h"

#include "app/FocusReturn.h"
#include "app/VideoComponent.h"
#include "controls/SliderWithInnerLabel.h"
#include "engine/VLCWrapper.h"
#include "menu/AbstractMenu.h"
#include "menus/CallOutEditor.h"

#include <boost/bind/bind.hpp>

using boost::placeholders::_1;

void setVoutOptionInt(VLCWrapper* vlc, std::string option, double value)
{
    if (vlc)
        vlc->setVoutOptionInt(option.c_str(), (int)value);
}

// --- choice levels ----------------------------------------------------------------

void VideoComponent::onVLCOptionIntListMenu(AbstractMenuItem&, std::string option)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    for (const auto& choice : m_vlc->getConfigOptionInfoInt(option.c_str()))
    {
        const bool current = m_vlc->getConfigOptionInt(option.c_str()) == choice.first;
        m_menu->addMenuItem(
            juce::translate(juce::String::fromUTF8(choice.second.c_str())),
            AbstractMenuItem::ActionAndRefresh,
            boost::bind(&VideoComponent::onVLCOptionIntSelect, this, _1, option, choice.first),
            current ? m_itemImage.get() : nullptr);
    }
}

void VideoComponent::onVLCOptionIntSelect(AbstractMenuItem&, std::string option, int value)
{
    setOptionInt(option, value);
}

void VideoComponent::onVLCOptionStringMenu(AbstractMenuItem&, std::string option)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    const std::string current = m_vlc->getConfigOptionString(option.c_str());
    for (const auto& choice : m_vlc->getConfigOptionInfoString(option.c_str()).second)
        m_menu->addMenuItem(
            juce::translate(juce::String::fromUTF8(choice.second.c_str())),
            AbstractMenuItem::ActionAndRefresh,
            boost::bind(&VideoComponent::onVLCOptionStringSelect, this, _1, option, choice.first),
            choice.first == current ? m_itemImage.get() : nullptr);
}

void VideoComponent::onVLCOptionStringSelect(AbstractMenuItem&, std::string option,
                                             std::string value)
{
    if (!m_vlc)
        return;
    m_vlc->setConfigOptionString(option.c_str(), value);
    m_settingsFile.setValue(juce::String(option), juce::String::fromUTF8(value.c_str()));
}

void VideoComponent::onSetVLCOption(AbstractMenuItem&, std::string option, bool value)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    m_vlc->setConfigOptionBool(option.c_str(), value);
    m_settingsFile.setValue(juce::String(option), value);
}

void VideoComponent::setOptionInt(const std::string& option, int value)
{
    if (!m_vlc)
        return;
    m_vlc->setConfigOptionInt(option.c_str(), value);
    m_settingsFile.setValue(juce::String(option), value);
}

// --- editors in call-out boxes ----------------------------------------------------

void VideoComponent::showOptionEditor(std::unique_ptr<juce::Component> editor,
                                      juce::Rectangle<int> area,
                                      std::function<void(juce::Component&)> onClose)
{
    // The box is asynchronous: the menu stays usable behind it and the value
    // is applied once the box is dismissed and deletes its content.
    // Closed, the box leaves the keys to nobody: they go back to the menu.
    juce::CallOutBox::launchAsynchronously(
        std::make_unique<CallOutEditor>(
            std::move(editor),
            [this, onClose = std::move(onClose)](juce::Component& c)
            {
                onClose(c);
                if (m_focusReturn)
                    m_focusReturn->popupClosed();
            },
            *this),
        area, this);
}

void VideoComponent::onVLCOptionIntRangeMenu(AbstractMenuItem&, std::string option,
                                             juce::String format, int minimum, int maximum,
                                             int /*defaultValue*/)
{
    setBrowsingFiles(false);
    if (!m_vlc || !m_menu)
        return;
    const int current = m_vlc->getConfigOptionInt(option.c_str());

    auto slider = std::make_unique<SliderWithInnerLabel>(juce::String(option));
    slider->setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    slider->setSliderStyle(juce::Slider::LinearBar);
    slider->setOpaque(true);
    slider->setAlpha(1.f);
    slider->setRange(minimum, maximum, 1.);
    slider->setValue(current, juce::dontSendNotification);
    slider->setLabelFormat(juce::translate(format));
    slider->setSize(getWidth() / 2, (int)m_menu->getItemHeight());

    const juce::Component* panel = m_menu->asComponent();
    showOptionEditor(std::move(slider), {panel->getX(), 0, panel->getWidth(), getHeight()},
                     [this, option](juce::Component& editor)
                     {
                         const double value = static_cast<juce::Slider&>(editor).getValue();
                         applyRangeOptionValue(option, value);
                     });
}

void VideoComponent::applyRangeOptionValue(const std::string& option, double value)
{
    setOptionInt(option, (int)value);
}

void VideoComponent::onVLCOptionColor(AbstractMenuItem&, std::string option)
{
    setBrowsingFiles(false);
    if (!m_vlc || !m_menu)
        return;
    // The option holds 0xRRGGBB; the selector shows it opaque.
    const juce::uint32 rgb = (juce::uint32)m_vlc->getConfigOptionInt(option.c_str());
    auto selector =
        std::make_unique<juce::ColourSelector>(juce::ColourSelector::showColourspace, 4, 7);
    selector->setCurrentColour(juce::Colour(rgb | 0xff000000u), juce::dontSendNotification);
    selector->setSize(getWidth() / 2, getHeight() / 2);

    showOptionEditor(std::move(selector), m_menu->asComponent()->getBounds(),
                     [this, option](juce::Component& editor)
                     {
                         const juce::Colour colour =
                             static_cast<juce::ColourSelector&>(editor).getCurrentColour();
                         setOptionInt(option, (int)(colour.getARGB() & 0xffffffu));
                     });
}
