# Installing (cmake --install build --prefix ~/.local, or /usr) and the Debian package (make deb).
#
# The program finds an installed copy by its layout: PREFIX/bin/veltrano beside the data in
# PREFIX/share/veltrano/, which it copies into the per-user program folder at the first start.
# So the data folder is always share/veltrano, whatever the distribution calls it.
include(GNUInstallDirs)

set(VELTRANO_APP_ID org.veltrano.Veltrano)
set(VELTRANO_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS veltrano veltrano-outline RUNTIME DESTINATION bin)
foreach(data lng masks presets help)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${data})
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/${data} DESTINATION share/veltrano)
  endif()
endforeach()

# The file type, its icon and the program's icons, in the hicolor theme every desktop reads.
install(FILES ${VELTRANO_PACKAGING}/${VELTRANO_APP_ID}.xml DESTINATION share/mime/packages)
install(FILES ${VELTRANO_PACKAGING}/icons/${VELTRANO_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${VELTRANO_PACKAGING}/icons/${VELTRANO_APP_ID}-asm.svg
        DESTINATION share/icons/hicolor/scalable/mimetypes)
foreach(size 16 32 48 256)
  install(FILES ${VELTRANO_PACKAGING}/icons/${VELTRANO_APP_ID}-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${VELTRANO_APP_ID}.png)
  install(FILES ${VELTRANO_PACKAGING}/icons/${VELTRANO_APP_ID}-asm-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/mimetypes RENAME ${VELTRANO_APP_ID}-asm.png)
endforeach()
install(FILES ${VELTRANO_PACKAGING}/${VELTRANO_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# Manual page and changelog compressed as Debian wants them (-n: no time stamp, so the same
# source gives the same bytes).
set(_man ${CMAKE_BINARY_DIR}/packaging/veltrano.1.gz)
set(_outline_man ${CMAKE_BINARY_DIR}/packaging/veltrano-outline.1.gz)
set(_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${_man} ${_outline_man} ${_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9n -c ${VELTRANO_PACKAGING}/veltrano.1 > ${_man}
  COMMAND gzip -9n -c ${VELTRANO_PACKAGING}/veltrano-outline.1 > ${_outline_man}
  COMMAND gzip -9n -c ${VELTRANO_PACKAGING}/changelog > ${_changelog}
  DEPENDS ${VELTRANO_PACKAGING}/veltrano.1 ${VELTRANO_PACKAGING}/veltrano-outline.1 ${VELTRANO_PACKAGING}/changelog
  VERBATIM)
add_custom_target(veltrano_docs ALL DEPENDS ${_man} ${_outline_man} ${_changelog})
install(FILES ${_man} ${_outline_man} DESTINATION share/man/man1)
install(FILES ${VELTRANO_PACKAGING}/copyright ${_changelog} DESTINATION share/doc/veltrano)

# The desktop entry names the installed executable by its full path, as the prefix is only
# known when installing (--prefix), and a desktop session's PATH may lack ~/.local/bin.
# Afterwards the desktop's caches are renewed, except into a staging folder (DESTDIR: the
# package, whose installation renews them through dpkg triggers).
install(CODE "
  set(VELTRANO_APP_ID ${VELTRANO_APP_ID})
  set(VELTRANO_DESKTOP_IN \"${VELTRANO_PACKAGING}/${VELTRANO_APP_ID}.desktop.in\")
  include(\"${VELTRANO_PACKAGING}/InstallDesktopEntry.cmake\")
")

# ---- The Debian package (make deb) -------------------------------------------
# QScintilla is linked statically, so the dependencies are Qt's and the C++ runtime's, which
# dpkg-shlibdeps reads from the executable.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrano)
set(CPACK_PACKAGE_VENDOR Tellurix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tellurix <support@veltrano.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and build shell for assembly-language programs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Veltrano edits one assembler source at a time in a highlighted
editor, builds it with the assembler and linker of a compiler scheme
(NASM, YASM, FASM or GNU as), lists the tools' filtered messages and
jumps to the source line a message names, and runs or debugs the built
program in a terminal window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Install into the staging folder with DESTDIR, so the prefix the desktop entry names is /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://veltrano.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The assembler, linker, debugger and terminal are the user's choice; these make the shipped
# presets work at once.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "nasm, binutils, gdb, xterm | x-terminal-emulator, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "yasm, fasm")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)

# An installation into a temporary prefix, started from there (make test).
add_test(NAME install_prefix COMMAND bash ${VELTRANO_PACKAGING}/test-install.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_prefix PROPERTIES LABELS "packaging" TIMEOUT 300)
