# The test executable carries the cursor and icon resources, and the same
# images sit beside it for the loads from a file.
target_sources(${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/resources.rc)
add_custom_command(TARGET ${target} POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${CMAKE_CURRENT_LIST_DIR}/images/probe.cur
    ${CMAKE_CURRENT_LIST_DIR}/images/probe.ico
    ${CMAKE_CURRENT_LIST_DIR}/images/mono.cur
    $<TARGET_FILE_DIR:${target}>)
