# The embedded assets: the 29 SVG icons, the logo (rendered from its SVG to a
# 512 x 512 PNG) and the user-interface typeface (built from a Debian font by
# our own tool). Each becomes one generated C++ source in moravio_assets that
# defines the symbols declared in assets/EmbeddedAssets.h; the program reads
# no resource files at run time.

set(MORAVIO_ASSET_SOURCE_DIR ${PROJECT_SOURCE_DIR}/assets)
set(MORAVIO_ASSET_BINARY_DIR ${PROJECT_BINARY_DIR}/generated/assets)
set(MORAVIO_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedAsset.cmake)
file(MAKE_DIRECTORY ${MORAVIO_ASSET_BINARY_DIR})

find_program(MORAVIO_RSVG_CONVERT rsvg-convert REQUIRED) # librsvg2-bin
# The typeface source: Open Sans Light (fonts-open-sans, Apache-2.0; see
# assets/fonts/OpenSans-LICENSE.txt).
find_file(MORAVIO_UI_FONT OpenSans-Light.ttf
          PATHS /usr/share/fonts/truetype/open-sans /usr/share/fonts/truetype/open-sans-fonts
          NO_DEFAULT_PATH REQUIRED)
set(MORAVIO_UI_FONT_FAMILY "Open Sans Light")

set(MORAVIO_ASSET_SOURCES)

# moravio_embed(<symbol> <size symbol> <array> <input file>): generates
# <symbol>.cpp from the input file at build time.
function(moravio_embed symbol size_symbol array input)
    set(output ${MORAVIO_ASSET_BINARY_DIR}/${symbol}.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
                -DSIZE_SYMBOL=${size_symbol} -DARRAY=${array} -P ${MORAVIO_EMBED_SCRIPT}
        DEPENDS ${input} ${MORAVIO_EMBED_SCRIPT}
        COMMENT "Embedding ${symbol}"
        VERBATIM)
    set(MORAVIO_ASSET_SOURCES ${MORAVIO_ASSET_SOURCES} ${output} PARENT_SCOPE)
endfunction()

# Icons: symbol, then the artwork name its array is named after, then the file
# in assets/icons/.
set(MORAVIO_ICONS
    addall_svg addall_svg addall.svg
    likeremove_svg likeremove_svg likeremove.svg
    likeadd_svg likeadd_svg likeadd.svg
    frontpage_svg frontpage_svg frontpage.svg
    usb_svg usb_svg usb.svg
    disk_svg disk_svg disk.svg
    harddisk_svg harddisk_svg harddisk.svg
    back_svg backCircle_svg back.svg
    audioShift_svg soundshift_svg2 audioShift.svg
    speed_svg speed_svg speed.svg
    clock_svg clock_svg clock.svg
    undo_svg reset_svg undo.svg
    star_svg sliders_svg star.svg
    fullscreen_svg fullscreen_svg fullscreen.svg
    list_svg playlist_svg list.svg
    gears_svg optionssettings_svg gears.svg
    hideFolderShortcut_svg hideopen_svg2 hideFolderShortcut.svg
    right_svg right_svg right.svg
    left_svg left_svg left.svg
    exit_svg off_svg exit.svg
    sub_svg subtitles_svg sub.svg
    display_svg image_svg display.svg
    audio_svg soundon_svg audio.svg
    folderShortcut_svg open_shortcut_svg folderShortcut.svg
    folder_svg openmenu_svg folder.svg
    blue_svg atom_svg blue.svg
    stop_svg stop_svg stop.svg
    play_svg play_svg play.svg
    pause_svg pause_svg pause.svg)
list(LENGTH MORAVIO_ICONS icon_fields)
math(EXPR last_icon_field "${icon_fields} - 1")
foreach(i RANGE 0 ${last_icon_field} 3)
    math(EXPR j "${i} + 1")
    math(EXPR k "${i} + 2")
    list(GET MORAVIO_ICONS ${i} symbol)
    list(GET MORAVIO_ICONS ${j} artwork)
    list(GET MORAVIO_ICONS ${k} file)
    moravio_embed(${symbol} ${symbol}Size resource_NewJucerComponent_${artwork}
                  ${MORAVIO_ASSET_SOURCE_DIR}/icons/${file})
endforeach()

# Logo: rendered from our SVG to a 512 x 512 8-bit RGBA PNG.
set(MORAVIO_LOGO_PNG ${MORAVIO_ASSET_BINARY_DIR}/logo.png)
add_custom_command(
    OUTPUT ${MORAVIO_LOGO_PNG}
    COMMAND ${MORAVIO_RSVG_CONVERT} --width=512 --height=512 --format=png
            --output=${MORAVIO_LOGO_PNG} ${MORAVIO_ASSET_SOURCE_DIR}/logo.svg
    DEPENDS ${MORAVIO_ASSET_SOURCE_DIR}/logo.svg
    COMMENT "Rendering the logo"
    VERBATIM)
moravio_embed(vlc_png vlc_pngSize resource_NewJucerComponent_purplevlc_png ${MORAVIO_LOGO_PNG})

# Typeface: our builder links only the JUCE library. Leak checking is off while
# it runs in a sanitizer build, since it is a build step, not a test.
add_executable(moravio_typeface_builder ${PROJECT_SOURCE_DIR}/tools/TypefaceBuilder.cpp)
target_link_libraries(moravio_typeface_builder PRIVATE moravio_juce)
moravio_strict_warnings(moravio_typeface_builder)
set(MORAVIO_TYPEFACE ${MORAVIO_ASSET_BINARY_DIR}/WeblySleek_UI_Semilight.typeface)
add_custom_command(
    OUTPUT ${MORAVIO_TYPEFACE}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:moravio_typeface_builder> ${MORAVIO_UI_FONT} ${MORAVIO_TYPEFACE}
            ${MORAVIO_UI_FONT_FAMILY}
    DEPENDS moravio_typeface_builder ${MORAVIO_UI_FONT}
    COMMENT "Building the user-interface typeface from ${MORAVIO_UI_FONT}"
    VERBATIM)
moravio_embed(WeblySleek_UI_SemilightData WeblySleek_UI_SemilightSize
              WeblySleek_UI_Semilight_resource ${MORAVIO_TYPEFACE})

target_sources(moravio_assets PRIVATE ${MORAVIO_ASSET_SOURCES})
