#pragma once

class AbstractMenuItem;
class MenuContext;

namespace moravio::menus
{
class FileBrowserMenu;
class NowPlayingMenu;
class PlayerMenu;
class SoundMenu;
class SubtitleMenu;
class VideoMenu;

// The root level of the overlay menu: the six top-level menus and "Exit".
// Message thread.
class RootMenu
{
public:
    struct Levels
    {
        FileBrowserMenu& files;
        NowPlayingMenu& nowPlaying;
        SubtitleMenu& subtitles;
        VideoMenu& video;
        SoundMenu& sound;
        PlayerMenu& player;
    };

    RootMenu(MenuContext& context, Levels levels) : m_context(context), m_levels(levels) {}

    void onMenuRoot(AbstractMenuItem& item);

private:
    MenuContext& m_context;
    Levels m_levels;
};
} // namespace moravio::menus
