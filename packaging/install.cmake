# What `cmake --install` puts under the prefix, and the Debian package cpack makes of it:
#   PREFIX/bin/quillaby-salon, PREFIX/bin/salon-replay (and salon-replay-window, its windowed modes)
#   PREFIX/share/quillaby-salon/{art,fonts,sounds,demo}     found by the programs from their own
#                                                          place (bin/../share/quillaby-salon)
#   PREFIX/share/applications, icons/hicolor, metainfo     the desktop menu's entry
include(GNUInstallDirs)

# Installing and packaging take what is built and build nothing themselves: a package made
# while tests run must not rebuild the tree under them (scripts/package builds first).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(SALON_APP_ID com.quillaby.Salon)
# The programs look for their assets at this place relative to their own folder; it is not
# CMAKE_INSTALL_DATADIR on purpose, so a changed DATADIR cannot part the two.
set(SALON_INSTALL_ASSETS share/quillaby-salon)

install(TARGETS quillaby-salon salon-replay salon-replay-window RUNTIME DESTINATION bin)
install(DIRECTORY assets/ DESTINATION ${SALON_INSTALL_ASSETS})
# The art's bounds measured at build time (the game measures them itself when this is missing).
install(FILES ${CMAKE_BINARY_DIR}/art.bounds DESTINATION ${SALON_INSTALL_ASSETS})

install(FILES packaging/${SALON_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${SALON_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${SALON_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${SALON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons: the vector one for any size, and the PNG sizes desktops and menus ask for first.
set(SALON_ICON_SVG ${CMAKE_SOURCE_DIR}/web/page/icons/icon.svg)
install(FILES ${SALON_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SALON_APP_ID}.svg)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 16 24 32 48 64 128 256 512)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}/${SALON_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${SALON_ICON_SVG}
      DEPENDS ${SALON_ICON_SVG} VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(salon_icons ALL DEPENDS ${icon_pngs})
else()
  message(STATUS "rsvg-convert not found: only the 512 px PNG icon is installed (scripts/bootstrap installs it)")
  install(FILES ${CMAKE_SOURCE_DIR}/web/page/icons/icon-512.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps RENAME ${SALON_APP_ID}.png)
endif()

# The Debian package (cpack -G DEB, or scripts/package): its run-time dependencies are the
# shared libraries the programs link, as dpkg-shlibdeps finds them.
set(SALON_PACKAGE_MAINTAINER "Quillaby Games Studio <games@quillaby.invalid>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_NAME quillaby-salon)
set(CPACK_PACKAGE_VENDOR "Quillaby Games Studio")
set(CPACK_PACKAGE_CONTACT "${SALON_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hair-salon game for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "The player is the stylist: a little client goes through six stations (steam, wash, cut and style, colour, make-up, dress-up) and a finish scene saves the look as a picture or prints it. Played with a mouse or a finger; stores nothing and needs no network.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The links out (store page, banner) open through the desktop's URL handler.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
