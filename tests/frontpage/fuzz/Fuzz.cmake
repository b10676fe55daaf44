# The preview cache's index reader under libFuzzer, built only when a clang
# that can link libFuzzer is there (g++ cannot). Its CTest entry fuzzes for a
# fixed 30 s from the seeds, with ASan and UBSan; the sanitizer build of the
# rest skips it, as the fuzzer carries its own sanitizers.
find_program(MORAVIO_CLANGXX NAMES clang++ clang++-14)
set(MORAVIO_FUZZ_OK FALSE)
if(MORAVIO_CLANGXX AND NOT MORAVIO_SANITIZE)
    set(probe ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe.cpp)
    file(WRITE ${probe} "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n")
    execute_process(COMMAND ${MORAVIO_CLANGXX} -fsanitize=fuzzer ${probe} -o ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe
                    RESULT_VARIABLE probe_rc OUTPUT_QUIET ERROR_QUIET)
    if(probe_rc EQUAL 0)
        set(MORAVIO_FUZZ_OK TRUE)
    endif()
endif()
if(MORAVIO_FUZZ_OK)
    set(fuzz_sources ${PROJECT_SOURCE_DIR}/frontpage/CacheIndexReader.cpp
                     ${CMAKE_CURRENT_SOURCE_DIR}/frontpage/fuzz/CacheIndexFuzz.cpp)
    set(fuzz_binary ${CMAKE_CURRENT_BINARY_DIR}/fuzz/cache_index)
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
    add_custom_command(
        OUTPUT ${fuzz_binary}
        COMMAND ${MORAVIO_CLANGXX} -std=c++17 -O1 -g -Wall -Wextra -Werror
                -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
                -I${PROJECT_SOURCE_DIR} ${fuzz_sources} -o ${fuzz_binary}
        DEPENDS ${fuzz_sources} ${PROJECT_SOURCE_DIR}/frontpage/CacheIndexReader.h
        COMMENT "Building the cache index fuzz target with clang")
    add_custom_target(fuzz_cache_index ALL DEPENDS ${fuzz_binary})
    set(fuzz_corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz/cache_index_corpus)
    file(MAKE_DIRECTORY ${fuzz_corpus})
    add_test(NAME fuzz_cache_index
             COMMAND ${fuzz_binary} -max_total_time=30 -timeout=10 -rss_limit_mb=1024
                     -print_final_stats=1 ${fuzz_corpus}
                     ${CMAKE_CURRENT_SOURCE_DIR}/frontpage/fuzz/seeds)
    set_tests_properties(fuzz_cache_index PROPERTIES TIMEOUT 300)
else()
    message(STATUS "No clang with libFuzzer: the cache index fuzz target is not built")
endif()
