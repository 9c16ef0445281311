# The end-to-end test starts the real demo executable: build it first and
# tell the test where it is.
add_dependencies(${target} brimlo_demo)
target_compile_definitions(${target} PRIVATE BRIMLO_DEMO_EXE="$<TARGET_FILE:brimlo_demo>")
