# Our own code builds with warnings as errors; JUCE and libvlc headers are
# included as system headers so their warnings do not count.
function(moravio_strict_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
endfunction()
