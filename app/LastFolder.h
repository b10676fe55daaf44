#pragma once

#include <juce_data_structures/juce_data_structures.h>

class AbstractMenuItem;

// The file browser's last folder ("SETTINGS_LAST_OPEN_PATH"), the one
// "Open" comes back to. A folder counts once the user opens it from the
// level that lists it. A level shown again from the path of opened levels
// (going back a level with Backspace, choosing a path row, the level
// rebuilt in place) changes nothing: backing out of the menu up to the top
// leaves "Open" where the user was, not at "/".
//
// Message thread only.
class LastFolder
{
public:
    explicit LastFolder(juce::PropertySet& settings) : m_settings(settings) {}

    // The level of `folder` has been built for `entry`, the menu entry that
    // ran (a path entry when the level is shown again).
    void listed(const AbstractMenuItem& entry, const juce::File& folder);

private:
    juce::PropertySet& m_settings;
};
