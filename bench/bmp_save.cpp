// Cost of TBitmap::SaveToFile against the straightforward writer that reads
// one GetPixel per pixel, on the same 1024 x 1024 image, rounds interleaved so
// that both sides of the ratio see the same machine. Both must write the same
// bytes.
#include "brimlo/graphics/bitmap.h"

#include <cstdio>

#include "../tests/bitmaps/fixtures.h"

using namespace brimlo;
using namespace bitmap_fixtures;

namespace {

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / double(f.QuadPart);
}

bool WriteAll(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main() {
  const int size = 1024, rounds = 3;
  TBitmap bitmap;
  bitmap.SetHandle(MakeBitmap(size, size, 32, Pattern));
  const std::string referencePath = TempPath("brimlo_bench_reference.bmp");
  const std::string libraryPath = TempPath("brimlo_bench_library.bmp");

  double reference = 0, library = 0;
  for (int r = 0; r < rounds; ++r) {
    double t = Now();
    if (!WriteAll(referencePath, PerPixelBmp(bitmap.GetHandle()))) {
      std::printf("cannot write %s\n", referencePath.c_str());
      return 1;
    }
    reference += Now() - t;
    t = Now();
    bitmap.SaveToFile(libraryPath.c_str());
    library += Now() - t;
  }
  const bool same = ReadFileBytes(referencePath) == ReadFileBytes(libraryPath);
  std::remove(referencePath.c_str());
  std::remove(libraryPath.c_str());
  if (!same) {
    std::printf("the two writers disagree\n");
    return 1;
  }
  std::printf("%-24s %10.2f ms/image\n", "GetPixel per pixel", reference / rounds * 1e3);
  std::printf("%-24s %10.2f ms/image\n", "SaveToFile", library / rounds * 1e3);
  std::printf("RESULT bmp_save_speedup %.1f x\n", reference / library);
  return 0;
}
