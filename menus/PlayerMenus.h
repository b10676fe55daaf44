#pragma once

#include "app/MenuContext.h"
#include "app/MenuLevels.h"
#include "menus/EngineOptionMenus.h"
#include "menus/FileBrowserMenu.h"
#include "menus/NowPlayingMenu.h"
#include "menus/PlayerMenu.h"
#include "menus/RootMenu.h"
#include "menus/SliderMenus.h"
#include "menus/SoundMenu.h"
#include "menus/SubtitleMenu.h"
#include "menus/SubtitleSeekerMenu.h"
#include "menus/UPNPMenu.h"
#include "menus/VideoMenu.h"

class VideoComponent;

namespace moravio::menus
{
// The player's menus, each level's builder over the window's menu context,
// wired to one another. Owned by the window they fill. Message thread.
class PlayerMenus : public MenuLevels
{
public:
    explicit PlayerMenus(MenuContext& context);

    // Makes the menus over the window's context and hands them to the window;
    // the reference lives as long as the window.
    static PlayerMenus& attachTo(VideoComponent& window);

    void addRootRows(AbstractMenuItem& item) override;

    FileBrowserMenu& fileBrowser() { return m_files; }
    SubtitleMenu& subtitles() { return m_subtitles; }
    SubtitleSeekerMenu& subtitleSeeker() { return m_seeker; }
    SoundMenu& sound() { return m_sound; }
    VideoMenu& video() { return m_video; }
    PlayerMenu& player() { return m_player; }
    SliderMenus& sliders() { return m_sliders; }
    EngineOptionMenus& engineOptions() { return m_options; }
    NowPlayingMenu& nowPlaying() { return m_nowPlaying; }
    MenuContext& context() { return m_context; }

private:
    MenuContext& m_context;
    EngineOptionMenus m_options;
    SliderMenus m_sliders;
    UPNPMenu m_upnp;
    FileBrowserMenu m_files;
    NowPlayingMenu m_nowPlaying;
    SubtitleSeekerMenu m_seeker;
    SubtitleMenu m_subtitles;
    VideoMenu m_video;
    SoundMenu m_sound;
    PlayerMenu m_player;
    RootMenu m_root;
};
} // namespace moravio::menus
