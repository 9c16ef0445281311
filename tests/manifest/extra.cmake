# These tests run as an application does that asks for everything:
# UTF-8 code page, per-monitor DPI awareness, version 6 of the common controls.
brimlo_add_manifest(${target} UTF8 DPI_AWARE VISUAL_STYLES)
# Cursor and icon files to copy under UTF-8 names.
add_custom_command(TARGET ${target} POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${CMAKE_CURRENT_SOURCE_DIR}/graphics/images/probe.cur
    ${CMAKE_CURRENT_SOURCE_DIR}/graphics/images/probe.ico
    $<TARGET_FILE_DIR:${target}>)
