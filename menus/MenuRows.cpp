/*
 * Turns prepared rows and engine tracks into menu entries; fixed labels are translated, while
 * track names are only made readable.
 */
#include "MenuRows.h"

#include "files/FolderListing.h"
#include "menu/AbstractMenu.h"

#include <boost/bind/bind.hpp>

namespace moravio::menus
{
void addRows(AbstractMenu& menu, const std::vector<MenuRow>& rows)
{
    for (const auto& row : rows)
        menu.addMenuItem(juce::translate(row.label), row.effect, row.action, row.icon);
}

void addTrackRows(AbstractMenu& menu, const TrackRows& tracks, int current,
                  const boost::function<void(AbstractMenuItem&, int)>& choose,
                  const juce::Drawable* mark)
{
    // Each entry binds its own track id. If no id equals current, no entry is marked.
    for (const auto& track : tracks)
        menu.addMenuItem(readableName(track.second), AbstractMenuItem::ActionAndRefresh,
                         boost::bind(choose, boost::placeholders::_1, track.first),
                         track.first == current ? mark : nullptr);
}
} // namespace moravio::menus
