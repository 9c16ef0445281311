// Loading a large text file into a string list against a plain reader that
// splits the same file with std::getline into a vector, in one run.
#include "brimlo/lists/string_list.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// 1,000,000 lines of about 50 bytes, ended by CR LF, LF and CR in turn.
void WriteInput(const char* path) {
  std::string chunk;
  const char* ends[] = {"\r\n", "\n", "\r"};
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return;
  for (int i = 0; i < 1000000; ++i) {
    char line[64];
    int n = std::snprintf(line, sizeof line, "line %07d of the generated input, some padding", i);
    chunk.append(line, n);
    chunk += ends[i % 3];
    if (chunk.size() > (1u << 20)) {
      std::fwrite(chunk.data(), 1, chunk.size(), f);
      chunk.clear();
    }
  }
  std::fwrite(chunk.data(), 1, chunk.size(), f);
  std::fclose(f);
}

// The reference: getline on LF, then CR splits inside each piece.
size_t PlainRead(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string piece;
  while (std::getline(in, piece)) {
    size_t start = 0;
    for (size_t cr; (cr = piece.find('\r', start)) != std::string::npos; start = cr + 1)
      if (cr + 1 < piece.size() || start < cr) lines.emplace_back(piece, start, cr - start);
    if (start < piece.size()) lines.emplace_back(piece, start, std::string::npos);
  }
  return lines.size();
}

}  // namespace

int main() {
  const char* path = "stringlist_load_input.txt";
  WriteInput(path);
  double list = 0, plain = 0;
  int count = 0;
  size_t plainCount = 0;
  const int rounds = 3;
  for (int r = 0; r < rounds; ++r) {
    auto t = std::chrono::steady_clock::now();
    {
      brimlo::TStringList strings;
      strings.LoadFromFile(path);
      count = strings.GetCount();
    }
    list += Seconds(t);
    t = std::chrono::steady_clock::now();
    plainCount = PlainRead(path);
    plain += Seconds(t);
  }
  std::remove(path);
  std::printf("%-26s %8.3f s  (%d lines)\n", "TStringList::LoadFromFile", list / rounds, count);
  std::printf("%-26s %8.3f s  (%zu lines)\n", "getline into a vector", plain / rounds, plainCount);
  std::printf("RESULT stringlist_load %.2f x\n", list / plain);
  return count == 1000000 ? 0 : 1;
}
