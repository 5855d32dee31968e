# The Windows edition: one static GUI veldrane.exe with its icon, version information and
# manifest; the unit tests under Wine; the release zip and the source archive beside it.
set(WIN_DIR ${CMAKE_SOURCE_DIR}/editions/windows)
set(WIN_GEN ${CMAKE_BINARY_DIR}/windows)
# In the cache too: build.sh reads it there to name what it made.
set(RELEASE_NAME veldrane${PROJECT_VERSION_MAJOR}-win64 CACHE INTERNAL "the release zip's name")
set(SOURCE_NAME veldrane${PROJECT_VERSION_MAJOR}-src)

# libxmp's header declares its functions dllimport unless told the library is static.
target_compile_definitions(veldrane_platform_sdl PUBLIC BUILDING_STATIC)

set(VELDRANE_MANIFEST ${WIN_GEN}/veldrane.manifest)
set(VELDRANE_ICO ${WIN_GEN}/veldrane.ico)
configure_file(${WIN_DIR}/veldrane.manifest.in ${VELDRANE_MANIFEST} @ONLY)
configure_file(${WIN_DIR}/veldrane.rc.in ${WIN_GEN}/veldrane.rc @ONLY)
add_custom_command(OUTPUT ${VELDRANE_ICO}
  COMMAND Python3::Interpreter ${WIN_DIR}/make_icon.py ${CMAKE_SOURCE_DIR}/content/art/icon.png ${VELDRANE_ICO}
  DEPENDS ${WIN_DIR}/make_icon.py ${CMAKE_SOURCE_DIR}/content/art/icon.png
  VERBATIM)
set_source_files_properties(${WIN_GEN}/veldrane.rc PROPERTIES
  OBJECT_DEPENDS "${VELDRANE_ICO};${VELDRANE_MANIFEST}")

# GUI subsystem; the C++ and GCC runtimes and winpthreads linked in, so only system DLLs remain.
target_sources(veldrane PRIVATE ${WIN_GEN}/veldrane.rc)
set_target_properties(veldrane PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(veldrane PRIVATE -static -static-libgcc -static-libstdc++)

if(VELDRANE_TESTS)
  # Debian's libgtest-dev ships the sources: built here for Windows.
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

  file(GLOB UNIT_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
  add_executable(unit_tests ${UNIT_SOURCES})
  target_link_libraries(unit_tests PRIVATE veldrane_core veldrane_platform_fake gtest_main)
  target_link_options(unit_tests PRIVATE -static -static-libgcc -static-libstdc++)
  target_compile_definitions(unit_tests PRIVATE VELDRANE_CONTENT_DIR="Z:${CONTENT_DIR}")

  # The real audio kits on SDL's dummy driver: libxmp and libsidplayfp as built for Windows.
  # gtest's main, so a console program: SDL's WinMain stays out.
  file(GLOB PLATFORM_TEST_SOURCES CONFIGURE_DEPENDS tests/platform/*.cpp)
  add_executable(platform_tests ${PLATFORM_TEST_SOURCES})
  target_link_libraries(platform_tests PRIVATE veldrane_core veldrane_platform_sdl gtest_main)
  target_link_options(platform_tests PRIVATE -static -static-libgcc -static-libstdc++ -mconsole)

  # Under Wine, one run at a time, all in one prefix made first under the build tree.
  set(WINE_ENV "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix" WINEDEBUG=-all
      "WINEDLLOVERRIDES=mscoree,mshtml=;winealsa.drv,winepulse.drv=d")
  add_test(NAME win_prefix COMMAND sh -c
    "wine reg add 'HKCU\\Software\\Wine\\X11 Driver' /v Managed /d N /f >/dev/null && wineserver -w")
  set_tests_properties(win_prefix PROPERTIES FIXTURES_SETUP wine_prefix)
  add_test(NAME win_unit_tests COMMAND unit_tests --gtest_brief=1)
  add_test(NAME win_platform_tests COMMAND platform_tests --gtest_brief=1)

  # The .exe's frames are compared with what the Linux build's reference renderer composes.
  set(VELDRANE_REFERENCE ${CMAKE_SOURCE_DIR}/build/e2e_reference CACHE FILEPATH
      "e2e_reference built for the build machine")
  set(WIN_TESTS ${CMAKE_SOURCE_DIR}/tests/windows)
  set(EXE ${WIN_GEN}/veldrane.exe)
  add_test(NAME win_no_display COMMAND bash ${WIN_TESTS}/test_no_display.sh ${EXE})
  add_test(NAME win_frames_800x600 COMMAND bash ${WIN_TESTS}/test_frames.sh ${EXE} ${VELDRANE_REFERENCE} 800x600)
  add_test(NAME win_frames_1920x1080 COMMAND bash ${WIN_TESTS}/test_frames.sh ${EXE} ${VELDRANE_REFERENCE} 1920x1080)
  add_test(NAME win_destroyed_window COMMAND bash ${WIN_TESTS}/test_destroyed_window.sh ${EXE} ${VELDRANE_REFERENCE})
  add_test(NAME win_unmapped_window COMMAND bash ${WIN_TESTS}/test_unmapped_window.sh ${EXE} ${VELDRANE_REFERENCE})
  add_test(NAME win_outside_resize COMMAND bash ${WIN_TESTS}/test_outside_resize.sh ${EXE} ${VELDRANE_REFERENCE})
  set(WIN_EXE_TESTS win_no_display win_frames_800x600 win_frames_1920x1080 win_destroyed_window win_unmapped_window
      win_outside_resize)
  set_tests_properties(win_prefix win_unit_tests win_platform_tests ${WIN_EXE_TESTS}
    PROPERTIES ENVIRONMENT "${WINE_ENV}" RUN_SERIAL TRUE LABELS win TIMEOUT 300)
  set_tests_properties(win_unit_tests win_platform_tests ${WIN_EXE_TESTS}
    PROPERTIES FIXTURES_REQUIRED wine_prefix)

  add_test(NAME win_exe_checks COMMAND ${Python3_EXECUTABLE} ${WIN_TESTS}/check_exe.py ${EXE}
    ${CMAKE_SOURCE_DIR}/content/world/groups.txt)
  add_test(NAME win_release_texts COMMAND ${Python3_EXECUTABLE} ${WIN_TESTS}/check_release.py
    ${CMAKE_BINARY_DIR}/${RELEASE_NAME}.zip ${CMAKE_BINARY_DIR}/${SOURCE_NAME}.zip)
  set_tests_properties(win_exe_checks win_release_texts PROPERTIES LABELS win)
endif()

# The release: veldrane23-win64.zip and the source it was built from, beside it.
set(VELDRANE_DEPS_SOURCES "${CMAKE_BINARY_DIR}/sources" CACHE PATH "The libraries' unpacked sources")
# Packed on every build (under a second): the source zip follows every file of the tree.
add_custom_target(release ALL
  COMMAND ${CMAKE_STRIP} --strip-all -o ${WIN_GEN}/veldrane.exe $<TARGET_FILE:veldrane>
  COMMAND Python3::Interpreter ${WIN_DIR}/make_release.py
          --exe ${WIN_GEN}/veldrane.exe --texts ${WIN_DIR}/release --text ${TEXT_EDITION_TXT}
          --tree ${CMAKE_SOURCE_DIR}
          --libs ${VELDRANE_DEPS_SOURCES} --out ${CMAKE_BINARY_DIR}
          --name ${RELEASE_NAME} --source-name ${SOURCE_NAME}
  BYPRODUCTS ${WIN_GEN}/veldrane.exe ${CMAKE_BINARY_DIR}/${RELEASE_NAME}.zip ${CMAKE_BINARY_DIR}/${SOURCE_NAME}.zip
  DEPENDS veldrane ${TEXT_EDITION_TXT}
  COMMENT "Packing ${RELEASE_NAME}.zip and ${SOURCE_NAME}.zip"
  VERBATIM)
