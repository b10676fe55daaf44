/*
 * Builds the menu levels over one shared context, hands the set to the window and forwards the
 * root rows to the root level.
 */
#include "PlayerMenus.h"

#include "app/VideoComponent.h"

namespace moravio::menus
{
// Members are built in the order the class declares them, so a level must be declared after those
// passed to it.
PlayerMenus::PlayerMenus(MenuContext& context)
    : m_context(context), m_options(context), m_sliders(context), m_upnp(context),
      m_files(context, m_upnp), m_nowPlaying(context), m_seeker(context),
      m_subtitles(context, m_files, m_seeker, m_sliders, m_options),
      m_video(context, m_sliders, m_options), m_sound(context, m_sliders),
      m_player(context, m_options),
      m_root(context, {m_files, m_nowPlaying, m_subtitles, m_video, m_sound, m_player})
{
}

PlayerMenus& PlayerMenus::attachTo(VideoComponent& window)
{
    auto menus = std::make_unique<PlayerMenus>(window.menuContext());
    // Taken before the move, which changes the owner but not the object's address.
    PlayerMenus& attached = *menus;
    window.setMenus(std::move(menus));
    return attached;
}

void PlayerMenus::addRootRows(AbstractMenuItem& item)
{
    m_root.onMenuRoot(item);
}
} // namespace moravio::menus
