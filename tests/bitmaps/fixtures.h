// Helpers of the bitmap tests: the per-pixel BMP writer kept as the reference
// for the library's writer, pixel read-back and small images with known pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace bitmap_fixtures {

inline uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
inline uint32_t Le16(const std::vector<unsigned char>& b, size_t at) { return b[at] | b[at + 1] << 8; }

inline void PutLe(std::vector<unsigned char>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The straightforward writer: one GetPixel per pixel on a memory context
// holding h, bottom row first, rows padded with zeros to four bytes.
inline std::vector<unsigned char> PerPixelBmp(HBITMAP h) {
  BITMAP bm{};
  GetObjectA(h, sizeof bm, &bm);
  const uint32_t w = bm.bmWidth, hgt = bm.bmHeight;
  const uint32_t stride = (w * 3 + 3) & ~3u, image = stride * hgt;
  std::vector<unsigned char> out;
  out.reserve(54 + image);
  out.push_back('B');
  out.push_back('M');
  PutLe(out, 54 + image, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, w, 4);
  PutLe(out, hgt, 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, image, 4);
  for (int i = 0; i < 4; ++i) PutLe(out, 0, 4);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, h);
  for (int y = int(hgt) - 1; y >= 0; --y) {
    for (uint32_t x = 0; x < w; ++x) {
      COLORREF c = GetPixel(mem, int(x), y);
      out.push_back(GetBValue(c));
      out.push_back(GetGValue(c));
      out.push_back(GetRValue(c));
    }
    for (uint32_t pad = w * 3; pad < stride; ++pad) out.push_back(0);
  }
  SelectObject(mem, old);
  DeleteDC(mem);
  return out;
}

inline std::vector<unsigned char> ReadFileBytes(const std::string& path) {
  std::vector<unsigned char> out;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
  }
  return out;
}

inline bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Pixels row by row, top row first, read with GetPixel.
inline std::vector<COLORREF> PixelsOf(HBITMAP h) {
  BITMAP bm{};
  GetObjectA(h, sizeof bm, &bm);
  std::vector<COLORREF> out;
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, h);
  for (int y = 0; y < bm.bmHeight; ++y)
    for (int x = 0; x < bm.bmWidth; ++x) out.push_back(GetPixel(mem, x, y));
  SelectObject(mem, old);
  DeleteDC(mem);
  return out;
}

// A w x h bitmap of the given depth whose pixel (x, y) is color(x, y).
template <typename F>
HBITMAP MakeBitmap(int w, int h, int bits, F color) {
  HBITMAP bmp = CreateBitmap(w, h, 1, bits, nullptr);
  std::vector<RGBQUAD> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      COLORREF c = color(x, y);
      px[size_t(y) * w + x] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
    }
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top row first
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  SetDIBits(screen, bmp, 0, h, px.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return bmp;
}

// A bottom-up DIB section of the given depth whose pixel (x, y) is color(x, y)
// as that depth can hold it.
template <typename F>
HBITMAP MakeDib(int w, int h, int bits, F color) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = static_cast<WORD>(bits);
  bi.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pixels, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetPixel(dc, x, y, color(x, y));
  SelectObject(dc, old);
  DeleteDC(dc);
  return dib;
}

// A colourful pattern with no two neighbours alike.
inline COLORREF Pattern(int x, int y) {
  return RGB((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x * 113 + y * 29 + 7) & 0xFF);
}

// Black and white for monochrome images, the corner black unless `shift`.
inline COLORREF Checks(int x, int y, int shift = 0) {
  return ((x / 2 + y + shift) & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// The pixels of color over a w x h image, top row first.
template <typename F>
std::vector<COLORREF> Expected(int w, int h, F color) {
  std::vector<COLORREF> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.push_back(color(x, y));
  return out;
}

// Path of a file shipped beside the test executable.
inline std::string BesideExe(const char* name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string s = path;
  return s.substr(0, s.find_last_of("\\/") + 1) + name;
}

// A scratch path in the temporary directory.
inline std::string TempPath(const char* name) {
  char dir[MAX_PATH] = {};
  GetTempPathA(sizeof dir, dir);
  return std::string(dir) + name;
}

constexpr COLORREF kRed = RGB(255, 0, 0);

// The 5 x 3 pattern of red_corner.bmp (see make_images.py), top row first.
inline const std::vector<COLORREF>& RedCorner() {
  static const std::vector<COLORREF> pixels = [] {
    const char* rows[] = {"RGRBW", "KRYRG", "BWRDR"};
    std::vector<COLORREF> out;
    for (const char* row : rows)
      for (const char* c = row; *c; ++c) switch (*c) {
          case 'R': out.push_back(kRed); break;
          case 'G': out.push_back(RGB(0, 255, 0)); break;
          case 'B': out.push_back(RGB(0, 0, 255)); break;
          case 'W': out.push_back(RGB(255, 255, 255)); break;
          case 'K': out.push_back(RGB(0, 0, 0)); break;
          case 'Y': out.push_back(RGB(255, 255, 0)); break;
          default: out.push_back(RGB(64, 64, 64)); break;
        }
    return out;
  }();
  return pixels;
}
constexpr int kRedCornerWidth = 5;
constexpr int kRedCornerHeight = 3;

}  // namespace bitmap_fixtures
