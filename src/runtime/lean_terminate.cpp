// The lean terminate handler (brimlo::lean_terminate, see the README): what
// the C++ library's own handler does when an exception escapes, the type's
// name printed as the compiler encodes it ("St13runtime_error"), not
// decoded, so that a program links no name decoder and no formatted output
// for it (about 75 KB). Linked only into programs that ask for it by name,
// in place of the C++ library's handler of the same name.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#if defined(__GLIBCXX__)
#include <cxxabi.h>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  static bool terminating = false;
  if (terminating) {
    std::fputs("terminate called recursively\n", stderr);
    std::abort();
  }
  terminating = true;
  // terminate also comes from a rethrow without an exception.
  if (const std::type_info* type = abi::__cxa_current_exception_type()) {
    std::fputs("terminate called after throwing an instance of '", stderr);
    std::fputs(type->name(), stderr);
    std::fputs("'\n", stderr);
    try {
      throw;
    } catch (const std::exception& e) {
      std::fputs("  what():  ", stderr);
      std::fputs(e.what(), stderr);
      std::fputs("\n", stderr);
    } catch (...) {
    }
  } else {
    std::fputs("terminate called without an active exception\n", stderr);
  }
  std::abort();
}

}  // namespace __gnu_cxx

#endif
