// Pictures of the screen and of BMP files, and the process under test.
#include "brimlo/testkit.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace brimlo {
namespace testkit {

// Pixels holds rows one after another, top row first: with Width 10, the point (3, 2) is element
// 23. A point outside the picture gives CLR_INVALID instead of reading past the vector.
COLORREF Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return CLR_INVALID;
  return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
}

bool Picture::operator==(const Picture& other) const {
  return Width == other.Width && Height == other.Height && Pixels == other.Pixels;
}

namespace {

// Bounds the buffers: at the limit 32-bit pixels take 16384 * 16384 * 4 = 2^30 bytes, so sizes and
// offsets still fit 32 bits.
constexpr int kLargestSide = 16384;

// The screen's pixels of the window's rectangle as a top-down 32-bit DIB,
// handed to use(bits, width, height) while it exists.
template <class Use>
bool WithScreenPixels(HWND window, Use use) {
  RECT r{};
  if (!window || !GetWindowRect(window, &r)) return false;
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) return false;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // The negative height puts the top row first in memory, the order both callers index by.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool done = false;
  if (bmp && mem) {
    HGDIOBJ old = SelectObject(mem, bmp);
    // The source is the screen, so whatever covers the window is copied too.
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // GDI may batch the blit; the bits can be read directly only once it is flushed.
    GdiFlush();
    done = use(static_cast<const BYTE*>(bits), w, h);
    // A bitmap still selected into a device context can't be deleted, so the old one goes back
    // first.
    SelectObject(mem, old);
  }
  if (bmp) DeleteObject(bmp);
  if (mem) DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return done;
}

// unique_ptr calls this only for a non-null file, so a failed fopen needs no check here.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

Picture PictureOf(HWND window) {
  Picture p;
  WithScreenPixels(window, [&](const BYTE* bits, int w, int h) {
    p.Width = w;
    p.Height = h;
    p.Pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Each pixel is stored as blue, green, red and an unused byte, while RGB takes red first.
    for (size_t i = 0; i < p.Pixels.size(); ++i) p.Pixels[i] = RGB(bits[i * 4 + 2], bits[i * 4 + 1], bits[i * 4]);
    return true;
  });
  return p;
}

bool SaveScreenshot(HWND window, const char* path) {
  if (!path || !*path) return false;
  return WithScreenPixels(window, [&](const BYTE* bits, int w, int h) {
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path, "wb"));
    if (!f) return false;
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    DWORD stride = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    fh.bfSize = fh.bfOffBits + stride * static_cast<DWORD>(h);
    BITMAPINFOHEADER ih{};
    ih.biSize = sizeof ih;
    ih.biWidth = w;
    ih.biHeight = h;  // bottom-up, as most readers expect
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    bool ok = std::fwrite(&fh, sizeof fh, 1, f.get()) == 1 && std::fwrite(&ih, sizeof ih, 1, f.get()) == 1;
    std::vector<BYTE> row(stride, 0);
    for (int y = h - 1; ok && y >= 0; --y) {
      const BYTE* src = bits + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
      // Drops each pixel's fourth byte; the padding at the end of the row keeps its initial zeros.
      for (int x = 0; x < w; ++x) std::memcpy(&row[static_cast<size_t>(x) * 3], src + x * 4, 3);
      ok = std::fwrite(row.data(), 1, stride, f.get()) == stride;
    }
    return ok;
  });
}

Picture ReadBmpFile(const char* path) {
  Picture p;
  if (!path) return p;
  std::unique_ptr<FILE, FileCloser> f(std::fopen(path, "rb"));
  if (!f) return p;
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  if (std::fread(&fh, sizeof fh, 1, f.get()) != 1 || std::fread(&ih, sizeof ih, 1, f.get()) != 1) return p;
  int depth = ih.biBitCount;
  if (fh.bfType != 0x4D42 || ih.biSize < sizeof ih || ih.biCompression != BI_RGB || (depth != 24 && depth != 32))
    return p;
  int w = ih.biWidth;
  bool bottomUp = ih.biHeight > 0;
  int h = bottomUp ? ih.biHeight : -ih.biHeight;
  if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) return p;
  size_t bytes = static_cast<size_t>(depth / 8);
  size_t stride = (static_cast<size_t>(w) * bytes + 3) & ~static_cast<size_t>(3);
  std::vector<BYTE> data(stride * static_cast<size_t>(h));
  // Seeking to bfOffBits skips whatever lies between the headers and the pixels, such as a longer
  // info header.
  if (std::fseek(f.get(), static_cast<long>(fh.bfOffBits), SEEK_SET) != 0 ||
      std::fread(data.data(), 1, data.size(), f.get()) != data.size())
    return p;
  // Filled in only after all the data is read, so every failure above returns an empty picture.
  p.Width = w;
  p.Height = h;
  p.Pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    // A bottom-up file stores the last row first: with h = 4, row 0 is the stored row 3.
    const BYTE* row = data.data() + stride * static_cast<size_t>(bottomUp ? h - 1 - y : y);
    for (int x = 0; x < w; ++x) {
      const BYTE* px = row + static_cast<size_t>(x) * bytes;
      p.Pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = RGB(px[2], px[1], px[0]);
    }
  }
  return p;
}

Process::~Process() { Terminate(); }

bool Process::Start(const char* commandLine, DWORD timeoutMs) {
  Terminate();
  if (!commandLine || !*commandLine) return false;
  // CreateProcessA takes a writable command line, hence the copy with its terminating null.
  std::vector<char> command(commandLine, commandLine + std::strlen(commandLine) + 1);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &info_)) {
    info_ = PROCESS_INFORMATION{};
    return false;
  }
  // The result is ignored: a process without a message queue, or one slow to get idle, still
  // counts as started.
  WaitForInputIdle(info_.hProcess, timeoutMs);
  return true;
}

bool Process::Running() const {
  return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool Process::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
  if (!info_.hProcess) return false;
  // Pumps messages while waiting, so this thread's own windows keep responding. The handles stay
  // open afterwards, until Terminate.
  if (!PumpUntil([&] { return !Running(); }, timeoutMs)) return false;
  if (exitCode) GetExitCodeProcess(info_.hProcess, exitCode);
  return true;
}

// Also the cleanup for a process that has already exited. Clearing info_ makes a second call do
// nothing, which Start and the destructor rely on.
void Process::Terminate() {
  if (!info_.hProcess) return;
  if (Running()) {
    TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
  info_ = PROCESS_INFORMATION{};
}

}  // namespace testkit
}  // namespace brimlo
