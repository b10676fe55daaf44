#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class AbstractMenuItem;
class MenuContext;

namespace moravio::menus
{
class EngineOptionMenus;
class FileBrowserMenu;
class SliderMenus;
class SubtitleSeekerMenu;

// The "Subtitles" level: the subtitle tracks of the media being played, the
// subtitle file browser, the online search, the delay, the position, and the
// look of the rendered text (engine options read when the renderer starts,
// so a change shows from the next item on). Message thread.
class SubtitleMenu
{
public:
    SubtitleMenu(MenuContext& context, FileBrowserMenu& files, SubtitleSeekerMenu& seeker,
                 SliderMenus& sliders, EngineOptionMenus& options)
        : m_context(context), m_files(files), m_seeker(seeker), m_sliders(sliders),
          m_options(options)
    {
    }

    void onMenuSubtitleMenu(AbstractMenuItem& item);
    void onMenuSubtitleSelect(AbstractMenuItem& item, int trackId); // -1 hides subtitles
    void onMenuSubtitlePosition(AbstractMenuItem& item);
    // A level of the subtitle file browser; stored as the last folder as the
    // file browser stores it.
    void onMenuOpenSubtitleFolder(AbstractMenuItem& item, juce::File folder);
    // Closes the menu later and loads the file into the engine; nothing for a folder.
    void onMenuOpenSubtitleFile(AbstractMenuItem& item, juce::File file);

private:
    MenuContext& m_context;
    FileBrowserMenu& m_files;
    SubtitleSeekerMenu& m_seeker;
    SliderMenus& m_sliders;
    EngineOptionMenus& m_options;
};
} // namespace moravio::menus
