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
#              family (OTHER_TOOLCHAIN) against this build's package, runs it
#              and holds its stripped size to its bound (see hello_bound)
#   lean       the same with the lean terminate handler (HELLO_LEAN_TERMINATE),
#              then with the win32 thread model too (BRIMLO_THREAD_MODEL), and
#              a program of TOOLCHAIN's compiler with that handler whose
#              exceptions escape, which must say so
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
  # Options for the project (-DNAME=VALUE), after the three arguments.
  set(options ${ARGN})
  get_filename_component(name ${toolchain} NAME)
  set(installed ${prefix}/lib/cmake/brimlo/toolchains/${name})
  if(NOT EXISTS ${installed})
    message(FATAL_ERROR "the package installs no toolchain file ${name}")
  endif()
  run(${CMAKE_COMMAND} -S ${source} -B ${binary} -G Ninja -DCMAKE_TOOLCHAIN_FILE=${installed}
      -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release
      "-DCMAKE_CXX_FLAGS=-DPACKAGE_APP_OWN_FLAGS=1 -Wall" -DCMAKE_EXE_LINKER_FLAGS=-static ${options})
endfunction()

# The most that hello, stripped, may weigh, for the compiler and architecture
# of toolchain, in one of its forms (0: as it is, 1: with the lean terminate
# handler, 2: with that and the win32 thread model): what it weighed when the
# bound was set plus about 5 %, so that what creeps back in (a kind's code, a
# part of the C++ library, the name decoder) fails the check.
function(hello_bound toolchain form out)
  get_filename_component(name ${toolchain} NAME_WE)
  # Measured (bytes), by toolchain file, in the three forms: the 32-bit clang
  # and 64-bit GCC rows in the suite's two builds (against the other
  # compiler's package), the other two in Release builds against their own
  # compiler's package.
  set(mingw-i686 324110 247310 220686)
  set(mingw-x86_64 243200 173056 148480)
  set(clang-mingw-i686 299008 223232 196608)
  set(clang-mingw-x86_64 241664 171520 146944)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "no size bound for hello built with ${name}")
  endif()
  list(GET ${name} ${form} measured)
  math(EXPR bound "${measured} + ${measured} / 20")
  set(${out} ${bound} PARENT_SCOPE)
endfunction()

# Strips hello.exe in binary as the README measures it and fails when the
# result weighs more than its bound.
function(check_hello_size binary toolchain form)
  run(${TRIPLE}-strip -o ${binary}/hello-stripped.exe ${binary}/hello.exe)
  file(SIZE ${binary}/hello-stripped.exe size)
  hello_bound(${toolchain} ${form} bound)
  get_filename_component(name ${toolchain} NAME_WE)
  message(STATUS "hello (${name}, form ${form}), stripped: ${size} bytes, bound ${bound}")
  if(size GREATER bound)
    message(FATAL_ERROR "hello built with ${name} (form ${form}) weighs ${size} bytes stripped, "
                        "more than its bound of ${bound}: see the README's \"Executable size\"")
  endif()
endfunction()

# The parts of the library and of the C++ runtime that hello does not use,
# which the linker's map of hello in binary must not name: the other kinds,
# the menus' item code, drawing, bitmaps, dialogs, the modal loop, the
# message loop, timers, hints' tooltips, the lists, the C++ library's whole
# std::wstring and std::string; with the lean terminate handler (form 1 and
# 2) the name decoder, with the win32 thread model (form 2) the posix thread
# library.
function(check_hello_links binary form)
  set(unused edit label check_box radio_button group_box list_box combo_box progress_bar panel page_control
      status_bar tool_bar track_bar up_down list_view tree_view splitter list_items label_edit menu_item
      menu_container menu_list shortcut canvas bitmap imagelist file_dialog color_dialog message_dialog modal
      message_loop timer string_list pointer_list file_save tooltip)
  list(TRANSFORM unused APPEND .cpp.obj)
  list(APPEND unused wstring-inst.o string-inst.o)
  if(form GREATER 0)
    list(APPEND unused cp-demangle.o)
  endif()
  if(form GREATER 1)
    list(APPEND unused libwinpthread)
  endif()
  # GNU ld names a member "archive(member)", lld "member:(section)".
  file(READ ${binary}/hello.map map)
  set(linked)
  foreach(name IN LISTS unused)
    string(REPLACE "." "\\." pattern "${name}")
    string(REGEX MATCH "[( ]${pattern}[):]" found "${map}")
    if(name STREQUAL "libwinpthread")
      string(REGEX MATCH "libwinpthread" found "${map}")
    endif()
    if(found)
      list(APPEND linked ${name})
    endif()
  endforeach()
  if(linked)
    set(hint "")
    if("string-inst.o" IN_LIST linked)
      # The library calls a member that src/lists/string_members.cpp does not
      # compile: the undefined std::string symbols of its objects name it.
      set(hint "; string-inst.o: a std::string member the library calls is missing from src/lists/string_members.cpp")
    endif()
    message(FATAL_ERROR "hello (form ${form}) links what it does not use: ${linked} (see ${binary}/hello.map)${hint}")
  endif()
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
  configure(${SOURCE_DIR}/examples/hello ${root}/hello-other ${OTHER_TOOLCHAIN}
            "-DCMAKE_EXE_LINKER_FLAGS=-static -Wl,-Map,${root}/hello-other/hello.map")
  run(${CMAKE_COMMAND} --build ${root}/hello-other)
  run(${EMULATOR} ${root}/hello-other/hello.exe --click)
  check_hello_links(${root}/hello-other 0)
  check_hello_size(${root}/hello-other ${OTHER_TOOLCHAIN} 0)

elseif(STEP STREQUAL "lean")
  configure(${SOURCE_DIR}/examples/hello ${root}/hello-lean ${OTHER_TOOLCHAIN} -DHELLO_LEAN_TERMINATE=ON
            "-DCMAKE_EXE_LINKER_FLAGS=-static -Wl,-Map,${root}/hello-lean/hello.map")
  run(${CMAKE_COMMAND} --build ${root}/hello-lean)
  run(${EMULATOR} ${root}/hello-lean/hello.exe --click)
  check_hello_links(${root}/hello-lean 1)
  check_hello_size(${root}/hello-lean ${OTHER_TOOLCHAIN} 1)
  configure(${SOURCE_DIR}/examples/hello ${root}/hello-win32 ${OTHER_TOOLCHAIN} -DHELLO_LEAN_TERMINATE=ON
            -DBRIMLO_THREAD_MODEL=win32 "-DCMAKE_EXE_LINKER_FLAGS=-static -Wl,-Map,${root}/hello-win32/hello.map")
  run(${CMAKE_COMMAND} --build ${root}/hello-win32)
  run(${EMULATOR} ${root}/hello-win32/hello.exe --click)
  check_hello_links(${root}/hello-win32 2)
  check_hello_size(${root}/hello-win32 ${OTHER_TOOLCHAIN} 2)
  # What the C++ library's own handler prints, the type's name undecoded,
  # and then abort (exit code 3). Built by this build's compiler: from
  # clang's 32-bit code an escaping exception ends the program without
  # reaching any handler (the C++ library's own prints nothing there either).
  configure(${SOURCE_DIR}/tests/package/terminate ${root}/terminate ${TOOLCHAIN})
  run(${CMAKE_COMMAND} --build ${root}/terminate)
  set(cases
    runtime "terminate called after throwing an instance of 'St13runtime_error'\n  what\\(\\):  escaping\n"
    int "terminate called after throwing an instance of 'i'\n"
    none "terminate called without an active exception\n")
  while(cases)
    list(POP_FRONT cases what expected)
    execute_process(COMMAND ${EMULATOR} ${root}/terminate/terminate.exe ${what}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    # stderr is a text stream: its lines end in CR LF.
    string(REPLACE "\r" "" err "${err}")
    if(NOT rc EQUAL 3 OR NOT err MATCHES "^${expected}")
      message(FATAL_ERROR "an escaping exception (${what}): exit code ${rc}, printed \"${err}\"${out}")
    endif()
  endwhile()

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
