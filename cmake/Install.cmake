# Install and package: the game and the runner in bin/ (the game library beside them in
# lib/), the content pack in
# share/burgerday (found from the programs' own path), the desktop entry and icon, the
# licence files; CPack makes a .deb of it (cpack --preset player, or scripts/package-check).

# The game library is private to the programs: lib/<arch>/burgerday, found through their
# run path relative to bin/.
set(BD_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/burgerday)
file(RELATIVE_PATH BD_BIN_TO_LIB /${CMAKE_INSTALL_BINDIR} /${BD_PRIVATE_LIBDIR})
if(TARGET burgerday_library)
  install(TARGETS burgerday_library LIBRARY DESTINATION ${BD_PRIVATE_LIBDIR})
endif()
set_target_properties(burgerday-sim PROPERTIES INSTALL_RPATH "$ORIGIN/${BD_BIN_TO_LIB}")
install(TARGETS burgerday-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET burgerday)
  set_target_properties(burgerday PROPERTIES INSTALL_RPATH "$ORIGIN/${BD_BIN_TO_LIB}")
  install(TARGETS burgerday RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/burgerday.desktop.in
                 ${CMAKE_BINARY_DIR}/burgerday.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/burgerday.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
if(BD_ICON_PNG)
  install(FILES ${BD_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()
# The programs look for <bin>/../share/burgerday (engine/include/engine/ContentRoot.h).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/res/ DESTINATION ${CMAKE_INSTALL_DATADIR}/burgerday)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/NOTICE ${CMAKE_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/burgerday)

set(CPACK_PACKAGE_NAME burgerday)
set(CPACK_PACKAGE_VENDOR "The Burger Day developers")
set(CPACK_PACKAGE_CONTACT "The Burger Day developers <burgerday@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps names the shared libraries the programs link (SDL2, cairo, SQLite, ...).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
include(CPack)
