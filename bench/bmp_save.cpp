// TBitmap::SaveToFile of a 1024 x 1024 image against raw Win32 saving as
// safely as the library does (a new file written and flushed, then moved
// over the old one): a raw program that reads the bitmap's pixels itself
// (GetDIBits into a buffer it keeps between saves) and one that saves bytes
// it already has, which tells the library's own part (the pixels and the
// header) from the cost of safety; and, apart, against one raw write of the
// same bytes (CreateFileA, one WriteFile, CloseHandle), which is what the
// safety costs. Both sides replace a file that exists, through a new file.
// The image is what a loaded picture is: a bitmap of the screen's depth.
//
// The unflushed raw write runs in rounds of its own, after the others: a
// flush on this system's disks also writes out what other files still hold
// in memory, so a safe save right after it would pay for its bytes. The
// safe saves take turns at going first, for the same reason.
#include "brimlo/graphics/bitmap.h"

#include <cstring>
#include <string>
#include <vector>

#include "timing.h"

using namespace brimlo;

namespace {

constexpr int Size = 1024;
constexpr int Rounds = 10;

std::string TempFile(const char* name) {
  char dir[MAX_PATH] = {};
  GetTempPathA(sizeof dir, dir);
  return std::string(dir) + name;
}

HBITMAP MakeImage() {
  HDC screen = GetDC(nullptr);
  HBITMAP image = CreateCompatibleBitmap(screen, Size, Size);
  ReleaseDC(nullptr, screen);
  std::vector<DWORD> pixels(static_cast<size_t>(Size) * Size);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) pixels[static_cast<size_t>(y) * Size + x] = RGB(x & 255, y & 255, (x ^ y) & 255);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = Size;
  info.bmiHeader.biHeight = -Size;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  SetDIBits(dc, image, 0, Size, pixels.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  return image;
}

std::vector<char> ReadAll(const std::string& path) {
  std::vector<char> bytes;
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(f, nullptr));
  DWORD got = 0;
  if (!ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size())
    bytes.clear();
  CloseHandle(f);
  return bytes;
}

bool RawWrite(const std::string& path, const std::vector<char>& bytes, bool flush = false) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD wrote = 0;
  const bool ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) &&
                  wrote == bytes.size() && (!flush || FlushFileBuffers(f));
  return CloseHandle(f) && ok;
}

bool RawSafeSave(const std::string& path, const std::vector<char>& bytes) {
  const std::string fresh = path + ".new";
  return RawWrite(fresh, bytes, true) &&
         MoveFileExA(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// What a raw program does to save a bitmap safely: its pixels into a buffer
// of its own, which it keeps between saves, then the safe write.
bool RawSaveOfBitmap(HBITMAP image, const std::string& path, std::vector<char>& buffer) {
  BITMAP bm{};
  GetObjectA(image, sizeof bm, &bm);
  const size_t stride = (static_cast<size_t>(bm.bmWidth) * 3 + 3) & ~size_t(3);
  buffer.resize(54 + stride * static_cast<size_t>(bm.bmHeight));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = bm.bmWidth;
  info.bmiHeader.biHeight = bm.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  const int lines = GetDIBits(dc, image, 0, static_cast<UINT>(bm.bmHeight), buffer.data() + 54, &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfSize = static_cast<DWORD>(buffer.size());
  file.bfOffBits = 54;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(buffer.size() - 54);
  std::memcpy(buffer.data(), &file, sizeof file);
  std::memcpy(buffer.data() + sizeof file, &info.bmiHeader, sizeof info.bmiHeader);
  return lines == bm.bmHeight && RawSafeSave(path, buffer);
}

}  // namespace

int main() {
  TBitmap bitmap;
  bitmap.SetHandle(MakeImage());
  const std::string libraryPath = TempFile("brimlo_bench_library.bmp");
  const std::string rawPath = TempFile("brimlo_bench_raw.bmp");
  bitmap.SaveToFile(libraryPath.c_str());
  const std::vector<char> bytes = ReadAll(libraryPath);
  if (bytes.size() != 54u + 3u * Size * Size) {
    std::printf("the library wrote %u bytes\n", static_cast<unsigned>(bytes.size()));
    return 1;
  }
  bench::Pair save, safeSave, safeBitmapSave;
  std::vector<char> buffer;
  bool written = true;
  for (int r = 0; r < Rounds; ++r) {
    double a = 0, c = 0, d = 0;
    auto library = [&] { a = bench::Seconds([&] { bitmap.SaveToFile(libraryPath.c_str()); }); };
    auto raw = [&] {
      c = bench::Seconds([&] { written = RawSafeSave(rawPath, bytes) && written; });
      d = bench::Seconds([&] { written = RawSaveOfBitmap(bitmap.GetHandle(), rawPath, buffer) && written; });
    };
    if (r % 2) {
      raw();
      library();
    } else {
      library();
      raw();
    }
    safeSave.Add(a, c);
    safeBitmapSave.Add(a, d);
  }
  for (int r = 0; r < Rounds; ++r) {
    const double a = bench::Seconds([&] { bitmap.SaveToFile(libraryPath.c_str()); });
    const double b = bench::Seconds([&] { written = RawWrite(rawPath, bytes) && written; });
    save.Add(a, b);
  }
  const bool same = ReadAll(libraryPath) == bytes && ReadAll(rawPath) == bytes;
  std::remove(libraryPath.c_str());
  std::remove(rawPath.c_str());
  if (!written || !same) {
    std::printf("the files differ\n");
    return 1;
  }
  save.Print("bmp_save_1024", 1, "image");
  safeSave.Print("bmp_save_1024_vs_safe_raw_save", 1, "image");
  safeBitmapSave.Print("bmp_save_1024_vs_safe_raw_bitmap_save", 1, "image");
  return 0;
}
