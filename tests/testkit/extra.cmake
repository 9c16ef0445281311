# The helper program the tests find and read from another process; the tests
# and the helper read and write UTF-8.
add_executable(testkit_helper WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/testkit/helper/helper.cpp)
target_link_libraries(testkit_helper PRIVATE brimlo)
brimlo_add_manifest(testkit_helper UTF8)
brimlo_add_manifest(${target} UTF8)
add_dependencies(${target} testkit_helper)
target_compile_definitions(${target} PRIVATE BRIMLO_TESTKIT_HELPER_EXE="$<TARGET_FILE:testkit_helper>")
