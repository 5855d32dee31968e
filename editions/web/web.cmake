# The web edition: the same core and platform built with Emscripten into veldrane.html, .js and
# .wasm, with the content inside the .wasm. Included by CMakeLists.txt when building with emcmake;
# editions/web/build.sh sets up the libraries' prefix and calls it.

# Wasm's 128-bit vectors carry the blend and copy loops.
add_compile_options(-msimd128 -mbulk-memory)

set(WEB_DIR ${CMAKE_SOURCE_DIR}/editions/web)
set(VELDRANE_WEB_OUT ${CMAKE_BINARY_DIR} CACHE PATH "Where veldrane.html, .js and .wasm go")
# Shared by the page and the probe build the browser tests drive.
set(WEB_LINK_OPTIONS
  -sMODULARIZE=1 -sEXPORT_NAME=veldrane_module -sENVIRONMENT=web
  # The page makes the instance while its start card shows and runs main at the click.
  -sINVOKE_RUN=0
  # reSIDfp's tables alone want more than the default 16 MB.
  -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH=1
  # SDL's audio calls these; without Emscripten's own SDL port nothing else pulls them in. (From
  # a file: a $ in a flag does not survive CMake's quoting for Ninja.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library_funcs.json
  # Debian's HTML minifier breaks optimised output; the page is small anyway.
  -sMINIFY_HTML=0
  --shell-file ${WEB_DIR}/veldrane.html)

function(veldrane_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html" OUTPUT_NAME veldrane)
  target_link_options(${target} PRIVATE ${WEB_LINK_OPTIONS})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/veldrane.html)
endfunction()

# The issue as text beside the page, and the page's text mode that shows it: copied into the
# folder of each page.
function(veldrane_web_text target dir)
  set(files ${dir}/text_mode.js)
  set(copy ${WEB_DIR}/text_mode.js)
  if(NOT dir STREQUAL CMAKE_BINARY_DIR)
    list(APPEND files ${dir}/${TEXT_EDITION_NAME}.html)
    list(APPEND copy ${TEXT_EDITION_HTML})
  endif()
  add_custom_command(OUTPUT ${files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${copy} ${dir}
    DEPENDS ${copy}
    VERBATIM)
  add_custom_target(${target}_text DEPENDS ${files})
  add_dependencies(${target} ${target}_text)
endfunction()

# Runs once the targets exist.
function(veldrane_web_targets)
  veldrane_web_page(veldrane)
  veldrane_web_text(veldrane ${VELDRANE_WEB_OUT})
  target_link_options(veldrane PRIVATE -sEXPORTED_RUNTIME_METHODS=callMain)
  set_target_properties(veldrane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELDRANE_WEB_OUT})

  # The page as the browser tests see it: the clock can be held and the state read.
  add_executable(veldrane_probe ${CMAKE_SOURCE_DIR}/tests/web/probe.cpp)
  target_link_libraries(veldrane_probe PRIVATE veldrane_core veldrane_platform_sdl)
  veldrane_web_page(veldrane_probe)
  target_link_options(veldrane_probe PRIVATE -sEXPORTED_RUNTIME_METHODS=callMain,UTF8ToString)
  set_target_properties(veldrane_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELDRANE_WEB_OUT}/probe)
  veldrane_web_text(veldrane_probe ${VELDRANE_WEB_OUT}/probe)

  # Frame costs in wasm under Node, beside the native benchmark.
  add_executable(veldrane_web_bench ${WEB_DIR}/frames_bench.cpp ${CMAKE_SOURCE_DIR}/tests/fake_platform.cpp)
  target_include_directories(veldrane_web_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(veldrane_web_bench PRIVATE veldrane_core)
  target_link_options(veldrane_web_bench PRIVATE -sENVIRONMENT=node -sINITIAL_MEMORY=64MB
    -sALLOW_MEMORY_GROWTH=1)
endfunction()
cmake_language(DEFER CALL veldrane_web_targets)
