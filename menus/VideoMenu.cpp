// The "Video" level: speed, zoom (crop), aspect ratio, video track, picture
// adjustment and deinterlacing. Each level reads the values in force from the
// engine when it is built, so its mark always shows what applies.
#include "app/VideoComponent.h"

#include "app/Settings.h"
#include "engine/VLCWrapper.h"
#include "menu/AbstractMenu.h"
#include "menu/FolderListing.h"

#include <boost/bind/bind.hpp>

namespace settings = moravio::settings;

using boost::placeholders::_1;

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
    // A ratio that is not in the table is returned unchanged, which is what carries the empty
    // string of "Original" through to the engine.
    for (const auto& r : aspectRatios)
        if (ratio == r.label)
            return r.engineValue;
    return ratio;
}
} // namespace

void VideoComponent::onMenuVideoOptions(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    const auto opens = AbstractMenuItem::ActionOpensLevel;
    m_menu->addMenuItem(juce::translate("Speed"), opens,
                        boost::bind(&VideoComponent::onMenuRateListAndSlider, this, _1), nullptr);
    m_menu->addMenuItem(juce::translate("Zoom"), opens,
                        boost::bind(&VideoComponent::onMenuCropList, this, _1), nullptr);
    m_menu->addMenuItem(juce::translate("Aspect Ratio"), opens,
                        boost::bind(&VideoComponent::onMenuRatio, this, _1), nullptr);
    m_menu->addMenuItem(juce::translate("Select Track"), opens,
                        boost::bind(&VideoComponent::onMenuVideoTrackList, this, _1), nullptr);
    m_menu->addMenuItem(juce::translate("Adjust"), opens,
                        boost::bind(&VideoComponent::onMenuVideoAdjustOptions, this, _1), nullptr);
    // The two deinterlace levels are general option menus that get their setting by name. The name
    // is copied into a std::string so that the bound action owns it.
    m_menu->addMenuItem(juce::translate("Deinterlace"), opens,
                        boost::bind(&VideoComponent::onVLCOptionIntListMenu, this, _1,
                                    std::string(settings::deinterlace.name)),
                        nullptr);
    m_menu->addMenuItem(juce::translate("Deint. mode"), opens,
                        boost::bind(&VideoComponent::onVLCOptionStringMenu, this, _1,
                                    std::string(settings::deinterlaceMode.name)),
                        nullptr);
}

void VideoComponent::onMenuRatio(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    const juce::String current = juce::String::fromUTF8(m_vlc->getAspect().c_str());
    // The mark is found by comparing in the engine's form. When the engine holds "235:100", the
    // entry "2.35:1" has to go through engineRatio to match; comparing the labels themselves would
    // never mark the three decimal ratios. The action is bound to the label form and converts it
    // later.
    auto addRatio = [&](const juce::String& label, const juce::String& ratio)
    {
        m_menu->addMenuItem(label, AbstractMenuItem::ActionAndRefresh,
                            boost::bind(&VideoComponent::onMenuSetAspectRatio, this, _1, ratio),
                            current == engineRatio(ratio) ? m_itemImage.get() : nullptr);
    };
    // The empty ratio stands for the media's own, so "Original" is marked while the engine reports
    // an empty aspect.
    addRatio(juce::translate("Original"), {});
    for (const auto& ratio : aspectRatios)
        addRatio(ratio.label, ratio.label);
}

// Takes the ratio as labelled, or empty, and converts it here. Nothing is saved to the settings,
// unlike the zoom in onMenuCrop.
void VideoComponent::onMenuSetAspectRatio(AbstractMenuItem&, juce::String ratio)
{
    if (m_vlc)
        m_vlc->setAspect(engineRatio(ratio).toRawUTF8());
}

// The choices come from the engine, so the value bound to an entry is the very string the engine
// listed, and the mark is an exact comparison with getCrop. An empty string is shown as
// "Original".
void VideoComponent::onMenuCropList(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    const std::string current = m_vlc->getCrop();
    for (const std::string& crop : m_vlc->getCropList())
        m_menu->addMenuItem(crop.empty() ? juce::translate("Original")
                                         : juce::String::fromUTF8(crop.c_str()),
                            AbstractMenuItem::ActionAndRefresh,
                            boost::bind(&VideoComponent::onMenuCrop, this, _1, crop),
                            crop == current ? m_itemImage.get() : nullptr);
}

void VideoComponent::onMenuCrop(AbstractMenuItem&, std::string crop)
{
    if (!m_vlc)
        return;
    // A chosen zoom replaces automatic cropping, which would otherwise
    // override it.
    m_vlc->setAutoCrop(false);
    m_vlc->setCrop(crop);
    // Stored after the engine has been given the value, and not at all when there is no engine,
    // since the method has returned by then.
    settings::set(m_settingsFile, settings::crop, juce::String::fromUTF8(crop.c_str()));
}

// The handler decides what choosing an entry switches, so one loop can serve several kinds of
// track. Entries are bound and marked by the track's id, the first of the pair, not by its
// position in the list, so the ids need not be consecutive.
void VideoComponent::addTrackEntries(const std::vector<std::pair<int, std::string>>& tracks,
                                     int current,
                                     void (VideoComponent::*handler)(AbstractMenuItem&, int))
{
    for (const auto& track : tracks)
        m_menu->addMenuItem(readableName(track.second), AbstractMenuItem::ActionAndRefresh,
                            boost::bind(handler, this, _1, track.first),
                            track.first == current ? m_itemImage.get() : nullptr);
}

void VideoComponent::onMenuVideoTrackList(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    if (m_vlc)
        addTrackEntries(m_vlc->getVideoTrackList(), m_vlc->getVideoTrack(),
                        &VideoComponent::onMenuVideoTrack);
}

void VideoComponent::onMenuVideoTrack(AbstractMenuItem&, int id)
{
    if (m_vlc)
        m_vlc->setVideoTrack(id);
}

// The sliders are offered whether or not adjustment is enabled; the mark on "Enable" alone shows
// the state.
void VideoComponent::onMenuVideoAdjustOptions(AbstractMenuItem&)
{
    setBrowsingFiles(false);
    if (!m_vlc)
        return;
    m_menu->addMenuItem(juce::translate("Enable"), AbstractMenuItem::ActionAndRefresh,
                        boost::bind(&VideoComponent::onMenuVideoAdjust, this, _1),
                        m_vlc->getVideoAdjust() ? m_itemImage.get() : nullptr);
    using Handler = void (VideoComponent::*)(AbstractMenuItem&);
    // The pairs keep each translation key beside its handler. The entries appear in this order,
    // and a new slider needs one more row here.
    const std::pair<const char*, Handler> sliders[] = {
        {"Contrast", &VideoComponent::onMenuVideoContrast},
        {"Brightness", &VideoComponent::onMenuVideoBrightness},
        {"Saturation", &VideoComponent::onMenuVideoSaturation},
        {"Hue", &VideoComponent::onMenuVideoHue},
        {"Gamma", &VideoComponent::onMenuVideoGamma}};
    for (const auto& slider : sliders)
        m_menu->addMenuItem(juce::translate(slider.first), AbstractMenuItem::ActionOnly,
                            boost::bind(slider.second, this, _1), nullptr);
}

// Flips the state the engine reports at that moment rather than one remembered by the entry. The
// refresh then rebuilds the level with the new mark.
void VideoComponent::onMenuVideoAdjust(AbstractMenuItem&)
{
    if (m_vlc)
        m_vlc->setVideoAdjust(!m_vlc->getVideoAdjust());
}
