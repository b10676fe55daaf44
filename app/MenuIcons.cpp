#include "MenuIcons.h"

#include "assets/EmbeddedAssets.h"

namespace
{
struct EmbeddedIcon
{
    MenuIcon icon;
    const char* data;
    const int& size;
};

const EmbeddedIcon embeddedIcons[] = {
    {MenuIcon::item, blue_svg, blue_svgSize},
    {MenuIcon::folder, folder_svg, folder_svgSize},
    {MenuIcon::playlist, list_svg, list_svgSize},
    {MenuIcon::folderShortcut, folderShortcut_svg, folderShortcut_svgSize},
    {MenuIcon::hideFolderShortcut, hideFolderShortcut_svg, hideFolderShortcut_svgSize},
    {MenuIcon::audio, audio_svg, audio_svgSize},
    {MenuIcon::display, display_svg, display_svgSize},
    {MenuIcon::subtitles, sub_svg, sub_svgSize},
    {MenuIcon::settings, gears_svg, gears_svgSize},
    {MenuIcon::exit, exit_svg, exit_svgSize},
    {MenuIcon::speed, speed_svg, speed_svgSize},
    {MenuIcon::audioShift, audioShift_svg, audioShift_svgSize},
    {MenuIcon::clock, clock_svg, clock_svgSize},
    {MenuIcon::frontpage, frontpage_svg, frontpage_svgSize},
    {MenuIcon::likeAdd, likeadd_svg, likeadd_svgSize},
    {MenuIcon::likeRemove, likeremove_svg, likeremove_svgSize},
    {MenuIcon::play, play_svg, play_svgSize},
    {MenuIcon::addAll, addall_svg, addall_svgSize},
};
} // namespace

MenuIcons::MenuIcons()
{
    for (const auto& embedded : embeddedIcons)
        m_icons[(size_t)embedded.icon] =
            juce::Drawable::createFromImageData(embedded.data, (size_t)embedded.size);
    // An icon that does not decode is an empty drawable rather than none:
    // the menu draws nothing there, and no caller has to check.
    for (auto& icon : m_icons)
        if (icon == nullptr)
        {
            jassertfalse;
            icon = std::make_unique<juce::DrawableComposite>();
        }
}

const juce::Drawable* MenuIcons::get(MenuIcon icon) const
{
    return m_icons[(size_t)icon].get();
}

const juce::Drawable* MenuIcons::forKind(MediaKind kind) const
{
    switch (kind)
    {
    case MediaKind::video:
        return get(MenuIcon::display);
    case MediaKind::playlist:
        return get(MenuIcon::playlist);
    case MediaKind::subtitle:
        return get(MenuIcon::subtitles);
    case MediaKind::none:
        break;
    }
    return nullptr;
}

const juce::Drawable* MenuIcons::forFile(const juce::File& file, const MediaKinds& kinds) const
{
    if (file.isDirectory())
        return get(MenuIcon::folder);
    return forKind(kinds.kindOf(file));
}
