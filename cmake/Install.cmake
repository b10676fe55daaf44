# cmake --install puts the player where a Linux desktop finds it: the
# program, a launcher that starts it in a data folder of its own, a desktop
# entry for the applications menu and the logo as its icon. The entry and
# the launcher name absolute paths, so they are written at install time,
# for the prefix given then (cmake --install --prefix).
include(GNUInstallDirs)

install(TARGETS Moravio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${MORAVIO_LOGO_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
        RENAME moravio.png)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/assets/logo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME moravio.svg)

set(MORAVIO_DESKTOP_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cmake/desktop)
set(MORAVIO_DESKTOP_STAGE ${CMAKE_CURRENT_BINARY_DIR}/desktop)
install(CODE "
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    set(MORAVIO_PLAYER \"\${prefix}/${CMAKE_INSTALL_BINDIR}/Moravio\")
    set(MORAVIO_LAUNCHER \"\${prefix}/${CMAKE_INSTALL_LIBEXECDIR}/moravio/moravio-launch\")
    configure_file(\"${MORAVIO_DESKTOP_SOURCES}/moravio-launch.in\"
                   \"${MORAVIO_DESKTOP_STAGE}/moravio-launch\" @ONLY)
    configure_file(\"${MORAVIO_DESKTOP_SOURCES}/moravio.desktop.in\"
                   \"${MORAVIO_DESKTOP_STAGE}/moravio.desktop\" @ONLY)
    file(INSTALL \"${MORAVIO_DESKTOP_STAGE}/moravio-launch\"
         DESTINATION \"\${prefix}/${CMAKE_INSTALL_LIBEXECDIR}/moravio\"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
    file(INSTALL \"${MORAVIO_DESKTOP_STAGE}/moravio.desktop\"
         DESTINATION \"\${prefix}/${CMAKE_INSTALL_DATADIR}/applications\")
")
