/*
 * Gathers the separately declared SVG icon symbols into one table of name, pointer and length,
 * built on the first call and shared by later ones, so callers can loop over the set; the rows
 * hold pointers only, and the icon bytes are not copied.
 */
#include "assets/EmbeddedAssets.h"

namespace moravio::assets
{
// The rows are kept by hand: a new icon needs its declaration in the header and a row here, in the
// same order. Nothing checks that the quoted name matches the symbol beside it.
const std::vector<EmbeddedAsset>& svgIcons()
{
    // Built on first use, so it never reads the pointers before they are set.
    static const std::vector<EmbeddedAsset> icons{
        {"addall_svg", addall_svg, addall_svgSize},
        {"likeremove_svg", likeremove_svg, likeremove_svgSize},
        {"likeadd_svg", likeadd_svg, likeadd_svgSize},
        {"frontpage_svg", frontpage_svg, frontpage_svgSize},
        {"list_svg", list_svg, list_svgSize},
        {"gears_svg", gears_svg, gears_svgSize},
        {"exit_svg", exit_svg, exit_svgSize},
        {"display_svg", display_svg, display_svgSize},
        {"folder_svg", folder_svg, folder_svgSize},
        {"usb_svg", usb_svg, usb_svgSize},
        {"disk_svg", disk_svg, disk_svgSize},
        {"harddisk_svg", harddisk_svg, harddisk_svgSize},
        {"back_svg", back_svg, back_svgSize},
        {"audio_svg", audio_svg, audio_svgSize},
        {"sub_svg", sub_svg, sub_svgSize},
        {"audioShift_svg", audioShift_svg, audioShift_svgSize},
        {"speed_svg", speed_svg, speed_svgSize},
        {"clock_svg", clock_svg, clock_svgSize},
        {"play_svg", play_svg, play_svgSize},
        {"pause_svg", pause_svg, pause_svgSize},
        {"stop_svg", stop_svg, stop_svgSize},
        {"fullscreen_svg", fullscreen_svg, fullscreen_svgSize},
        {"folderShortcut_svg", folderShortcut_svg, folderShortcut_svgSize},
        {"hideFolderShortcut_svg", hideFolderShortcut_svg, hideFolderShortcut_svgSize},
        {"star_svg", star_svg, star_svgSize},
        {"undo_svg", undo_svg, undo_svgSize},
        {"left_svg", left_svg, left_svgSize},
        {"right_svg", right_svg, right_svgSize},
        {"blue_svg", blue_svg, blue_svgSize},
    };
    // The static outlives the call, so the reference stays valid until the program's static
    // objects are destroyed. If threads race on the first call, C++ lets one build the table while
    // the others wait.
    return icons;
}
} // namespace moravio::assets
