# Shared by clang-mingw-i686.cmake and clang-mingw-x86_64.cmake, which set
# CMAKE_SYSTEM_PROCESSOR and TOOLCHAIN_PREFIX: Debian's clang on the mingw-w64
# headers, runtime and posix-thread C++ library, linked with lld.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${TOOLCHAIN_PREFIX})
set(CMAKE_CXX_COMPILER_TARGET ${TOOLCHAIN_PREFIX})
set(CMAKE_RC_COMPILER ${TOOLCHAIN_PREFIX}-windres)
set(CMAKE_SYSROOT /usr/${TOOLCHAIN_PREFIX})

# The C++ library and the runtime (libgcc, which also unwinds its exceptions)
# of mingw's posix-thread GCC, from the folder of whichever version is
# installed; never the host's headers. clang's own compiler-rt is not used
# for this target.
execute_process(COMMAND ${TOOLCHAIN_PREFIX}-g++-posix -print-libgcc-file-name
  OUTPUT_VARIABLE _libgcc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
get_filename_component(_gcc_dir "${_libgcc}" DIRECTORY)
if(NOT EXISTS "${_libgcc}" OR NOT EXISTS "${_gcc_dir}/include/c++/${TOOLCHAIN_PREFIX}")
  string(REPLACE "_" "-" _package g++-mingw-w64-${CMAKE_SYSTEM_PROCESSOR})
  message(FATAL_ERROR "no posix-thread mingw-w64 GCC with its C++ library: install ${_package}")
endif()
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ -isystem ${_gcc_dir}/include/c++ -isystem ${_gcc_dir}/include/c++/${TOOLCHAIN_PREFIX} -isystem ${_gcc_dir}/include/c++/backward")
# lld resolves archives in any order, so winpthread (needed by that C++
# library) can be named up front.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -L${_gcc_dir} -lpthread -Wno-unused-command-line-argument")

set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
