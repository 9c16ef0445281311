// Adding 2,000,000 strings to a TStringList against pushing them into a
// std::vector<std::string>, and the cost per string at 100,000, 1 million
// and 4 million, which stays flat when the list grows geometrically.
#include "brimlo/lists/string_list.h"

#include <string>
#include <vector>

#include "timing.h"

namespace {

constexpr int Rounds = 5;

// Lines of 24 to 30 bytes, longer than a short string kept inside std::string.
std::vector<std::string> MakeLines(int count) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(count));
  char line[64];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "line %07d of the input%.*s", i, i % 7, "padding");
    lines.emplace_back(line);
  }
  return lines;
}

// The time to add the first count lines, for both.
void Measure(const std::vector<std::string>& lines, int count, bench::Pair& pair) {
  double library, plain;
  {
    brimlo::TStringList list;
    library = bench::Seconds([&] {
      for (int i = 0; i < count; ++i) list.Add(lines[i].c_str());
    });
  }
  {
    std::vector<std::string> vector;
    plain = bench::Seconds([&] {
      for (int i = 0; i < count; ++i) vector.emplace_back(lines[i].c_str());
    });
  }
  pair.Add(library, plain);
}

}  // namespace

int main() {
  const std::vector<std::string> lines = MakeLines(4000000);
  bench::Pair add100k, add1M, add2M, add4M;
  for (int r = 0; r < Rounds; ++r) {
    Measure(lines, 100000, add100k);
    Measure(lines, 1000000, add1M);
    Measure(lines, 2000000, add2M);
    Measure(lines, 4000000, add4M);
  }
  add100k.Print("stringlist_add_100k", 100000, "line");
  add1M.Print("stringlist_add_1M", 1000000, "line");
  add2M.Print("stringlist_add_2M", 2000000, "line");
  add4M.Print("stringlist_add_4M", 4000000, "line");
  bench::PrintPerLineGrowth("stringlist_add", add100k, add1M, add4M);
  return 0;
}
