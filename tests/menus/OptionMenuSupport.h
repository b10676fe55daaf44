#pragma once

#include "MenuTestSupport.h"
#include "engine/VLCWrapper.h"

#include <string>
#include <vector>

namespace moravio::test
{
// Engine options are engine-wide and outlive a window: the menus' tests put
// back every option they change, so later tests start from the same engine.
class OptionMenuFixture : public MenuFixture
{
protected:
    void TearDown() override
    {
        MenuFixture::TearDown();
        VLCWrapper vlc;
        for (const auto& option : m_strings)
            vlc.setConfigOptionString(option.first.c_str(), option.second);
        for (const auto& option : m_ints)
            vlc.setConfigOptionInt(option.first.c_str(), option.second);
    }

    // Call before the test changes the option (booleans are ints).
    void keepString(const char* name)
    {
        VLCWrapper vlc;
        m_strings.emplace_back(name, vlc.getConfigOptionString(name));
    }
    void keepInt(const char* name)
    {
        VLCWrapper vlc;
        m_ints.emplace_back(name, vlc.getConfigOptionInt(name));
    }

    // Chooses each label in turn, each in the level the previous one opened.
    void chooseEach(std::initializer_list<const char*> labels)
    {
        for (const char* label : labels)
            choose(label);
    }
    // The labels of the current level that carry a mark.
    juce::StringArray marked()
    {
        juce::StringArray labels;
        for (int i = 0; i < menu().levelList().size(); ++i)
            if (menu().levelList().getItem(i).getIcon() != nullptr)
                labels.add(menu().levelList().getItem(i).getName());
        return labels;
    }
    juce::PropertiesFile& settings() { return window->getSettings(); }

private:
    std::vector<std::pair<std::string, std::string>> m_strings;
    std::vector<std::pair<std::string, int>> m_ints;
};
} // namespace moravio::test
