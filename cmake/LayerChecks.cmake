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
moravio_layer_probe(upnp frontpage/IconMenu.h)
moravio_layer_probe(app menus/EngineOptionMenus.h)

# The compiler only sees the headers a source includes; this reads all of a
# folder's headers and sources, and fails on an include of a folder its
# library does not see, relative paths included (cmake/CheckLayerIncludes.cmake).
# app/Main.cpp is not in moravio_app: it is the program, on the whole player
# (it wires the menus of menus/ into the window), and is left out of app/'s.
set(layer_exclude_app Main.cpp)
foreach(folder IN LISTS MORAVIO_FOLDERS)
    set(exclude "")
    if(DEFINED layer_exclude_${folder})
        set(exclude "-DEXCLUDE=${layer_exclude_${folder}}")
    endif()
    add_test(NAME layer_includes_${folder}
             COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_SOURCE_DIR}/${folder}
                     -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}
                     "-DVIEWS=$<JOIN:$<TARGET_PROPERTY:moravio_${folder},INCLUDE_DIRECTORIES>,|>"
                     ${exclude} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
endforeach()
