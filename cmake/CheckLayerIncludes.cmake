# Checks every quoted include of one source folder's headers and sources,
# including headers that no source of the folder compiles, against the
# folders its library may see. Run in script mode:
#   cmake -DFOLDER=<source folder> -DSOURCE_ROOT=<source tree>
#         -DVIEWS=<the library's include directories, joined with |>
#         [-DEXCLUDE=<file names of the folder that are not in its library, joined with |>]
#         -P CheckLayerIncludes.cmake
# An include of one of our folders must be found in a view the library has,
# and a path relative to the file ("Foo.h", "../x/Foo.h") must stay in the
# folder itself or in one of those. Prints each offending line and fails.
cmake_minimum_required(VERSION 3.22)
foreach(var FOLDER SOURCE_ROOT VIEWS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckLayerIncludes.cmake: ${var} is not set")
    endif()
endforeach()
string(REPLACE "|" ";" views "${VIEWS}")
get_filename_component(own ${FOLDER} NAME)
file(GLOB ours LIST_DIRECTORIES true RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/*)
# The folders this library sees: its own and those its views link to.
set(seen ${own})
foreach(view IN LISTS views)
    file(GLOB links LIST_DIRECTORIES true RELATIVE ${view} ${view}/*)
    list(APPEND seen ${links})
endforeach()

set(faults 0)
file(GLOB files ${FOLDER}/*.h ${FOLDER}/*.cpp)
if(DEFINED EXCLUDE)
    string(REPLACE "|" ";" excluded_names "${EXCLUDE}")
    foreach(name IN LISTS excluded_names)
        list(REMOVE_ITEM files ${FOLDER}/${name})
    endforeach()
endif()
foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
        if(EXISTS ${FOLDER}/${included})
            file(REAL_PATH ${FOLDER}/${included} target)
            file(RELATIVE_PATH from_root ${SOURCE_ROOT} ${target})
            string(REGEX REPLACE "/.*$" "" folder "${from_root}")
        else()
            string(REGEX REPLACE "/.*$" "" folder "${included}")
            if(NOT folder IN_LIST ours OR included STREQUAL folder)
                continue() # not one of our folders: a system or library header
            endif()
        endif()
        if(NOT folder IN_LIST seen)
            file(RELATIVE_PATH shown ${SOURCE_ROOT} ${file})
            message("${shown}: ${line}: ${own}/ may not include ${folder}/")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "${faults} include(s) above the layer of ${own}/")
endif()
