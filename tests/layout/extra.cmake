# The second program the layout tests start: a form laid out at the design
# DPI or in real pixels (for the run at 144 dpi), and the forger of DPI
# messages. It is per-monitor DPI aware, as applications with the manifest are.
add_executable(brimlo_layout_probe ${CMAKE_CURRENT_SOURCE_DIR}/layout/probe/probe.cpp)
target_link_libraries(brimlo_layout_probe PRIVATE brimlo)
brimlo_add_manifest(brimlo_layout_probe DPI_AWARE)
add_dependencies(${target} brimlo_layout_probe)
