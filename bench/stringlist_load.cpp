// Loading a text file of 4,000,000 lines into a TStringList against reading
// it with a std::getline loop into a std::vector<std::string>, and the cost
// per line at 100,000, 1 million and 4 million, which stays flat when the
// list grows geometrically. The lines end with LF, so that both readers make the same
// strings.
#include "brimlo/lists/string_list.h"

#include <fstream>
#include <string>
#include <vector>

#include "timing.h"

namespace {

constexpr int Rounds = 3;

std::string TempFile(const char* name) {
  char dir[MAX_PATH] = {};
  GetTempPathA(sizeof dir, dir);
  return std::string(dir) + name;
}

bool WriteInput(const std::string& path, int count) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::string chunk;
  char line[64];
  for (int i = 0; i < count; ++i) {
    int n = std::snprintf(line, sizeof line, "line %07d of the input%.*s\n", i, i % 7, "padding");
    chunk.append(line, static_cast<size_t>(n));
    if (chunk.size() > (1u << 20)) {
      std::fwrite(chunk.data(), 1, chunk.size(), f);
      chunk.clear();
    }
  }
  std::fwrite(chunk.data(), 1, chunk.size(), f);
  return std::fclose(f) == 0;
}

size_t GetlineRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines.size();
}

// Loads the file in both ways; false when they disagree on the count.
bool Measure(const std::string& path, int count, bench::Pair& pair) {
  int loaded = 0;
  size_t read = 0;
  const double library = bench::Seconds([&] {
    brimlo::TStringList list;
    list.LoadFromFile(path.c_str());
    loaded = list.GetCount();
  });
  const double plain = bench::Seconds([&] { read = GetlineRead(path); });
  pair.Add(library, plain);
  return loaded == count && read == static_cast<size_t>(count);
}

}  // namespace

int main() {
  const std::string tiny = TempFile("brimlo_bench_100k.txt");
  const std::string small = TempFile("brimlo_bench_1M.txt"), large = TempFile("brimlo_bench_4M.txt");
  if (!WriteInput(tiny, 100000) || !WriteInput(small, 1000000) || !WriteInput(large, 4000000)) {
    std::printf("cannot write the input files\n");
    return 1;
  }
  bench::Pair load100k, load1M, load4M;
  bool agree = true;
  for (int r = 0; r < Rounds; ++r) {
    agree = Measure(tiny, 100000, load100k) && agree;
    agree = Measure(small, 1000000, load1M) && agree;
    agree = Measure(large, 4000000, load4M) && agree;
  }
  std::remove(tiny.c_str());
  std::remove(small.c_str());
  std::remove(large.c_str());
  if (!agree) {
    std::printf("the readers disagree on the number of lines\n");
    return 1;
  }
  load100k.Print("stringlist_load_100k", 100000, "line");
  load1M.Print("stringlist_load_1M", 1000000, "line");
  load4M.Print("stringlist_load_4M", 4000000, "line");
  bench::PrintPerLineGrowth("stringlist_load", load100k, load1M, load4M);
  return 0;
}
