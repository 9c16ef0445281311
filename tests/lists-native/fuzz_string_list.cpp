// Drives the Text setter, LoadFromFile and the SaveToFile / LoadFromFile round
// trip with arbitrary bytes, and checks each against a plain model of the
// same rules.
#include "brimlo/lists/string_list.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using brimlo::TStringList;
using Strings = std::vector<std::string>;

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz_string_list: %s\n", what);
  std::abort();
}

Strings StringsOf(const TStringList& list) {
  Strings out;
  for (int i = 0; i < list.Count; ++i) out.emplace_back(list.Items[i]);
  return out;
}

std::string Join(const Strings& strings, const char* end) {
  std::string out;
  for (const std::string& s : strings) out += s + end;
  return out;
}

// The file's lines one byte at a time, each cut at its first NUL.
Strings ModelLines(const std::string& bytes) {
  Strings lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line.substr(0, line.find('\0')));
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line.substr(0, line.find('\0')));
  return lines;
}

const std::string& ScratchFile() {
  static std::string path = [] {
    char name[] = "/tmp/brimlo_fuzz_XXXXXX";
    int fd = mkstemp(name);
    Require(fd >= 0, "no scratch file");
    close(fd);
    std::atexit([] { std::remove(ScratchFile().c_str()); });
    return std::string(name);
  }();
  return path;
}

void CheckText(const std::string& bytes) {
  const std::string text = bytes.substr(0, bytes.find('\0'));
  TStringList list;
  list.Add("before");
  list.SetText(text.c_str());
  Require(list.Text == text, "Text keeps the given text");
  Strings expected{"before"};
  if (!text.empty()) {
    std::size_t start = 0;
    for (std::size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1)
      expected.push_back(text.substr(start, lf - start));
    expected.push_back(text.substr(start));
  }
  Require(StringsOf(list) == expected, "Text setter cuts at every line feed");
  Require(list.GetText() == Join(expected, "\n"), "Text getter joins with line feeds");
}

void CheckFile(const std::string& bytes) {
  const std::string& path = ScratchFile();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Require(file != nullptr, "scratch file opens");
  Require(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(), "scratch file written");
  std::fclose(file);

  TStringList list;
  list.Add("before");
  list.LoadFromFile(path.c_str());
  const Strings lines = ModelLines(bytes);
  Require(StringsOf(list) == lines, "LoadFromFile splits like the model");

  list.SaveToFile(path.c_str());
  TStringList back;
  back.LoadFromFile(path.c_str());
  Require(StringsOf(back) == lines, "SaveToFile then LoadFromFile keeps the list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckText(bytes);
  CheckFile(bytes);
  // After a marker byte, the rest again behind a line of up to 64 KiB, so that
  // line ends also fall on the edges of reads deep into a file (only then:
  // long files slow every run).
  if (size >= 3 && data[0] == 0xFF) {
    std::size_t padding = (std::size_t{data[1]} << 8) | data[2];
    CheckFile(std::string(padding, 'x') + bytes.substr(3));
  }
  return 0;
}
