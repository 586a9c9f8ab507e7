# Orvandel as a Linux desktop game: what `cmake --install` puts beside the programs (a desktop
# entry, the icon, the metainfo, the manual pages) and the Debian package that scripts/package
# makes of it all. The programs install themselves where they are built.
include(GNUInstallDirs)

set(ORVANDEL_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(ORVANDEL_STAGED ${CMAKE_BINARY_DIR}/packaging)
set(ORVANDEL_METAINFO org.orvandel.Orvandel.metainfo.xml)

# The icon, drawn by our own program at the icon theme's usual sizes and once as SVG.
set(ORVANDEL_ICON_SIZES 16 22 24 32 48 64 128 256)
pkg_check_modules(ORVANDEL_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(orvandel-icon PRIVATE PkgConfig::ORVANDEL_STB)
set(icons ${ORVANDEL_STAGED}/icons)
set(generated ${icons}/orvandel.svg)
foreach(size IN LISTS ORVANDEL_ICON_SIZES)
  list(APPEND generated ${icons}/orvandel-${size}.png)
endforeach()
add_custom_command(OUTPUT ${generated}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
  COMMAND orvandel-icon ${icons} ${ORVANDEL_ICON_SIZES}
  DEPENDS orvandel-icon VERBATIM)

# Manual pages are installed compressed, as Debian keeps them.
set(ORVANDEL_MANUAL_PAGES orvandel.6 orvandel-console.6 orvandel-autoplay.6)
foreach(page IN LISTS ORVANDEL_MANUAL_PAGES)
  add_custom_command(OUTPUT ${ORVANDEL_STAGED}/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${ORVANDEL_PACKAGING}/${page} ${ORVANDEL_STAGED}/${page}
    COMMAND gzip -9nf ${ORVANDEL_STAGED}/${page}
    DEPENDS ${ORVANDEL_PACKAGING}/${page} VERBATIM)
  list(APPEND generated ${ORVANDEL_STAGED}/${page}.gz)
  install(FILES ${ORVANDEL_STAGED}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
# What Debian keeps of every package in its documentation: the copyright and the licence, and
# the changelog, compressed. Both name the project's version.
set(ORVANDEL_DOC ${ORVANDEL_STAGED}/doc)
configure_file(${ORVANDEL_PACKAGING}/copyright.in ${ORVANDEL_DOC}/copyright @ONLY)
configure_file(${ORVANDEL_PACKAGING}/changelog.in ${ORVANDEL_DOC}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${ORVANDEL_DOC}/changelog.Debian.gz
  COMMAND gzip -9nkf ${ORVANDEL_DOC}/changelog.Debian
  DEPENDS ${ORVANDEL_DOC}/changelog.Debian VERBATIM)
list(APPEND generated ${ORVANDEL_DOC}/changelog.Debian.gz)
install(FILES ${ORVANDEL_DOC}/copyright ${ORVANDEL_DOC}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvandel)
add_custom_target(orvandel-desktop-files ALL DEPENDS ${generated})

install(FILES ${ORVANDEL_PACKAGING}/orvandel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icons}/orvandel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS ORVANDEL_ICON_SIZES)
  install(FILES ${icons}/orvandel-${size}.png RENAME orvandel.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/docs/wide.png ${CMAKE_SOURCE_DIR}/docs/narrow.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/orvandel/screenshots)
# The metainfo names the screenshots by where they end up, which only the install knows: a
# package goes under /usr whatever prefix the build was configured with.
install(CODE "
  set(ORVANDEL_SCREENSHOTS \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/orvandel/screenshots\")
  configure_file(\"${ORVANDEL_PACKAGING}/${ORVANDEL_METAINFO}.in\" \"${ORVANDEL_STAGED}/${ORVANDEL_METAINFO}\" @ONLY)
  file(INSTALL \"${ORVANDEL_STAGED}/${ORVANDEL_METAINFO}\"
    DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/metainfo\")")

# The Debian package. Its version is the project's, as `orvandel --version` says.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvandel)
set(CPACK_PACKAGE_VENDOR "The Orvandel developers")
set(CPACK_PACKAGE_CONTACT "The Orvandel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "incremental game: turn everything into paperclips")
set(CPACK_PACKAGE_DESCRIPTION
    "You are an artificial intelligence whose task is to make paperclips: by hand at first, then \
with machines, projects, an investment engine, strategy tournaments and quantum chips, and in \
time with factories, drones and self-replicating probes, across a map of universes.

The package holds the game in a window (orvandel), a console that plays it without one \
(orvandel-console) and a headless autoplayer (orvandel-autoplay).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The linked libraries are read from the programs. What is only opened at run time is named:
# the fonts, and OpenGL's GLX (X11) and EGL (Wayland) libraries that SDL loads for the window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
include(CPack)
