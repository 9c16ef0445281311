# Installs the library into a fresh prefix, builds examples/hello against the
# installed package with the same toolchain, and runs it (it clicks its own
# button and exits with 0 when the click arrived).
set(prefix ${BUILD_DIR}/package-check/prefix)
set(app ${BUILD_DIR}/package-check/hello)
file(REMOVE_RECURSE ${BUILD_DIR}/package-check)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/hello -B ${app} -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${app})
run(${EMULATOR} ${app}/hello.exe --click)
message(STATUS "installed package: application built and ran")
