#pragma once

#include "app/PlayerCommand.h"

#include <string>

class AbstractMenuItem;
class MenuContext;

namespace moravio::menus
{
class EngineOptionMenus;

// The "Player" level: window mode, the interface language, the size of the
// menu text, hardware decoding, marking an item as watched or new, and the
// next-episode card. Each choice takes effect at once and is
// stored in the settings, from which the window restores it at the next
// start: the menu text size in percent ("SETTINGS_FONT_SIZE"), the language
// ("SETTINGS_LANG", which also retranslates the control bar). Choices rebuild
// their level, so the marks follow the new values. Message thread.
class PlayerMenu
{
public:
    PlayerMenu(MenuContext& context, EngineOptionMenus& options)
        : m_context(context), m_options(options)
    {
    }

    void onPlayerOptions(AbstractMenuItem& item);
    void onMenuFullscreen(AbstractMenuItem& item, bool fullScreen);
    // "Mark as watched" or "Mark as new" (the command's action picks the item).
    void onMark(AbstractMenuItem& item, PlayerCommand command);
    // The card that offers a series' next episode at an item's end, on or off.
    void onNextEpisodeCard(AbstractMenuItem& item, bool shown);
    void onPlayerFonSize(AbstractMenuItem& item);
    void onSetPlayerFonSize(AbstractMenuItem& item, int percent);
    void onLanguageOptions(AbstractMenuItem& item);
    void onLanguageSelect(AbstractMenuItem& item, std::string name);
    // The poster service's key, typed on screen (never shown).
    void onPosterServiceKey(AbstractMenuItem& item);

private:
    MenuContext& m_context;
    EngineOptionMenus& m_options;
};
} // namespace moravio::menus
