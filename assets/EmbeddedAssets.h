#pragma once

#include <vector>

// The pictures and the typeface compiled into the program; it reads no resource
// files at run time. Each asset is a read-only byte array, reached through a
// pointer named after the asset and its length in bytes (the same name with
// the suffix Size). The bytes live for the whole process, are never freed and
// are followed by one extra zero byte that the length does not count.
//
// The definitions are generated at build time (cmake/Assets.cmake) from the
// SVG sources in assets/icons/, the logo rendered from assets/logo.svg and the
// typeface stream built by tools/TypefaceBuilder.cpp.
//
// Turn an SVG into a drawable with juce::Drawable::createFromImageData(data,
// size) and the PNG into an image with juce::ImageFileFormat::loadFrom(data,
// size). Every icon is drawn on the same 64 x 64 canvas (white glyph, soft dark
// halo), so icons fitted into equal boxes come out at the same scale.

// Player window menu icons.
extern const char* const addall_svg;
extern const int addall_svgSize;
extern const char* const likeremove_svg;
extern const int likeremove_svgSize;
extern const char* const likeadd_svg;
extern const int likeadd_svgSize;
extern const char* const frontpage_svg;
extern const int frontpage_svgSize;
extern const char* const list_svg;
extern const int list_svgSize;
extern const char* const gears_svg;
extern const int gears_svgSize;
extern const char* const exit_svg;
extern const int exit_svgSize;
extern const char* const display_svg;
extern const int display_svgSize;
extern const char* const folder_svg;
extern const int folder_svgSize;

// Poster browser tiles: removable, optical and fixed drives, and the up tile.
extern const char* const usb_svg;
extern const int usb_svgSize;
extern const char* const disk_svg;
extern const int disk_svgSize;
extern const char* const harddisk_svg;
extern const int harddisk_svgSize;
extern const char* const back_svg;
extern const int back_svgSize;

// Slider mode menu items (also menu icons): volume, subtitle offset, audio
// offset, speed, clock.
extern const char* const audio_svg;
extern const int audio_svgSize;
extern const char* const sub_svg;
extern const int sub_svgSize;
extern const char* const audioShift_svg;
extern const int audioShift_svgSize;
extern const char* const speed_svg;
extern const int speed_svgSize;
extern const char* const clock_svg;
extern const int clock_svgSize;

// Control bar buttons.
extern const char* const play_svg;
extern const int play_svgSize;
extern const char* const pause_svg;
extern const int pause_svgSize;
extern const char* const stop_svg;
extern const int stop_svgSize;
extern const char* const fullscreen_svg;
extern const int fullscreen_svgSize;
extern const char* const folderShortcut_svg; // menu button while the menu is hidden
extern const int folderShortcut_svgSize;
extern const char* const hideFolderShortcut_svg; // menu button while the menu is shown
extern const int hideFolderShortcut_svgSize;
extern const char* const star_svg; // slider mode button
extern const int star_svgSize;
extern const char* const undo_svg; // reset button
extern const int undo_svgSize;

// Secondary slider panel arrows.
extern const char* const left_svg;
extern const int left_svgSize;
extern const char* const right_svg;
extern const int right_svgSize;

// Mark of the current choice in menu lists, and the menu's default item image.
extern const char* const blue_svg;
extern const int blue_svgSize;

// The logo: a 512 x 512 8-bit RGBA PNG.
extern const char* const vlc_png;
extern const int vlc_pngSize;

// The user-interface typeface, as written by juce::CustomTypeface::writeToStream
// (characters 1 to 255); read it with loadFont (menu/LoadFont.h).
extern const char* const WeblySleek_UI_SemilightData;
extern const int WeblySleek_UI_SemilightSize;

namespace moravio::assets
{
// One embedded asset: its symbol name ("play_svg"), its bytes and length.
struct EmbeddedAsset
{
    const char* name;
    const char* data;
    int size;
};

// The 29 SVG icons, in the order of the declarations above. For tools and
// tests that go through the whole set. Any thread.
const std::vector<EmbeddedAsset>& svgIcons();
} // namespace moravio::assets
