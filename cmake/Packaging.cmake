# Installing and packaging the game.
#   cmake --install build/release --prefix DIR   bin/tollkeep, share/tollkeep/assets, the desktop
#                                                entry, icons, the AppStream metainfo
#   cpack --config build/release/CPackConfig.cmake -G DEB   (scripts/package does both)
# The installed game finds its assets beside its bin/ folder (platform/core/Assets.cpp).

install(TARGETS tollkeep RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tollkeep/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tollkeep.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/tollkeep.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/io.tollkeep.Tollkeep.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/io.tollkeep.Tollkeep.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the vector picture for the scalable theme folder, and pictures at the usual sizes
# drawn from it at build time.
add_executable(tollkeep_render_icon tools/render_icon.cpp)
target_link_libraries(tollkeep_render_icon PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
set(TK_ICON_SVG ${CMAKE_SOURCE_DIR}/packaging/tollkeep.svg)
set(TK_ICON_PNGS)
foreach(size 32 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/tollkeep.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
    COMMAND tollkeep_render_icon ${TK_ICON_SVG} ${size} ${png}
    DEPENDS tollkeep_render_icon ${TK_ICON_SVG}
    COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND TK_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(tollkeep_icons ALL DEPENDS ${TK_ICON_PNGS})
install(FILES ${TK_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian package: its library dependencies are read off the binary (dpkg-shlibdeps); the
# fonts the texts are drawn with are named here.
set(CPACK_PACKAGE_NAME tollkeep)
set(CPACK_PACKAGE_VENDOR "Tollkeep")
set(CPACK_PACKAGE_CONTACT "Tollkeep developers <games@tollkeep.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Puzzle and battle game: the stronger crowd of heroes wins")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-nanum")
set(CPACK_STRIP_FILES ON)
include(CPack)

if(TK_BUILD_TESTS)
  add_test(NAME Packaging.InstalledGamePlaysAProof
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/packaging/installed_game.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
endif()
