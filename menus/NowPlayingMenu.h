#pragma once

class AbstractMenuItem;
class MenuContext;

namespace moravio::menus
{
// "Now playing": the playlist with the item being played marked; choosing
// an item plays it from where that media was last left. Message thread.
class NowPlayingMenu
{
public:
    explicit NowPlayingMenu(MenuContext& context) : m_context(context) {}

    void onShowPlaylist(AbstractMenuItem& item);

private:
    MenuContext& m_context;
};
} // namespace moravio::menus
