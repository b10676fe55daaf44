// The "Video" level: speed, zoom (crop), aspect ratio, video track, picture
// adjustment and deinterlacing. Each level reads the values in force from the
// engine when it is built, so its mark always shows what applies.
#include "VideoMenu.h"

#include "app/MenuContext.h"
#include "app/MenuIcons.h"
#include "app/Settings.h"
#include "engine/VLCWrapper.h"
#include "menu/AbstractMenu.h"
#include "menus/EngineOptionMenus.h"
#include "menus/MenuRows.h"
#include "menus/SliderMenus.h"

#include <boost/bind/bind.hpp>

namespace moravio::menus
{
namespace settings = moravio::settings;

using boost::placeholders::_1;
using boost::placeholders::_2;

namespace
{
// The ratios offered, after "Original" (the media's own ratio, ""): the label
// and the value the engine takes, which has whole numbers only.
const struct
{
    const char* label;
    const char* engineValue;
} aspectRatios[] = {{"1:1", "1:1"},        {"4:3", "4:3"},        {"16:10", "16:10"},
                    {"16:9", "16:9"},      {"2.21:1", "221:100"}, {"2.35:1", "235:100"},
                    {"2.39:1", "239:100"}, {"5:4", "5:4"}};

// What the engine takes for a ratio as labelled ("2.35:1" is "235:100").
juce::String engineRatio(const juce::String& ratio)
{
    // Matches the label exactly, so "2.35:1" gives "235:100", while "16:9" gives itself.
    for (const auto& r : aspectRatios)
        if (ratio == r.label)
            return r.engineValue;
    // The empty ratio of "Original" is not in the table and passes through unchanged, so the
    // engine gets "" for the media's own ratio.
    return ratio;
}
} // namespace

// Only binds handlers to rows: the engine is not asked here, so these rows appear even without one
// and each handler checks for itself. The bindings hold `this`, m_sliders and m_options by
// address, so all three must outlive the rows.
void VideoMenu::onMenuVideoOptions(AbstractMenuItem&)
{
    m_context.setBrowsingFiles(false);
    const auto opens = AbstractMenuItem::ActionOpensLevel;
    addRows(
        m_context.menu(),
        {
            {"Speed", opens, boost::bind(&SliderMenus::onMenuRateListAndSlider, &m_sliders, _1)},
            {"Zoom", opens, boost::bind(&VideoMenu::onMenuCropList, this, _1)},
            {"Aspect Ratio", opens, boost::bind(&VideoMenu::onMenuRatio, this, _1)},
            {"Select Track", opens, boost::bind(&VideoMenu::onMenuVideoTrackList, this, _1)},
            {"Adjust", opens, boost::bind(&VideoMenu::onMenuVideoAdjustOptions, this, _1)},
            {"Deinterlace", opens,
             boost::bind(&EngineOptionMenus::onVLCOptionIntListMenu, &m_options, _1,
                         std::string(settings::deinterlace.name))},
            {"Deint. mode", opens,
             boost::bind(&EngineOptionMenus::onVLCOptionStringMenu, &m_options, _1,
                         std::string(settings::deinterlaceMode.name))},
        });
}

// Each row carries the ratio as labelled and onMenuSetAspectRatio() turns it into the engine's
// form when the row is chosen. The mark is found the other way round: with "235:100" in force, the
// row "2.35:1" is marked because engineRatio("2.35:1") gives the same text. A ratio in force that
// is not in the list leaves every row unmarked.
void VideoMenu::onMenuRatio(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    // Comes before the engine check, so the browsing flag is cleared even when the level stays
    // empty.
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    const juce::String current = juce::String::fromUTF8(vlc->getAspect().c_str());
    // Captures by reference, which is fine because it runs only inside this method; the ratio
    // itself is bound by value into the row.
    auto addRatio = [&](const juce::String& label, const juce::String& ratio)
    {
        m_context.menu().addMenuItem(
            label, AbstractMenuItem::ActionAndRefresh,
            boost::bind(&VideoMenu::onMenuSetAspectRatio, this, _1, ratio),
            current == engineRatio(ratio) ? m_context.icons().get(MenuIcon::item) : nullptr);
    };
    addRatio(juce::translate("Original"), {});
    for (const auto& ratio : aspectRatios)
        addRatio(ratio.label, ratio.label);
}

// Takes a label from the table or "", not the engine's form, and converts it here. Unlike the
// crop, the ratio is not written to the settings.
void VideoMenu::onMenuSetAspectRatio(AbstractMenuItem&, juce::String ratio)
{
    VLCWrapper* const vlc = m_context.engine();
    if (vlc)
        vlc->setAspect(engineRatio(ratio).toRawUTF8());
}

// The rows come from the engine's own list, and each crop string is passed back to it untouched.
// An empty crop is shown as "Original", since it would otherwise be a row without a label.
void VideoMenu::onMenuCropList(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    const std::string current = vlc->getCrop();
    for (const std::string& crop : vlc->getCropList())
        m_context.menu().addMenuItem(
            crop.empty() ? juce::translate("Original") : juce::String::fromUTF8(crop.c_str()),
            AbstractMenuItem::ActionAndRefresh, boost::bind(&VideoMenu::onMenuCrop, this, _1, crop),
            crop == current ? m_context.icons().get(MenuIcon::item) : nullptr);
}

void VideoMenu::onMenuCrop(AbstractMenuItem&, std::string crop)
{
    VLCWrapper* const vlc = m_context.engine();
    if (!vlc)
        return;
    // A chosen zoom replaces automatic cropping, which would otherwise
    // override it.
    vlc->setAutoCrop(false);
    // The engine gets the crop before it is stored; without an engine the method has already
    // returned, so the stored value stays as it was.
    vlc->setCrop(crop);
    settings::set(m_context.settings(), settings::crop, juce::String::fromUTF8(crop.c_str()));
}

// The list and the current track are read together, so the mark fits the rows. The second
// placeholder is the track id, filled in for the row that is chosen.
void VideoMenu::onMenuVideoTrackList(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (vlc)
        addTrackRows(m_context.menu(), vlc->getVideoTrackList(), vlc->getVideoTrack(),
                     boost::bind(&VideoMenu::onMenuVideoTrack, this, _1, _2),
                     m_context.icons().get(MenuIcon::item));
}

void VideoMenu::onMenuVideoTrack(AbstractMenuItem&, int id)
{
    VLCWrapper* const vlc = m_context.engine();
    if (vlc)
        vlc->setVideoTrack(id);
}

// "Enable" is marked while the adjustment filter is on. The slider rows are added whether it is on
// or off.
void VideoMenu::onMenuVideoAdjustOptions(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    m_context.setBrowsingFiles(false);
    if (!vlc)
        return;
    m_context.menu().addMenuItem(juce::translate("Enable"), AbstractMenuItem::ActionAndRefresh,
                                 boost::bind(&VideoMenu::onMenuVideoAdjust, this, _1),
                                 vlc->getVideoAdjust() ? m_context.icons().get(MenuIcon::item)
                                                       : nullptr);
    const auto only = AbstractMenuItem::ActionOnly;
    addRows(
        m_context.menu(),
        {
            {"Contrast", only, boost::bind(&SliderMenus::onMenuVideoContrast, &m_sliders, _1)},
            {"Brightness", only, boost::bind(&SliderMenus::onMenuVideoBrightness, &m_sliders, _1)},
            {"Saturation", only, boost::bind(&SliderMenus::onMenuVideoSaturation, &m_sliders, _1)},
            {"Hue", only, boost::bind(&SliderMenus::onMenuVideoHue, &m_sliders, _1)},
            {"Gamma", only, boost::bind(&SliderMenus::onMenuVideoGamma, &m_sliders, _1)},
        });
}

// Reads the state at the moment of the choice rather than when the row was built, so it flips what
// is in force even if the filter was switched elsewhere in between.
void VideoMenu::onMenuVideoAdjust(AbstractMenuItem&)
{
    VLCWrapper* const vlc = m_context.engine();
    if (vlc)
        vlc->setVideoAdjust(!vlc->getVideoAdjust());
}
} // namespace moravio::menus
