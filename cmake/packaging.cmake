# Installation and the Debian package: the three programs, the plug-in and its demo, the
# libraries the interpreter finds in <prefix>/lib, the docs, the examples, the man pages, and
# the desktop entry with its MIME type so that opening a .bas file runs it.
include(GNUInstallDirs)

# The interpreter finds its own libraries in <bin>/../lib and the spreadsheet bridge in
# <bin>/../share/veltriane, so these go to lib/ and share/veltriane/ directly, not to a
# multiarch directory.
install(TARGETS veltriane veltriane-pack veltriane-link tolvik RUNTIME DESTINATION bin)
install(TARGETS navlet inpout32 LIBRARY DESTINATION lib)
install(FILES ${PROJECT_SOURCE_DIR}/services/external/calc/calc_bridge.py DESTINATION share/veltriane)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION share/veltriane/examples
        PATTERN "__pycache__" EXCLUDE)
# The gallery in examples/README.md shows the screenshots through ../docs/images/: they go there
# as well, so its pictures show where the examples are installed, even on systems that leave
# /usr/share/doc out.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images/ DESTINATION share/veltriane/docs/images)
# The entries are the reference pages' source; the pages themselves are installed.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR} PATTERN "entries" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Man pages, with the version filled in, compressed as Debian keeps them.
set(VEL_MAN_PAGES veltriane veltriane-pack veltriane-link tolvik)
set(VEL_MAN_OUTPUTS)
foreach(page ${VEL_MAN_PAGES})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.1.gz
                     COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/man/${page}.1
                     DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.1
                     COMMENT "Compressing the man page ${page}.1")
  list(APPEND VEL_MAN_OUTPUTS ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${VEL_MAN_OUTPUTS})
install(FILES ${VEL_MAN_OUTPUTS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The desktop: a hidden application entry that opens .bas files, their MIME type, and an icon.
# Debian's triggers refresh the MIME and desktop databases when the package installs them.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/veltriane.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/veltriane-mime.xml DESTINATION share/mime/packages
        RENAME veltriane.xml)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/veltriane.svg DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltriane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "VELTRIANE developers <veltriane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "BASIC interpreter for hobbyists, with windows, drawing, sprites, 3D and sound")
set(CPACK_PACKAGE_DESCRIPTION "VELTRIANE runs BASIC programs in real windows: forms and their controls, events, lists
and grids, 2D drawing and sprites, 3D scenes, files, sounds and MIDI, DLL calls and a
browser plug-in. The package holds the interpreter, the pack tool that makes stand-alone
programs, the editor-link client, the plug-in libnavlet.so with its demo tolvik, the
language reference and example programs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries linked are found by dpkg-shlibdeps (the browser engine's process comes with its
# library); these are what the programs load by name at run time: the toolkit's X11 platform
# plug-in, the fonts that stand in for the Windows fonts programs name, and the video libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The plug-in is a shared library others link (tolvik): the package declares it and lets ldconfig
# know.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# The video libraries are loaded when a clip is first shown (services/sound/CMakeLists.txt).
get_property(vel_loaded_packages GLOBAL PROPERTY VEL_LOADED_LIBRARY_PACKAGES)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core, ${vel_loaded_packages}")
# What makes the sound, spreadsheet and desktop services complete.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "timgm6mb-soundfont, sound-theme-freedesktop, xdg-utils, libgl1-mesa-dri, libreoffice-calc-nogui | libreoffice-calc, python3-uno")
include(CPack)
