# Builds examples/sketch against the installed package (package.Install) as
# its users build it, and runs its own end-to-end test: sketch_test starts
# sketch.exe as its own process and drives it with the test kit. The
# screenshot it leaves becomes docs/sketch.png (needs ImageMagick).
cmake_minimum_required(VERSION 3.20)
set(prefix ${BUILD_DIR}/package-check/prefix)
set(sketch ${BUILD_DIR}/package-check/sketch)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${sketch})
# With the package's own copy of the toolchain file, as its users build it.
get_filename_component(toolchain ${TOOLCHAIN} NAME)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/sketch -B ${sketch} -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=${prefix}/lib/cmake/brimlo/toolchains/${toolchain}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${sketch})
execute_process(COMMAND ${EMULATOR} ${sketch}/sketch_test.exe --shot sketch.bmp
  WORKING_DIRECTORY ${sketch} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the sketch's end-to-end test failed (${rc})")
endif()

find_program(CONVERT convert)
find_program(COMPARE compare)
if(CONVERT AND COMPARE AND EXISTS ${sketch}/sketch.bmp)
  # -strip leaves no dates in the file: the same pixels give the same bytes.
  run(${CONVERT} ${sketch}/sketch.bmp -strip ${sketch}/sketch.png)
  set(docs ${SOURCE_DIR}/docs/sketch.png)
  # Wine prefixes differ in small things (the caption buttons' glyphs): the
  # picture is replaced only when more than 1% of its pixels changed.
  set(changed 1000000)
  if(EXISTS ${docs})
    execute_process(COMMAND ${COMPARE} -metric AE ${docs} ${sketch}/sketch.png null:
      RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_VARIABLE changed)
    string(STRIP "${changed}" changed)
    if(NOT changed MATCHES "^[0-9]+$")
      set(changed 1000000)  # another size
    endif()
  endif()
  if(changed GREATER 2500)
    file(COPY ${sketch}/sketch.png DESTINATION ${SOURCE_DIR}/docs)
    message(STATUS "screenshot: docs/sketch.png")
  endif()
endif()
