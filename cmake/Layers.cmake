# moravio_layer(<target> [BELOW <library>...] [EXCLUDE <file>...]): the static
# library of the source folder that calls it, made of the folder's *.cpp
# (globbed, so a new file needs no edit here) but the files named after
# EXCLUDE.
#
# A library sees its own folder and the folders of the libraries it links,
# never the whole source tree: its include directory is a folder of the build
# tree that holds one symbolic link, <folder> -> the source folder. Headers
# are included as "<folder>/<Header>.h", and an include of a folder that is
# not below fails to compile ("No such file"). The libraries named after
# BELOW are linked PUBLIC, so their own folders (and what lies under them)
# are seen too.
function(moravio_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "BELOW;EXCLUDE")
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(excluded IN LISTS layer_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    add_library(${target} STATIC ${sources})
    moravio_layer_view(${target} ${folder} ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${layer_BELOW})
    moravio_strict_warnings(${target})
endfunction()

# moravio_layer_view(<target> <folder> <source folder>): gives the target the
# include directory that shows <source folder> as <folder>/ and nothing else.
function(moravio_layer_view target folder source)
    set(view ${PROJECT_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${view})
    file(CREATE_LINK ${source} ${view}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${view})
endfunction()
