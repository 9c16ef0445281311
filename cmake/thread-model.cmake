# The thread model of the mingw-w64 C++ library and runtime that a program
# links (included by the toolchain files). posix, the default, has
# std::thread, std::mutex, std::condition_variable and std::future, through
# the posix thread library (winpthread). win32 leaves that library out of the
# program (about 25 KB in a static one) and, with GCC 12, those four with it:
# a program using them does not compile. The library itself uses neither, so
# a package built with one model serves programs of the other.
set(BRIMLO_THREAD_MODEL posix CACHE STRING "Thread model of the mingw-w64 C++ library: posix or win32")
set_property(CACHE BRIMLO_THREAD_MODEL PROPERTY STRINGS posix win32)
if(NOT BRIMLO_THREAD_MODEL MATCHES "^(posix|win32)$")
  message(FATAL_ERROR "BRIMLO_THREAD_MODEL is posix or win32, not \"${BRIMLO_THREAD_MODEL}\"")
endif()
# The checks CMake compiles on its own use the same compilers.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRIMLO_THREAD_MODEL)
