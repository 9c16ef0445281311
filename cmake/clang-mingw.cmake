# Shared by clang-mingw-i686.cmake and clang-mingw-x86_64.cmake, which set
# CMAKE_SYSTEM_PROCESSOR and TOOLCHAIN_PREFIX: Debian's clang on the mingw-w64
# headers, runtime and C++ library of the posix thread model (or win32:
# BRIMLO_THREAD_MODEL, thread-model.cmake), linked with lld.
set(CMAKE_SYSTEM_NAME Windows)
include(${CMAKE_CURRENT_LIST_DIR}/thread-model.cmake)

set(CMAKE_C_COMPILER_TARGET ${TOOLCHAIN_PREFIX})
set(CMAKE_CXX_COMPILER_TARGET ${TOOLCHAIN_PREFIX})
set(CMAKE_RC_COMPILER ${TOOLCHAIN_PREFIX}-windres)
set(CMAKE_SYSROOT /usr/${TOOLCHAIN_PREFIX})

# The C++ library and the runtime (libgcc, which also unwinds its exceptions)
# of mingw's GCC of that thread model, from the folder of whichever version
# is installed; never the host's headers. clang's own compiler-rt is not used
# for this target.
execute_process(COMMAND ${TOOLCHAIN_PREFIX}-g++-${BRIMLO_THREAD_MODEL} -print-libgcc-file-name
  OUTPUT_VARIABLE _libgcc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
get_filename_component(_gcc_dir "${_libgcc}" DIRECTORY)
if(NOT EXISTS "${_libgcc}" OR NOT EXISTS "${_gcc_dir}/include/c++/${TOOLCHAIN_PREFIX}")
  string(REPLACE "_" "-" _package g++-mingw-w64-${CMAKE_SYSTEM_PROCESSOR})
  message(FATAL_ERROR "no ${BRIMLO_THREAD_MODEL}-thread mingw-w64 GCC with its C++ library: install ${_package}")
endif()
# These go with the compiler itself, not into CMAKE_CXX_FLAGS or the linker
# flags, so that an application's own -DCMAKE_CXX_FLAGS=... or
# -DCMAKE_EXE_LINKER_FLAGS=... add to them instead of replacing them. lld
# resolves archives in any order, so winpthread (needed by that C++ library)
# can be named up front; the link options are unused, and not warned about,
# when a file is only compiled.
set(_brimlo_link -fuse-ld=lld -L${_gcc_dir} -lpthread -Wno-unused-command-line-argument)
set(CMAKE_C_COMPILER clang ${_brimlo_link})
set(CMAKE_CXX_COMPILER clang++ -nostdinc++ -isystem ${_gcc_dir}/include/c++
    -isystem ${_gcc_dir}/include/c++/${TOOLCHAIN_PREFIX} -isystem ${_gcc_dir}/include/c++/backward ${_brimlo_link})

set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# In the library's source tree, tests run under Wine through a wrapper that
# knows the build's private prefix; the installed copy of this file has none.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
endif()
