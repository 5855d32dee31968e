# The web edition: the same core and platform built with Emscripten into veldrane.html, .js and
# .wasm, with the content inside the .wasm. Included by CMakeLists.txt when building with emcmake;
# editions/web/build.sh sets up the libraries' prefix and calls it.

# Wasm's 128-bit vectors carry the blend and copy loops.
add_compile_options(-msimd128 -mbulk-memory)

set(WEB_DIR ${CMAKE_SOURCE_DIR}/editions/web)
# The page with its scripts and icon inside, so a reader downloads three files.
set(WEB_SHELL ${CMAKE_BINARY_DIR}/veldrane_shell.html)
file(GLOB WEB_SCRIPTS CONFIGURE_DEPENDS ${WEB_DIR}/*.js)
add_custom_command(OUTPUT ${WEB_SHELL}
  COMMAND python3 ${WEB_DIR}/make_shell.py ${WEB_DIR}/veldrane.html ${CMAKE_SOURCE_DIR}/content/art/icon.png
    ${CMAKE_BINARY_DIR}/gen/issue_facts.json ${WEB_SHELL}
  DEPENDS ${WEB_DIR}/make_shell.py ${WEB_DIR}/veldrane.html ${WEB_SCRIPTS} ${CMAKE_SOURCE_DIR}/content/art/icon.png
    ${CMAKE_BINARY_DIR}/gen/issue_facts.json
  VERBATIM)
add_custom_target(veldrane_web_shell DEPENDS ${WEB_SHELL})
set(VELDRANE_WEB_OUT ${CMAKE_BINARY_DIR} CACHE PATH "Where veldrane.html, .js and .wasm go")
# Shared by the page and the probe build the browser tests drive.
set(WEB_LINK_OPTIONS
  -sMODULARIZE=1 -sEXPORT_NAME=veldrane_module -sENVIRONMENT=web,worker
  # The page makes the instance while its start card shows and runs main at the click.
  -sINVOKE_RUN=0
  # reSIDfp's tables alone want more than the default 16 MB.
  -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH=1
  # SDL's audio calls these; without Emscripten's own SDL port nothing else pulls them in. (From
  # a file: a $ in a flag does not survive CMake's quoting for Ninja.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library_funcs.json
  # Debian's HTML minifier breaks optimised output; the page is small anyway.
  -sMINIFY_HTML=0
  # The GPU drawing's shaders and calls.
  --js-library ${WEB_DIR}/gpu_library.js
  --shell-file ${WEB_SHELL})

function(veldrane_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html" OUTPUT_NAME veldrane)
  target_link_options(${target} PRIVATE ${WEB_LINK_OPTIONS})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${WEB_SHELL};${WEB_DIR}/gpu_library.js")
  add_dependencies(${target} veldrane_web_shell)
endfunction()

# The issue as text beside the page, for the page's text mode (text_mode.js, inlined): copied
# into the folder of each page.
function(veldrane_web_text target dir)
  if(dir STREQUAL CMAKE_BINARY_DIR)
    return()
  endif()
  add_custom_command(OUTPUT ${dir}/${TEXT_EDITION_NAME}.html
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${TEXT_EDITION_HTML} ${dir}
    DEPENDS ${TEXT_EDITION_HTML}
    VERBATIM)
  add_custom_target(${target}_text DEPENDS ${dir}/${TEXT_EDITION_NAME}.html)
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
