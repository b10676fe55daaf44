# Our own code builds with -Wall -Wextra and JUCE's recommended warnings
# (juce::juce_recommended_warning_flags: -Wshadow, -Wsign-conversion,
# -Wswitch-enum, -Wcast-align, -Wzero-as-null-pointer-constant and the rest of
# its set for the compiler in use), all of them errors. Only the targets that
# call this get them: the JUCE modules compiled into moravio_juce keep their
# own flags, and JUCE and libvlc headers are included as system headers so
# their warnings do not count. The set comes after -Wextra, so that what it
# turns off (-Wno-ignored-qualifiers, ...) stays off.
get_target_property(MORAVIO_JUCE_WARNINGS juce::juce_recommended_warning_flags
                    INTERFACE_COMPILE_OPTIONS)
function(moravio_strict_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra ${MORAVIO_JUCE_WARNINGS} -Werror)
endfunction()
