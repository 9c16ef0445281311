# Builds an example (examples/${EXAMPLE}, sketch unless given) against the
# installed package (package.Install) as its users build it, and runs its
# own end-to-end test: <example>_test starts <example>.exe as its own process
# and drives it with the test kit. The screenshot it leaves becomes
# docs/<example>.png (needs ImageMagick).
cmake_minimum_required(VERSION 3.20)
if(NOT EXAMPLE)
  set(EXAMPLE sketch)
endif()
set(prefix ${BUILD_DIR}/package-check/prefix)
set(example_build ${BUILD_DIR}/package-check/${EXAMPLE})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${example_build})
# With the package's own copy of the toolchain file, as its users build it.
get_filename_component(toolchain ${TOOLCHAIN} NAME)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/${EXAMPLE} -B ${example_build} -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=${prefix}/lib/cmake/brimlo/toolchains/${toolchain}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${example_build})
execute_process(COMMAND ${EMULATOR} ${example_build}/${EXAMPLE}_test.exe --shot ${EXAMPLE}.bmp
  WORKING_DIRECTORY ${example_build} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the end-to-end test of ${EXAMPLE} failed (${rc})")
endif()

find_program(CONVERT convert)
find_program(COMPARE compare)
if(CONVERT AND COMPARE AND EXISTS ${example_build}/${EXAMPLE}.bmp)
  # -strip leaves no dates in the file: the same pixels give the same bytes.
  run(${CONVERT} ${example_build}/${EXAMPLE}.bmp -strip ${example_build}/${EXAMPLE}.png)
  set(docs ${SOURCE_DIR}/docs/${EXAMPLE}.png)
  # Wine prefixes differ in small things (the caption buttons' glyphs): the
  # picture is replaced only when more than 1% of its pixels changed.
  set(changed 1000000)
  if(EXISTS ${docs})
    execute_process(COMMAND ${COMPARE} -metric AE ${docs} ${example_build}/${EXAMPLE}.png null:
      RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_VARIABLE changed)
    string(STRIP "${changed}" changed)
    if(NOT changed MATCHES "^[0-9]+$")
      set(changed 1000000)  # another size
    endif()
  endif()
  if(changed GREATER 2500)
    file(COPY ${example_build}/${EXAMPLE}.png DESTINATION ${SOURCE_DIR}/docs)
    message(STATUS "screenshot: docs/${EXAMPLE}.png")
  endif()
endif()
