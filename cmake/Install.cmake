# What `cmake --install` puts in place, and the Debian package CPack makes of it
# (`cpack -G DEB` in the build folder). Everything installed belongs to the component
# "brixel"; test programs, benchmarks and fuzz targets have no install rules, and the
# package takes only that component.
include(GNUInstallDirs)

set(BRIXEL_HOMEPAGE_URL "https://brixel.nl" CACHE STRING "Home page named in the package and the AppStream data")
set(BRIXEL_SCREENSHOT_URL "${BRIXEL_HOMEPAGE_URL}/docs" CACHE STRING
    "Address of the folder that serves docs/*.png, for the AppStream screenshots")
set(BRIXEL_MAINTAINER "Brixel developers <info@brixel.nl>" CACHE STRING "Maintainer of the Debian package")

set(desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)

# Man pages are shipped compressed, as Debian does.
set(man_pages brixel-batch.1)
if(BRIXEL_BUILD_UI)
  list(APPEND man_pages brixel.1)
endif()
set(man_outputs)
foreach(page ${man_pages})
  set(out ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/man/${page} ${CMAKE_BINARY_DIR}/man/${page}
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/man/${page}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/man/${page}
    COMMENT "Compressing the man page ${page}" VERBATIM)
  list(APPEND man_outputs ${out})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_outputs})

install(TARGETS brixel-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT brixel)
install(FILES ${man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT brixel)

if(BRIXEL_BUILD_UI)
  configure_file(${desktop_dir}/nl.brixel.Brixel.metainfo.xml.in ${CMAKE_BINARY_DIR}/nl.brixel.Brixel.metainfo.xml @ONLY)
  install(TARGETS brixel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT brixel)
  install(FILES ${desktop_dir}/nl.brixel.Brixel.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT brixel)
  install(FILES ${CMAKE_BINARY_DIR}/nl.brixel.Brixel.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT brixel)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${desktop_dir}/icons/${size}/nl.brixel.Brixel.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT brixel)
  endforeach()
  install(FILES ${desktop_dir}/nl.brixel.Brixel.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT brixel)

  # "Verkleinen met Brixel" in the file managers' menus on photos: a Dolphin service menu, a
  # Nemo action, a Caja action and a Nautilus extension. They offer the kinds of file the
  # desktop entry lists, taken from it here so the list lives in one place.
  file(STRINGS ${desktop_dir}/nl.brixel.Brixel.desktop mime_line REGEX "^MimeType=")
  string(REGEX REPLACE "^MimeType=" "" BRIXEL_PHOTO_MIME_TYPES "${mime_line}")
  # file(STRINGS) keeps the line's ";" escaped as "\;", being CMake's list separator.
  string(REPLACE "\\;" ";" BRIXEL_PHOTO_MIME_TYPES "${BRIXEL_PHOTO_MIME_TYPES}")
  set(menus_in ${PROJECT_SOURCE_DIR}/resources/file-managers)
  set(menus_out ${CMAKE_BINARY_DIR}/file-managers)
  configure_file(${menus_in}/nl.brixel.Brixel.resize.servicemenu.desktop.in
                 ${menus_out}/dolphin/nl.brixel.Brixel.resize.desktop @ONLY)
  configure_file(${menus_in}/nl.brixel.Brixel.resize.nemo_action.in ${menus_out}/nl.brixel.Brixel.resize.nemo_action @ONLY)
  configure_file(${menus_in}/nl.brixel.Brixel.resize.caja.desktop.in
                 ${menus_out}/caja/nl.brixel.Brixel.resize.desktop @ONLY)
  configure_file(${menus_in}/brixel-nautilus.py.in ${menus_out}/brixel.py @ONLY)
  # KDE Frameworks 5.85 and later run a service menu only when its file is executable.
  install(FILES ${menus_out}/dolphin/nl.brixel.Brixel.resize.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus
          PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
          COMPONENT brixel)
  install(FILES ${menus_out}/nl.brixel.Brixel.resize.nemo_action
          DESTINATION ${CMAKE_INSTALL_DATADIR}/nemo/actions COMPONENT brixel)
  install(FILES ${menus_out}/caja/nl.brixel.Brixel.resize.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/file-manager/actions COMPONENT brixel)
  install(FILES ${menus_out}/brixel.py
          DESTINATION ${CMAKE_INSTALL_DATADIR}/nautilus-python/extensions COMPONENT brixel)
endif()

# ---------------------------------------------------------------------------
# Debian package
# ---------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brixel)
set(CPACK_PACKAGE_VENDOR Brixel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${BRIXEL_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# One package holding only the program's own component.
set(CPACK_COMPONENTS_ALL brixel)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_DEBIAN_PACKAGE_NAME brixel)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRIXEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BRIXEL_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "photo tool: resize photos for the web, stamp a text and a logo
Brixel resizes a batch of photos into the box of a size profile, stamps an
optional line of text and a logo on them and writes them as JPEG files.
Afterwards the results can be reviewed, rotated, edited, renamed, listed,
e-mailed or uploaded to a web site by FTP. The windows speak English and
Dutch, following the desktop's language or the one chosen in the program.
The package also holds brixel-batch, which converts photos from the shell
with the same engine.")
# The libraries the programs link come from dpkg-shlibdeps. What they load at run time
# comes on top: Qt's platform plugins to show a window at all, the fallback font of the
# text stamp, xdg-utils for handing photos to the mail program and opening folders, and
# libsecret, which QtKeychain opens at run time to reach the keyring (Secret Service).
# Nautilus shows Brixel's menu entry only through python3-nautilus: recommended, since a
# desktop without Nautilus has no use for it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(BRIXEL_BUILD_UI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, xdg-utils, libsecret-1-0")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, python3-nautilus")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
endif()

include(CPack)
