// Levels and editors generated from the engine's own description of an
// option: integer and string choices, a range slider and a colour selector in
// call-out boxes, and booleans. Every choice is applied to the engine at once
// and stored in the settings under the option's engine name.
#include "EngineOptionMenus.h"

#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "controls/SliderWithInnerLabel.h"
#include "engine/VLCWrapper.h"
#include "menu/AbstractMenu.h"
#include "menus/CallOutEditor.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <boost/bind/bind.hpp>

namespace moravio::menus
{
using boost::placeholders::_1;

void setVoutOptionInt(VLCWrapper* vlc, std::string option, double value)
{
    // The cast drops the fraction towards zero: 1.9 becomes 1 and -1.9 becomes -1.
    if (vlc)
        vlc->setVoutOptionInt(option.c_str(), (int)value);
}

// --- choice levels ----------------------------------------------------------------

void EngineOptionMenus::onVLCOptionIntListMenu(AbstractMenuItem&, std::string option)
{
    // Fetched on each call and tested, because the context can have no engine.
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    for (const auto& choice : vlc->getConfigOptionInfoInt(option.c_str()))
    {
        // The number in choice.first is compared, bound and stored, while choice.second is only
        // the label. If the engine's value matches no choice, no row is marked.
        const bool current = vlc->getConfigOptionInt(option.c_str()) == choice.first;
        m_context.menu().addMenuItem(
            juce::translate(juce::String::fromUTF8(choice.second.c_str())),
            AbstractMenuItem::ActionAndRefresh,
            boost::bind(&EngineOptionMenus::onVLCOptionIntSelect, this, _1, option, choice.first),
            current ? m_context.icons().get(MenuIcon::item) : nullptr);
    }
}

void EngineOptionMenus::onVLCOptionIntSelect(AbstractMenuItem&, std::string option, int value)
{
    // The row was added with the refreshing effect, so the mark follows the value the engine then
    // reports.
    setOptionInt(option, value);
}

void EngineOptionMenus::onVLCOptionStringMenu(AbstractMenuItem&, std::string option)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    // Copied into a std::string so that the comparison below is by content, and read once because
    // adding rows does not change it.
    const std::string current = vlc->getConfigOptionString(option.c_str());
    for (const auto& choice : vlc->getConfigOptionInfoString(option.c_str()).second)
        m_context.menu().addMenuItem(juce::translate(juce::String::fromUTF8(choice.second.c_str())),
                                     AbstractMenuItem::ActionAndRefresh,
                                     boost::bind(&EngineOptionMenus::onVLCOptionStringSelect, this,
                                                 _1, option, choice.first),
                                     choice.first == current ? m_context.icons().get(MenuIcon::item)
                                                             : nullptr);
}

void EngineOptionMenus::onVLCOptionStringSelect(AbstractMenuItem&, std::string option,
                                                std::string value)
{
    // Without an engine the setting is left alone too, so a choice is not stored unless it was
    // also handed to the engine.
    VLCWrapper* const vlc = m_context.engine();
    if (!vlc)
        return;
    vlc->setConfigOptionString(option.c_str(), value);
    // The engine gets the value's bytes unchanged; the settings get the same bytes decoded as
    // UTF-8.
    m_context.settings().setValue(juce::String(option), juce::String::fromUTF8(value.c_str()));
}

void EngineOptionMenus::onSetVLCOption(AbstractMenuItem&, std::string option, bool value)
{
    // Unlike the list handlers, a boolean has no level of its own: the row calls this directly
    // with the value to set, so browsing mode is left here.
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    vlc->setConfigOptionBool(option.c_str(), value);
    m_context.settings().setValue(juce::String(option), value);
}

// Common end of the integer list, the range slider and the colour selector: engine first, then the
// settings under the same name.
void EngineOptionMenus::setOptionInt(const std::string& option, int value)
{
    VLCWrapper* const vlc = m_context.engine();
    if (!vlc)
        return;
    vlc->setConfigOptionInt(option.c_str(), value);
    m_context.settings().setValue(juce::String(option), value);
}

// --- editors in call-out boxes ----------------------------------------------------

void EngineOptionMenus::showOptionEditor(std::unique_ptr<juce::Component> editor,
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
                // The value must be applied before the context hears that the popup closed, and
                // while the editor still exists. CallOutEditor skips this whole callback if the
                // window was deleted first, so neither call then reaches the context.
                onClose(c);
                m_context.popupClosed();
            },
            m_context.window()),
        area, &m_context.window());
}

void EngineOptionMenus::onVLCOptionIntRangeMenu(AbstractMenuItem&, std::string option,
                                                juce::String format, int minimum, int maximum,
                                                int /*defaultValue*/)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    // The engine's present value is the starting position; the option's default is not used.
    const int current = vlc->getConfigOptionInt(option.c_str());

    auto slider = std::make_unique<SliderWithInnerLabel>(juce::String(option));
    slider->setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    slider->setSliderStyle(juce::Slider::LinearBar);
    slider->setOpaque(true);
    slider->setAlpha(1.f);
    // The interval of 1 from a whole minimum keeps the slider on whole numbers, so the later cast
    // to int loses nothing: -5 to 5 gives -5, -4 and so on up to 5.
    slider->setRange(minimum, maximum, 1.);
    // Has to follow setRange, since a new slider runs from 0 to 10 and would cut 50 down to 10. A
    // value outside the option's range shows at the nearer end and is applied as such on closing:
    // with 0 to 100, 150 becomes 100.
    slider->setValue(current, juce::dontSendNotification);
    slider->setLabelFormat(juce::translate(format));
    // Sized before it is handed over, because CallOutEditor takes its own size from the editor.
    slider->setSize(m_context.window().getWidth() / 2, (int)m_context.menu().getItemHeight());

    const juce::Component* panel = m_context.menu().asComponent();
    // The area the box points at is the panel's columns over the full window height. Moving the
    // slider does not reach the engine; the value is read once, on closing, however the box was
    // dismissed.
    showOptionEditor(std::move(slider),
                     {panel->getX(), 0, panel->getWidth(), m_context.window().getHeight()},
                     [this, option](juce::Component& editor)
                     {
                         // The component passed back is the slider created above, which is what
                         // makes the cast valid; change both together.
                         const double value = static_cast<juce::Slider&>(editor).getValue();
                         applyRangeOptionValue(option, value);
                     });
}

void EngineOptionMenus::applyRangeOptionValue(const std::string& option, double value)
{
    setOptionInt(option, (int)value);
}

void EngineOptionMenus::onVLCOptionColor(AbstractMenuItem&, std::string option)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    // The option holds 0xRRGGBB; the selector shows it opaque.
    const juce::uint32 rgb = (juce::uint32)vlc->getConfigOptionInt(option.c_str());
    // Only the colour space is shown, without channel or alpha sliders, as the option has no room
    // for alpha.
    auto selector =
        std::make_unique<juce::ColourSelector>(juce::ColourSelector::showColourspace, 4, 7);
    // Without the added alpha the colour would be fully transparent: 0xFF8000 becomes 0xFFFF8000.
    selector->setCurrentColour(juce::Colour(rgb | 0xff000000u), juce::dontSendNotification);
    selector->setSize(m_context.window().getWidth() / 2, m_context.window().getHeight() / 2);

    showOptionEditor(std::move(selector), m_context.menu().asComponent()->getBounds(),
                     [this, option](juce::Component& editor)
                     {
                         const juce::Colour colour =
                             static_cast<juce::ColourSelector&>(editor).getCurrentColour();
                         // Takes the alpha off again, so 0xFFFF8000 is stored as 0xFF8000
                         // (16744448), which is positive as an int.
                         setOptionInt(option, (int)(colour.getARGB() & 0xffffffu));
                     });
}
} // namespace moravio::menus
