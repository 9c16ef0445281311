# Bitmap fixtures: compiled into the test executable as resources and copied
# beside it for the file loaders. make_images.py writes them.
target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/bitmaps/bitmaps.rc)
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/bitmaps/bitmaps.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bitmaps/red_corner.bmp;${CMAKE_CURRENT_SOURCE_DIR}/bitmaps/red_corner8.bmp")
target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/bitmaps)
add_custom_command(TARGET ${target} POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${CMAKE_CURRENT_SOURCE_DIR}/bitmaps/red_corner.bmp
    ${CMAKE_CURRENT_SOURCE_DIR}/bitmaps/red_corner8.bmp
    $<TARGET_FILE_DIR:${target}>)
