# Checks every include of one source folder's headers and sources,
# including headers that no source of the folder compiles, against the
# folders its library may see and the system headers it may use. Run in
# script mode:
#   cmake -DFOLDER=<source folder> -DSOURCE_ROOT=<source tree>
#         -DVIEWS=<the library's include directories, joined with |>
#         [-DEXCLUDE=<file names of the folder that are not in its library, joined with |>]
#         [-DREFUSED=<regular expression>] -P CheckLayerIncludes.cmake
# An include of one of our folders must be found in a view the library has,
# and a path relative to the file ("Foo.h", "../x/Foo.h") must stay in the
# folder itself or in one of those. A system include (<...>) that matches
# REFUSED (libvlc's headers, for every folder but engine/) fails, whether the
# folder's file includes it or a header of another folder that the file
# includes pulls it in (read through that folder's own includes). Prints
# each offending line and fails.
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

# The file an include of ours names, relative to the including file's folder
# first, then to the source tree; "" when it is neither (a library header).
function(resolve_include from_dir included out)
    set(found "")
    if(EXISTS ${from_dir}/${included} AND NOT IS_DIRECTORY ${from_dir}/${included})
        file(REAL_PATH ${from_dir}/${included} found)
    elseif(EXISTS ${SOURCE_ROOT}/${included} AND NOT IS_DIRECTORY ${SOURCE_ROOT}/${included})
        file(REAL_PATH ${SOURCE_ROOT}/${included} found)
    endif()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The first refused system include that a header pulls in, itself or through
# the headers of ours it includes, as "<header>" or "<header> through
# <file>"; "" when there is none. `visited` guards against include cycles.
function(refused_pulled_in header out)
    set(${out} "" PARENT_SCOPE)
    if(header IN_LIST visited)
        return()
    endif()
    list(APPEND visited ${header})
    set(visited ${visited} PARENT_SCOPE)
    file(STRINGS ${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    get_filename_component(dir ${header} DIRECTORY)
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
            set(system ${CMAKE_MATCH_1})
            if(system MATCHES "${REFUSED}")
                file(RELATIVE_PATH shown ${SOURCE_ROOT} ${header})
                set(${out} "<${system}> through ${shown}" PARENT_SCOPE)
                return()
            endif()
        elseif(line MATCHES "^[^\"]*\"([^\"]*)\"")
            resolve_include(${dir} "${CMAKE_MATCH_1}" next)
            if(next)
                refused_pulled_in(${next} found)
                set(visited ${visited} PARENT_SCOPE)
                if(found)
                    set(${out} "${found}" PARENT_SCOPE)
                    return()
                endif()
            endif()
        endif()
    endforeach()
endfunction()

set(faults 0)
function(fault at line why)
    file(RELATIVE_PATH shown ${SOURCE_ROOT} ${at})
    message("${shown}: ${line}: ${why}")
    math(EXPR counted "${faults} + 1")
    set(faults ${counted} PARENT_SCOPE)
endfunction()

file(GLOB files ${FOLDER}/*.h ${FOLDER}/*.cpp)
if(DEFINED EXCLUDE)
    string(REPLACE "|" ";" excluded_names "${EXCLUDE}")
    foreach(name IN LISTS excluded_names)
        list(REMOVE_ITEM files ${FOLDER}/${name})
    endforeach()
endif()
foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
            set(system ${CMAKE_MATCH_1})
            if(REFUSED AND system MATCHES "${REFUSED}")
                fault(${file} "${line}" "${own}/ may not include <${system}>")
            endif()
            continue()
        endif()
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
            fault(${file} "${line}" "${own}/ may not include ${folder}/")
        elseif(REFUSED AND NOT folder STREQUAL own)
            # The folder's own headers are checked as its files; another
            # folder's header is read for what it pulls in.
            resolve_include(${FOLDER} "${included}" header)
            set(visited "")
            if(header)
                refused_pulled_in(${header} pulled)
                if(pulled)
                    fault(${file} "${line}" "pulls in ${pulled}, which ${own}/ may not include")
                endif()
            endif()
        endif()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "${faults} include(s) above the layer of ${own}/, or of libraries it "
                        "may not use")
endif()
