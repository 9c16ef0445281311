# The installed package, as applications outside this tree meet it. One step
# of the check per test (STEP):
#   install    installs the library into a fresh prefix
#   headers    everything installed under include/ is reached from brimlo/brimlo.h
#   configure  configures tests/package/app against the package
#   interface  the package names only the system libraries a user needs, puts
#              <prefix>/include on the include path and nothing below it,
#              and defines no macro for its users
#   app        builds that application (own headers named like the library's,
#              both TextOuts in one file) and runs it
#   other      builds examples/hello with the other compiler of the toolchain
#              family (OTHER_TOOLCHAIN) against this build's package, and runs it
#   make       builds tests/package/makefile with make and the package's
#              pkg-config files, with the GCC of TRIPLE, and runs it
# The applications use the toolchain files installed with the package (those
# of the names TOOLCHAIN and OTHER_TOOLCHAIN) and pass compiler and linker
# flags of their own, which must add to the toolchain's, not replace them.
cmake_minimum_required(VERSION 3.20)
set(root ${BUILD_DIR}/package-check)
set(prefix ${root}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
endfunction()

function(configure source binary toolchain)
  file(REMOVE_RECURSE ${binary})
  get_filename_component(name ${toolchain} NAME)
  set(installed ${prefix}/lib/cmake/brimlo/toolchains/${name})
  if(NOT EXISTS ${installed})
    message(FATAL_ERROR "the package installs no toolchain file ${name}")
  endif()
  run(${CMAKE_COMMAND} -S ${source} -B ${binary} -G Ninja -DCMAKE_TOOLCHAIN_FILE=${installed}
      -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release
      "-DCMAKE_CXX_FLAGS=-DPACKAGE_APP_OWN_FLAGS=1 -Wall" -DCMAKE_EXE_LINKER_FLAGS=-static)
endfunction()

# Every file that `header` includes, directly or not, among the installed
# headers: a quoted name is looked up beside the including file first, then
# in <prefix>/include, as the compiler does; other names are the system's.
function(reached_from header out)
  set(todo ${header})
  set(seen)
  while(todo)
    list(POP_FRONT todo file)
    if(file IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${file})
    get_filename_component(dir ${file} DIRECTORY)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "[\"<]([^\">]+)[\">]" quoted "${line}")
      set(name ${CMAKE_MATCH_1})
      if(quoted MATCHES "^\"" AND EXISTS ${dir}/${name})
        get_filename_component(found ${dir}/${name} ABSOLUTE)
        list(APPEND todo ${found})
      elseif(EXISTS ${prefix}/include/${name})
        get_filename_component(found ${prefix}/include/${name} ABSOLUTE)
        list(APPEND todo ${found})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE ${root})
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

elseif(STEP STREQUAL "headers")
  set(umbrella ${prefix}/include/brimlo/brimlo.h)
  if(NOT EXISTS ${umbrella})
    message(FATAL_ERROR "no ${umbrella}")
  endif()
  reached_from(${umbrella} reached)
  file(GLOB_RECURSE installed LIST_DIRECTORIES false ${prefix}/include/*)
  list(REMOVE_ITEM installed ${reached})
  # The test kit is a component of its own (brimlo::testkit): its one header
  # stands outside the umbrella and reaches no other installed header.
  reached_from(${prefix}/include/brimlo/testkit.h testkit)
  list(REMOVE_ITEM installed ${testkit})
  if(installed)
    list(JOIN installed "\n  " extra)
    message(FATAL_ERROR "installed, but not reached from brimlo/brimlo.h:\n  ${extra}")
  endif()
  list(LENGTH reached count)
  message(STATUS "${count} installed headers, all reached from brimlo/brimlo.h")

elseif(STEP STREQUAL "configure")
  configure(${SOURCE_DIR}/tests/package/app ${root}/app ${TOOLCHAIN})

elseif(STEP STREQUAL "interface")
  include(${root}/app/interface.cmake)
  # comdlg32 joins the others once the library shows common dialogs.
  # pthread: the posix-thread C++ library that mingw-w64 builds it with.
  set(allowed user32 gdi32 comctl32 kernel32 comdlg32 pthread)
  set(required user32 gdi32 comctl32 kernel32 pthread)
  string(REGEX REPLACE "\\$<LINK_ONLY:([^>]*)>" "\\1" links "${INTERFACE_LINK_LIBRARIES}")
  set(unexpected ${links})
  list(REMOVE_ITEM unexpected ${allowed})
  set(missing ${required})
  list(REMOVE_ITEM missing ${links})
  if(unexpected OR missing)
    message(FATAL_ERROR "link interface \"${INTERFACE_LINK_LIBRARIES}\": "
                        "not for users: \"${unexpected}\"; missing: \"${missing}\"")
  endif()
  get_filename_component(include ${prefix}/include REALPATH)
  set(dirs)
  foreach(dir IN LISTS INTERFACE_INCLUDE_DIRECTORIES)
    get_filename_component(dir ${dir} REALPATH)
    list(APPEND dirs ${dir})
  endforeach()
  if(NOT dirs STREQUAL include)
    message(FATAL_ERROR "include path \"${INTERFACE_INCLUDE_DIRECTORIES}\", not \"${include}\" alone")
  endif()
  if(INTERFACE_COMPILE_DEFINITIONS)
    message(FATAL_ERROR "the package defines macros for its users: ${INTERFACE_COMPILE_DEFINITIONS}")
  endif()

elseif(STEP STREQUAL "app")
  run(${CMAKE_COMMAND} --build ${root}/app)
  run(${EMULATOR} ${root}/app/app.exe)

elseif(STEP STREQUAL "other")
  # Click its own button and exit with 0 when the click arrived.
  configure(${SOURCE_DIR}/examples/hello ${root}/hello-other ${OTHER_TOOLCHAIN})
  run(${CMAKE_COMMAND} --build ${root}/hello-other)
  run(${EMULATOR} ${root}/hello-other/hello.exe --click)

elseif(STEP STREQUAL "make")
  set(binary ${root}/make)
  file(REMOVE_RECURSE ${binary})
  file(MAKE_DIRECTORY ${binary})
  # Only the package's own pkg-config files, none of this machine's.
  set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  run(make -C ${binary} -f ${SOURCE_DIR}/tests/package/makefile/Makefile SOURCE=${SOURCE_DIR}/tests/package/makefile
      CXX=${TRIPLE}-g++-posix)
  run(${EMULATOR} ${binary}/app.exe)

else()
  message(FATAL_ERROR "unknown STEP \"${STEP}\"")
endif()
