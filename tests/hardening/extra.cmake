# The hostile second program, built here and started by the tests.
add_executable(brimlo_hostile ${CMAKE_CURRENT_SOURCE_DIR}/hardening/hostile/hostile.cpp)
target_include_directories(brimlo_hostile PRIVATE ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(brimlo_hostile PRIVATE user32)
add_dependencies(${target} brimlo_hostile)

# Two small disks for the saves that must fail: a full 64 KiB tmpfs and a
# read-only one, mounted before the file tests and unmounted after them
# (mounting needs root; without it the tests say so and skip).
set(small_disks ${CMAKE_CURRENT_BINARY_DIR}/small_disks)
target_compile_definitions(${target} PRIVATE BRIMLO_SMALL_DISKS="Z:${small_disks}")
add_test(NAME hardening.MountSmallDisks COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/hardening/small_disks.sh mount ${small_disks})
add_test(NAME hardening.UnmountSmallDisks COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/hardening/small_disks.sh unmount ${small_disks})
set_tests_properties(hardening.MountSmallDisks PROPERTIES FIXTURES_SETUP brimlo_small_disks)
set_tests_properties(hardening.UnmountSmallDisks PROPERTIES FIXTURES_CLEANUP brimlo_small_disks)
cmake_language(DEFER CALL set_tests_properties
  hardening.Failures.ASaveOnAFullDiskLosesNothing hardening.Failures.ASaveIntoAReadOnlyFolderLosesNothing
  PROPERTIES FIXTURES_REQUIRED brimlo_small_disks)

# The footprint test measures the heap as the small kinds' benchmark does.
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
