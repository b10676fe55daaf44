#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

class AbstractMenuItem;
class MenuContext;

namespace moravio::menus
{
class EngineOptionMenus;
class SliderMenus;

// The "Video" level: speed, zoom (crop), aspect ratio, video track, picture
// adjustment and deinterlacing. Each level reads the values in force from the
// engine when it is built, so its mark always shows what applies; without an
// engine wrapper they add nothing. Message thread.
class VideoMenu
{
public:
    VideoMenu(MenuContext& context, SliderMenus& sliders, EngineOptionMenus& options)
        : m_context(context), m_sliders(sliders), m_options(options)
    {
    }

    void onMenuVideoOptions(AbstractMenuItem& item);
    void onMenuRatio(AbstractMenuItem& item);
    void onMenuSetAspectRatio(AbstractMenuItem& item, juce::String ratio); // "" = media's own
    void onMenuCropList(AbstractMenuItem& item);
    // Automatic cropping off, then the crop, kept under "SETTINGS_CROP".
    void onMenuCrop(AbstractMenuItem& item, std::string crop);
    void onMenuVideoTrackList(AbstractMenuItem& item);
    void onMenuVideoTrack(AbstractMenuItem& item, int id);
    void onMenuVideoAdjustOptions(AbstractMenuItem& item);
    void onMenuVideoAdjust(AbstractMenuItem& item); // toggles the adjustment filter

private:
    MenuContext& m_context;
    SliderMenus& m_sliders;
    EngineOptionMenus& m_options;
};
} // namespace moravio::menus
