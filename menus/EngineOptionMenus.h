#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

class AbstractMenuItem;
class MenuContext;
class VLCWrapper;

namespace moravio::menus
{
// The change action of the video-output sliders: hands the value, truncated
// to an int, to the current video output's option. Stores nothing; nothing
// without a wrapper. Message thread.
void setVoutOptionInt(VLCWrapper* vlc, std::string option, double value);

// Levels and editors generated from the engine's own description of an
// option: integer and string choices, a range slider and a colour selector
// in call-out boxes, and booleans. Level builders leave file-browsing mode
// and mark the value in force, read from the engine on every rebuild;
// without an engine wrapper they add nothing. Every choice is applied at
// once and stored under the option's engine name. Message thread.
class EngineOptionMenus
{
public:
    explicit EngineOptionMenus(MenuContext& context) : m_context(context) {}

    void onVLCOptionIntListMenu(AbstractMenuItem& item, std::string option);
    void onVLCOptionIntSelect(AbstractMenuItem& item, std::string option, int value);
    void onVLCOptionStringMenu(AbstractMenuItem& item, std::string option);
    void onVLCOptionStringSelect(AbstractMenuItem& item, std::string option, std::string value);
    // Editors in an asynchronous call-out box over the window; the value is
    // applied and stored once the box is dismissed (nothing if the window
    // goes first). format: printf-style, filled with the slider value.
    void onVLCOptionIntRangeMenu(AbstractMenuItem& item, std::string option, juce::String format,
                                 int minimum, int maximum, int defaultValue);
    void onVLCOptionColor(AbstractMenuItem& item, std::string option); // option holds 0xRRGGBB
    void onSetVLCOption(AbstractMenuItem& item, std::string option, bool value);
    // The range editor's closing step: the value truncated to an int.
    void applyRangeOptionValue(const std::string& option, double value);

private:
    void setOptionInt(const std::string& option, int value);
    void showOptionEditor(std::unique_ptr<juce::Component> editor, juce::Rectangle<int> area,
                          std::function<void(juce::Component&)> onClose);

    MenuContext& m_context;
};
} // namespace moravio::menus
