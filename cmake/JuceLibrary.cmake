# Compiles the JUCE modules once into one static library. The player's
# libraries, the build tools and the tests link it instead of recompiling JUCE.
add_library(moravio_juce STATIC)
target_link_libraries(moravio_juce
    PRIVATE
        juce::juce_core juce::juce_events juce::juce_data_structures
        juce::juce_graphics juce::juce_gui_basics juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags)
set(MORAVIO_JUCE_DEFINITIONS
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=1
    JUCE_USE_CURL=1
    JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
    JUCE_WEB_BROWSER=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_XINERAMA=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_DISABLE_JUCE_VERSION_PRINTING=1)
target_compile_definitions(moravio_juce PUBLIC ${MORAVIO_JUCE_DEFINITIONS})
# The prefixes are our own: pkg_check_modules caches its results, and on a
# re-configure rebuilds its target from the variables of that prefix, which a
# find module's results of the same name (FindX11 runs FindFreetype, which
# sets FREETYPE_INCLUDE_DIRS) would shadow. The compile lines would then
# differ from the first configure's, and every JUCE unit would rebuild.
pkg_check_modules(MORAVIO_CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(MORAVIO_GRAPHICS REQUIRED IMPORTED_TARGET freetype2 fontconfig libpng libjpeg)
target_link_libraries(moravio_juce PUBLIC PkgConfig::MORAVIO_CURL PkgConfig::MORAVIO_GRAPHICS dl
                                          pthread rt)
# Consumers see the module headers as system headers.
target_include_directories(moravio_juce SYSTEM INTERFACE
    $<TARGET_PROPERTY:juce::juce_core,INTERFACE_INCLUDE_DIRECTORIES>)
# JUCE checks that every unit agrees on the debug setting; the module targets
# above give it only to this library, so pass it on to whatever links it.
target_compile_definitions(moravio_juce PUBLIC $<$<CONFIG:Debug>:DEBUG=1 _DEBUG=1>)
