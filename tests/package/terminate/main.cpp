// Throws what its argument names, uncaught: "runtime" a std::runtime_error,
// "int" an int; with no argument it calls std::terminate without an
// exception.
#include <brimlo/brimlo.h>

#include <cstring>
#include <exception>
#include <stdexcept>

int main(int argc, char** argv) {
  brimlo::TStringList list;  // the library linked as a program links it
  list.Add("escaping");
  if (argc > 1 && std::strcmp(argv[1], "runtime") == 0) throw std::runtime_error(list.GetStrings(0));
  if (argc > 1 && std::strcmp(argv[1], "int") == 0) throw 42;
  std::terminate();
}
