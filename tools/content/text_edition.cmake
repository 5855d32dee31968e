# The issue as text, made from the content the build checks: veldrane23.txt and the same as one
# HTML document. Included by CMakeLists.txt after the content step.
string(JSON TEXT_EDITION_NAME GET "${ISSUE_FACTS}" text_edition)
set(TEXT_EDITION_TXT ${CMAKE_BINARY_DIR}/${TEXT_EDITION_NAME}.txt)
set(TEXT_EDITION_HTML ${CMAKE_BINARY_DIR}/${TEXT_EDITION_NAME}.html)
add_custom_command(
  OUTPUT ${TEXT_EDITION_TXT} ${TEXT_EDITION_HTML}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/content/text_edition.py
          ${CONTENT_DIR} ${TEXT_EDITION_TXT} ${TEXT_EDITION_HTML}
  # After the content step, so a breach is reported once, by the checks.
  DEPENDS ${CONTENT_TOOL} ${CONTENT_FILES} ${GEN_DIR}/content_text.cpp
  COMMENT "Writing the issue as text"
  VERBATIM)
add_custom_target(text_edition ALL DEPENDS ${TEXT_EDITION_TXT} ${TEXT_EDITION_HTML})

# The editions against the program: every line as the reader holds and draws it, the colours,
# the news and the credits; the HTML through tidy.
if(VELDRANE_TESTS AND NOT CMAKE_CROSSCOMPILING)
  add_executable(edition_dump tests/text/edition_dump.cpp)
  target_link_libraries(edition_dump PRIVATE veldrane_core veldrane_platform_fake)
  add_test(NAME text_edition
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/text/test_text_edition.py
            $<TARGET_FILE:edition_dump> ${TEXT_EDITION_TXT} ${TEXT_EDITION_HTML})
  set_tests_properties(text_edition PROPERTIES LABELS tools)
  # The README's pictures of the program are what the reference renderer draws now (the phone's
  # picture is held by the browser tests).
  add_test(NAME readme_pictures
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/docs/pictures/make_pictures.py
            $<TARGET_FILE:e2e_reference> ${CMAKE_SOURCE_DIR}/docs/pictures --check)
  set_tests_properties(readme_pictures PROPERTIES LABELS tools)
endif()
