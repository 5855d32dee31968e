# Installs the desktop entry and icon; CPack makes a Debian package from the install.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/veldrane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/content/art/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME veldrane.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldrane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Halcyon Drift <veldrane@halcyon-drift.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "VELDRANE 23, a chart diskmag with intro, music and news")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries the binary links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
