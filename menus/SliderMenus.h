#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

class AbstractMenuItem;
class MenuContext;
class VLCWrapper;

namespace moravio::menus
{
// The menu's rows that bring up the control bar's secondary slider: the
// picture adjustments, the delays, the quick lists of volumes and speeds,
// the subtitle position. Each first leaves file-browsing mode and does
// nothing without an engine wrapper. Values in the setting's unit: volume
// and speed in percent, delays in seconds, picture adjustments as the
// engine's. Message thread.
class SliderMenus
{
public:
    explicit SliderMenus(MenuContext& context) : m_context(context) {}

    void onMenuVideoContrast(AbstractMenuItem& item);
    void onMenuVideoBrightness(AbstractMenuItem& item);
    void onMenuVideoHue(AbstractMenuItem& item);
    void onMenuVideoSaturation(AbstractMenuItem& item);
    void onMenuVideoGamma(AbstractMenuItem& item);
    void onMenuShiftAudioSlider(AbstractMenuItem& item);
    void onMenuShiftSubtitlesSlider(AbstractMenuItem& item);
    // Sets the volume and keeps it under "SETTINGS_VOLUME" for later media.
    void onMenuAudioVolume(AbstractMenuItem& item, double volume);
    void onMenuRate(AbstractMenuItem& item, double percent);
    // Show the slider and fill the current menu level with fixed values.
    void onMenuAudioVolumeListAndSlider(AbstractMenuItem& item);
    void onMenuRateListAndSlider(AbstractMenuItem& item);
    // The label is the English format (the panel translates it); the value
    // is handed to the video output option truncated to an int.
    void onMenuVoutIntOption(AbstractMenuItem& item, juce::String label, std::string optionName,
                             double value, double resetValue, double minimum, double maximum,
                             double interval, double shiftStep);
    // Automatic: above the control bar; custom: the margin on the slider.
    // Kept under "SETTINGS_AUTO_SUBTITLES_HEIGHT".
    void onMenuSubtitlePositionMode(AbstractMenuItem& item, bool automatic);

private:
    // A picture adjustment on the panel (resetValue < 0: the value it
    // opens with).
    struct PictureSlider
    {
        const char* label;
        double (VLCWrapper::*getter)() const;
        void (VLCWrapper::*setter)(double);
        double resetValue;
        double maximum;
        double interval;
    };
    static const PictureSlider pictureSliders[5];

    void showPictureSlider(int index);
    // The panel's adjust mode over the picture adjustments, from index.
    void adjustPicture(int index);
    // onMenuVoutIntOption's panel.
    void showVoutIntSlider(juce::String label, std::string optionName, double value,
                           double resetValue, double minimum, double maximum, double interval,
                           double shiftStep);
    void addQuickList(const int* values, int count, double current,
                      void (SliderMenus::*handler)(AbstractMenuItem&, double));

    MenuContext& m_context;
};
} // namespace moravio::menus
