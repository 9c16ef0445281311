# These tests run as an application does that asks for everything:
# UTF-8 code page, per-monitor DPI awareness, version 6 of the common controls.
brimlo_add_manifest(${target} UTF8 DPI_AWARE VISUAL_STYLES)
# Cursor and icon files to copy under UTF-8 names.
add_custom_command(TARGET ${target} POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${CMAKE_CURRENT_SOURCE_DIR}/graphics/images/probe.cur
    ${CMAKE_CURRENT_SOURCE_DIR}/graphics/images/probe.ico
    $<TARGET_FILE_DIR:${target}>)
# The texts' tests once more in an executable without a manifest: the same
# calls in the system's ANSI code page.
add_executable(test_ansi_texts ${CMAKE_CURRENT_SOURCE_DIR}/manifest/texts_test.cpp)
target_link_libraries(test_ansi_texts PRIVATE brimlo_test_support)
target_compile_definitions(test_ansi_texts PRIVATE BRIMLO_ANSI_TEXTS)
gtest_add_tests(TARGET test_ansi_texts SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/manifest/texts_test.cpp
  TEST_PREFIX "ansi-texts." TEST_LIST ansi_texts_tests)
set_tests_properties(${ansi_texts_tests} PROPERTIES TIMEOUT ${BRIMLO_TEST_TIMEOUT} RESOURCE_GROUPS wine:1)
