# Proof that the build refuses an include that goes up a layer: each probe is
# a one-line source compiled with the usage requirements of one library (its
# include directories, through linking it) that includes a header of a folder
# above it or beside it. The probes are not part of the build; each CTest
# entry layer_<library>_<folder> builds its probe and passes only when the
# compiler says it cannot find that header.
#
# moravio_layer_probe(<library> <header>)
function(moravio_layer_probe library header)
    get_filename_component(folder ${header} DIRECTORY)
    set(name layer_${library}_${folder})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${name}.cpp)
    file(WRITE ${source} "#include \"${header}\"\n")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${name} PRIVATE moravio_${library})
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${name})
    string(REPLACE "." "\\." pattern ${header})
    # gcc: "<header>: No such file or directory"; clang: "'<header>' file not found".
    set_tests_properties(${name} PROPERTIES
        PASS_REGULAR_EXPRESSION "${pattern}('|:) (No such file|file not found)")
endfunction()

moravio_layer_probe(engine app/VideoComponent.h)
moravio_layer_probe(menu engine/VLCWrapper.h)
moravio_layer_probe(files menu/MenuComponent.h)
moravio_layer_probe(upnp frontpage/IconMenu.h)
moravio_layer_probe(mpris app/VideoComponent.h)
moravio_layer_probe(app menus/EngineOptionMenus.h)

# The compiler only sees the headers a source includes; this reads all of a
# folder's headers and sources, and fails on an include of a folder its
# library does not see, relative paths included (cmake/CheckLayerIncludes.cmake).
# It also reads system includes: libvlc's headers (<vlc/...>, and
# libvlccore's <vlc_*.h>) are engine/'s alone, included by its files or
# pulled in by a header of engine/ that another folder includes. (The
# compiler refuses libvlccore's headers outside engine/ too, as its library
# keeps libvlc's include folders to itself; <vlc/vlc.h> lies in a system
# folder, which only this check guards.)
set(MORAVIO_LIBVLC_HEADERS "^vlc[/_]")
# app/Main.cpp is not in moravio_app: it is the program, on the whole player
# (it wires the menus of menus/ into the window), and is left out of app/'s.
set(layer_exclude_app Main.cpp)
# moravio_layer_includes(<name> <folder> <library> <refused> [<excluded files>]):
# the check of one folder's files with the views of a library.
function(moravio_layer_includes name folder library refused)
    set(exclude "")
    if(ARGC GREATER 4)
        set(exclude "-DEXCLUDE=${ARGV4}")
    endif()
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}
                     "-DVIEWS=$<JOIN:$<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>,|>"
                     -DREFUSED=${refused} ${exclude}
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
endfunction()
foreach(folder IN LISTS MORAVIO_FOLDERS)
    set(refused ${MORAVIO_LIBVLC_HEADERS})
    if(folder STREQUAL "engine")
        set(refused "")
    endif()
    moravio_layer_includes(layer_includes_${folder} ${PROJECT_SOURCE_DIR}/${folder}
                           moravio_${folder} "${refused}" "${layer_exclude_${folder}}")
endforeach()

# Proof that the check refuses libvlc outside engine/: a folder of upnp/'s
# layer holding one file that includes libvlc, directly or through a header
# of engine/ that pulls it in. Each entry passes only when the check names
# that include.
# moravio_libvlc_probe(<name> <include line> <expected message>)
function(moravio_libvlc_probe name include expected)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${name}/upnp)
    file(WRITE ${folder}/Probe.h "#pragma once\n${include}\n")
    moravio_layer_includes(${name} ${folder} moravio_upnp "${MORAVIO_LIBVLC_HEADERS}")
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
endfunction()
moravio_libvlc_probe(layer_upnp_libvlc "#include <vlc/vlc.h>"
                     "upnp/ may not include <vlc/vlc\\.h>")
moravio_libvlc_probe(layer_upnp_libvlc_through_engine "#include \"engine/VlcObjects.h\""
                     "pulls in <vlc/vlc\\.h> through engine/VlcCore\\.h")
