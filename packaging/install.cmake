# Installs the desktop entry, the AppStream metainfo, the icon, the manual page, the issue as
# text and the Debian documents; CPack makes a Debian package from the install.
set(PACKAGE_ID invalid.halcyon_drift.veldrane)
set(PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PACKAGE_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PACKAGE_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/content/art/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME veldrane.png)

# The machine-readable copyright file names its format on the first line; that line is taken
# from dpkg's own copyright file, which every Debian system has.
file(STRINGS /usr/share/doc/dpkg/copyright COPYRIGHT_FORMAT REGEX "^Format: " LIMIT_COUNT 1)
file(READ ${CMAKE_SOURCE_DIR}/packaging/copyright.in COPYRIGHT_BODY)
file(CONFIGURE OUTPUT ${PACKAGE_DIR}/copyright CONTENT "${COPYRIGHT_FORMAT}\n${COPYRIGHT_BODY}" @ONLY)
# Compressed without a name or a time stamp, so the package is the same at every build.
add_custom_command(
  OUTPUT ${PACKAGE_DIR}/changelog.Debian.gz ${PACKAGE_DIR}/veldrane.6.gz
  COMMAND sh -c "gzip -9nc \"$1\" > \"$2\" && gzip -9nc \"$3\" > \"$4\""
          sh ${CMAKE_SOURCE_DIR}/packaging/changelog ${PACKAGE_DIR}/changelog.Debian.gz
          ${CMAKE_SOURCE_DIR}/packaging/veldrane.6 ${PACKAGE_DIR}/veldrane.6.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_SOURCE_DIR}/packaging/veldrane.6
  VERBATIM)
add_custom_target(package_documents ALL
  DEPENDS ${PACKAGE_DIR}/changelog.Debian.gz ${PACKAGE_DIR}/veldrane.6.gz)
install(FILES ${PACKAGE_DIR}/copyright ${PACKAGE_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PACKAGE_DIR}/veldrane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The issue as text, for reading without the program, and the same as one HTML page.
install(FILES ${TEXT_EDITION_TXT} ${TEXT_EDITION_HTML} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME veldrane)

# Debian's hardening for the packaged program: checked string and memory calls, and every
# symbol bound at start so the relocations can be made read-only. Sanitizer builds have their
# own checks, and the checked calls need an optimised build.
if(NOT VELDRANE_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  foreach(target veldrane veldrane_core veldrane_platform_sdl)
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endforeach()
  target_link_options(veldrane PRIVATE LINKER:-z,relro LINKER:-z,now)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldrane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "Halcyon Drift <veldrane@halcyon-drift.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chart diskmag with an intro, music and a news ticker")
# The extended description; CPack indents it and marks the empty line between the paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "VELDRANE is a fictional scene magazine; this is its issue 23. An intro with
raster bars, a scroller and a SID tune opens it; then the reader shows
thirteen chapters: the monthly, yearly and all-time charts of the demo
groups, their releases and parties, an interview, the rules of the vote and
the help page.

Four tracker tunes play while you read, and a news ticker runs along the
bottom of the screen. Everything is inside the one program: it reads and
writes no files.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries the binary links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
