#pragma once

#include "menu/AbstractMenuItem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <boost/function.hpp>

#include <string>
#include <utility>
#include <vector>

class AbstractMenu;

namespace moravio::menus
{
// One row of a menu level that does not depend on the media or the folder:
// its English label (translated when the level is built), what choosing it
// does to the menu, its action and its icon (null for none; not owned).
struct MenuRow
{
    const char* label;
    AbstractMenuItem::ActionEffect effect;
    AbstractAction action;
    const juce::Drawable* icon = nullptr;
};

// Adds the rows to the menu's current level, in order, each label through
// the current translation. Message thread.
void addRows(AbstractMenu& menu, const std::vector<MenuRow>& rows);

// (id, name) of each track, as the engine lists them.
using TrackRows = std::vector<std::pair<int, std::string>>;

// One row per track, named as the engine names it, the current one marked
// with `mark`; choosing one runs `choose` with its id.
void addTrackRows(AbstractMenu& menu, const TrackRows& tracks, int current,
                  const boost::function<void(AbstractMenuItem&, int)>& choose,
                  const juce::Drawable* mark);
} // namespace moravio::menus
