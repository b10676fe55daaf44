# Writes one C++ source that embeds a file as a byte array, run in script mode:
#   cmake -DINPUT=<file> -DOUTPUT=<source.cpp> -DSYMBOL=<pointer name>
#         -DSIZE_SYMBOL=<length name> -DARRAY=<array name> -P EmbedAsset.cmake
# The pointer and the length are declared in assets/EmbeddedAssets.h. The array
# gets one zero byte after the data, not counted in the length.
foreach(var INPUT OUTPUT SYMBOL SIZE_SYMBOL ARRAY)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "EmbedAsset.cmake: ${var} is not set")
    endif()
endforeach()
if(NOT EXISTS "${INPUT}")
    message(FATAL_ERROR "EmbedAsset.cmake: ${INPUT} does not exist")
endif()

file(SIZE "${INPUT}" size)
if(size EQUAL 0)
    message(FATAL_ERROR "EmbedAsset.cmake: ${INPUT} is empty")
endif()
file(READ "${INPUT}" hex HEX)
# 24 bytes a line, each byte as 0xNN.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 24 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")

get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
"// Generated at build time from ${source_name} by cmake/EmbedAsset.cmake; do not edit.
#include \"assets/EmbeddedAssets.h\"

namespace
{
const unsigned char ${ARRAY}[] = {
    ${bytes}0x00};
} // namespace

const char* const ${SYMBOL} = reinterpret_cast<const char*>(${ARRAY});
const int ${SIZE_SYMBOL} = ${size};
")
