#include "brimlo/graphics/bitmap.h"

#include "brimlo/graphics/canvas.h"
#include "lists/file_save.h"
#include "lists/report.h"
#include "lists/wide_text.h"

#include <algorithm>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

namespace brimlo {

namespace {

constexpr UINT kLoadFromFile = 0x10;        // LR_LOADFROMFILE
constexpr UINT kLoadTransparent = 0x20;     // LR_LOADTRANSPARENT
constexpr UINT kCopyFromResource = 0x4000;  // LR_COPYFROMRESOURCE

// A memory context compatible with `like` holding `object`, restored and
// deleted at the end of the scope. `ok` tells whether the selection worked: a
// bitmap selected into another context, a device-dependent bitmap of another
// depth than the context's, or none at all, cannot be.
struct MemoryContext {
  HDC dc;
  HGDIOBJ previous = nullptr;
  bool ok = false;
  MemoryContext(HDC like, HGDIOBJ object) : dc(CreateCompatibleDC(like)) {
    if (dc && object) {
      previous = SelectObject(dc, object);
      ok = previous != nullptr && previous != HGDI_ERROR;
    }
  }
  ~MemoryContext() {
    if (ok) SelectObject(dc, previous);
    if (dc) DeleteDC(dc);
  }
  MemoryContext(const MemoryContext&) = delete;
  MemoryContext& operator=(const MemoryContext&) = delete;
};

BITMAP DescriptionOf(HBITMAP h) {
  BITMAP bm{};
  if (h) GetObjectA(h, sizeof bm, &bm);
  return bm;
}


// A device-dependent bitmap of h's size and depth holding h's pixels, or null.
// The pixels travel through GetDIBits/SetDIBits, which, unlike selecting h into
// a context, also work while h sits in another context (an image list's store).
HBITMAP CopyOf(HBITMAP h) {
  BITMAP bm{};
  if (!h || !GetObjectA(h, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
  bm.bmBits = nullptr;  // a DIB section reports its bits; the copy gets its own
  HBITMAP copy = Checked(CreateBitmapIndirect(&bm), FailureGdiObject);
  if (!copy) return nullptr;

  // Palette depths keep their indexes and colour table; deeper ones go through
  // 32 bits, which holds any of them without loss.
  const int bits = bm.bmBitsPixel <= 8 ? bm.bmBitsPixel : 32;
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = bm.bmWidth;
  info.header.biHeight = bm.bmHeight;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bits);
  info.header.biCompression = BI_RGB;

  const uint64_t stride = (static_cast<uint64_t>(bm.bmWidth) * bits + 31) / 32 * 4;
  const uint64_t size = stride * static_cast<uint64_t>(bm.bmHeight);
  bool copied = false;
  if (size <= static_cast<uint64_t>(INT_MAX)) {
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[static_cast<size_t>(size)]);
    if (pixels) {
      // The device context is a GDI object too: a full table refuses it.
      if (HDC dc = Checked(CreateCompatibleDC(nullptr), FailureGdiObject)) {
        auto* bi = reinterpret_cast<BITMAPINFO*>(&info);
        const UINT lines = static_cast<UINT>(bm.bmHeight);
        copied = GetDIBits(dc, h, 0, lines, pixels.get(), bi, DIB_RGB_COLORS) == bm.bmHeight &&
                 SetDIBits(dc, copy, 0, lines, pixels.get(), bi, DIB_RGB_COLORS) == bm.bmHeight;
        DeleteDC(dc);
      }
    }
  }
  if (!copied) {
    DeleteObject(copy);
    return nullptr;
  }
  return copy;
}

void PutU16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

void PutU32(unsigned char* p, uint32_t v) {
  PutU16(p, v);
  PutU16(p + 2, v >> 16);
}

}  // namespace

TBitmap::~TBitmap() {
  delete Canvas;
  if (Handle) DeleteObject(Handle);
  if (Mask && Mask != Handle) DeleteObject(Mask);
}

TCanvas* TBitmap::GetCanvas() {
  if (!Canvas) {
    Canvas = new (std::nothrow) TCanvas();
    if (Canvas) Canvas->Bitmap = this;
  }
  return Canvas;
}

int TBitmap::GetBitsPerPixel() {
  Refresh();
  return BitsPerPixel;
}

int TBitmap::GetWidth() {
  Refresh();
  return Width;
}

int TBitmap::GetHeight() {
  Refresh();
  return Height;
}

COLORREF TBitmap::GetTransparentColor() {
  Refresh();
  return TransparentColor;
}

void TBitmap::SetMask(HBITMAP value) {
  HBITMAP previous = Mask;
  Mask = value;
  if (previous && previous != value && previous != Handle) DeleteObject(previous);
}

void TBitmap::SetHandle(HBITMAP value) {
  Replace(value);
  Changed(false);
}

void TBitmap::Replace(HBITMAP image) {
  HBITMAP previous = Handle;
  Handle = image;
  if (previous && previous != image && previous != Mask) DeleteObject(previous);
}

void TBitmap::Changed(bool notify) {
  Refresh();
  MakeMask(nullptr);
  if (notify && OnChange) OnChange(this);
}

void TBitmap::Refresh() {
  const BITMAP bm = DescriptionOf(Handle);
  BitsPerPixel = bm.bmBitsPixel;
  Width = bm.bmWidth;
  Height = bm.bmHeight;
  MemoryContext image(nullptr, Handle);
  // Without an image there is no pixel to read: black, as a cleared image reads.
  TransparentColor = image.ok ? GetPixel(image.dc, 0, 0) : 0;
}

void TBitmap::MakeMask(HDC dc) {
  // A null dc makes the memory contexts compatible with the screen.
  const BITMAP bm = DescriptionOf(Handle);
  HBITMAP mask = CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr);
  if (!mask && bm.bmWidth > 0 && bm.bmHeight > 0) ReportFailure(FailureGdiObject, GetLastError());
  {
    MemoryContext image(dc, Handle);
    MemoryContext monochrome(dc, mask);
    if (image.ok && monochrome.ok && bm.bmBitsPixel == 1) {
      // Monochrome to monochrome copies bits without matching colours, which
      // would mark the white pixels whatever the transparent colour and then
      // blacken the whole image; compare here instead (white pixels are 1).
      const DWORD select = TransparentColor == RGB(255, 255, 255) ? SRCCOPY
                           : TransparentColor == RGB(0, 0, 0)     ? NOTSRCCOPY
                                                                  : BLACKNESS;
      BitBlt(monochrome.dc, 0, 0, bm.bmWidth, bm.bmHeight, image.dc, 0, 0, select);
    } else if (image.ok && monochrome.ok) {
      // Colour to monochrome: the background colour becomes 1, all else 0.
      SetBkColor(image.dc, TransparentColor);
      BitBlt(monochrome.dc, 0, 0, bm.bmWidth, bm.bmHeight, image.dc, 0, 0, SRCCOPY);
    }
  }
  SetMask(mask);
}

bool TBitmap::LoadFromFile(const char* name) {
  const UINT flags = kLoadFromFile | (Transparent ? kLoadTransparent : 0);
  Replace(static_cast<HBITMAP>(Checked(
      LoadImageW(nullptr, WideFromAnsi(name).c_str(), IMAGE_BITMAP, 0, 0, flags), FailureFileRead)));
  Changed(true);
  return Handle != nullptr;
}

void TBitmap::LoadFromResource(const char* name) {
  const UINT flags = kCopyFromResource | (Transparent ? kLoadTransparent : 0);
  Replace(static_cast<HBITMAP>(Checked(
      LoadImageW(GetModuleHandleW(nullptr), WideFromAnsi(name).c_str(), IMAGE_BITMAP, 0, 0, flags),
      FailureFileRead)));
  Changed(true);
}

void TBitmap::Load(const char* name) {
  if (FindResourceW(GetModuleHandleW(nullptr), WideFromAnsi(name).c_str(), MAKEINTRESOURCEW(2)))  // RT_BITMAP
    LoadFromResource(name);
  else
    LoadFromFile(name);
}

bool TBitmap::SaveToFile(const char* name) {
  // The image's own size, not the fields, which an application may have set.
  const BITMAP bm = DescriptionOf(Handle);
  if (bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
  const uint64_t stride64 = (static_cast<uint64_t>(bm.bmWidth) * 3 + 3) & ~uint64_t(3);
  const uint64_t imageSize64 = stride64 * static_cast<uint64_t>(bm.bmHeight);
  constexpr uint32_t kHeaderSize = 54;
  // The format's sizes are 32-bit; within them, so is every size below.
  if (imageSize64 > UINT32_MAX - kHeaderSize) return false;
  const size_t stride = static_cast<size_t>(stride64);
  const size_t imageSize = static_cast<size_t>(imageSize64);

  // The rows go to the file a strip at a time through one buffer of about
  // 256 KiB: a buffer the size of the file would be fresh pages on every
  // save, which cost about as much as writing them.
  constexpr size_t kStripBytes = size_t(256) << 10;
  const size_t height = static_cast<size_t>(bm.bmHeight);
  const size_t stripRows = std::max<size_t>(1, std::min(height, kStripBytes / stride));
  std::unique_ptr<unsigned char[]> strip(new (std::nothrow) unsigned char[stripRows * stride]);
  if (!strip) {
    ReportFailure(FailureFileWrite, ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = bm.bmWidth;
  info.bmiHeader.biHeight = bm.bmHeight;  // bottom row first, as the file stores it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  // The rows from the bottom one up, from row `first` on; false when the
  // image could not give them all.
  auto read = [&](size_t first, size_t rows) {
    const int lines = GetDIBits(dc, Handle, static_cast<UINT>(first), static_cast<UINT>(rows), strip.get(), &info,
                                DIB_RGB_COLORS);
    if (lines != static_cast<int>(rows)) return false;
    // The row ends are zero in the file; GetDIBits does not promise that.
    const size_t used = static_cast<size_t>(bm.bmWidth) * 3;
    if (used < stride)
      for (size_t y = 0; y < rows; ++y) std::fill(strip.get() + y * stride + used, strip.get() + (y + 1) * stride, 0);
    return true;
  };

  unsigned char header[kHeaderSize] = {};
  header[0] = 'B';
  header[1] = 'M';
  PutU32(header + 2, static_cast<uint32_t>(kHeaderSize + imageSize));
  PutU32(header + 10, kHeaderSize);
  PutU32(header + 14, 40);
  PutU32(header + 18, static_cast<uint32_t>(bm.bmWidth));
  PutU32(header + 22, static_cast<uint32_t>(bm.bmHeight));
  PutU16(header + 26, 1);
  PutU16(header + 28, 24);
  PutU32(header + 34, static_cast<uint32_t>(imageSize));

  // An image that cannot be read makes no file: the first strip is read
  // before the file is opened. A short file would be a broken image: the old
  // file stays until the new one is complete.
  size_t rows = std::min(stripRows, height);
  bool readable = read(0, rows);
  bool saved = false;
  if (readable) {
    ReplacingSave save(name);
    save.Write(reinterpret_cast<const char*>(header), kHeaderSize);
    for (size_t first = 0; save.Good();) {
      if (!save.Write(reinterpret_cast<const char*>(strip.get()), rows * stride)) break;
      first += rows;
      if (first == height) {
        saved = save.Commit();
        break;
      }
      rows = std::min(stripRows, height - first);
      // A save that is not committed leaves the old file.
      if (!(readable = read(first, rows))) break;
    }
  }
  DeleteDC(dc);
  return saved;
}

void TBitmap::Assign(const TBitmap& source) {
  if (source.Handle) AssignHandle(source.Handle);
}

void TBitmap::AssignHandle(HBITMAP h) {
  HBITMAP copy = CopyOf(h);
  if (!copy) return;
  Replace(copy);
  Changed(true);
}

void TBitmap::Blit(HDC dc, int x, int y, int width, int height, bool stretch, HBITMAP source,
                   DWORD rop) {
  const BITMAP bm = DescriptionOf(Handle);
  MemoryContext memory(dc, source);
  if (!memory.ok) return;
  if (stretch)
    StretchBlt(dc, x, y, width, height, memory.dc, 0, 0, bm.bmWidth, bm.bmHeight, rop);
  else
    BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, memory.dc, 0, 0, rop);
}

void TBitmap::Draw(HDC dc, int x, int y) { Blit(dc, x, y, 0, 0, false, Handle, SRCCOPY); }

void TBitmap::StretchDraw(HDC dc, int x, int y, int width, int height) {
  Blit(dc, x, y, width, height, true, Handle, SRCCOPY);
}

// The image keeps its transparent colour, so it is laid over the
// background in three steps: background XOR image, AND the mask (its 1s,
// the transparent pixels, keep what is there; its 0s clear it), XOR the
// image again. Where the mask is 1 the background comes back, elsewhere the
// image shows. A monochrome mask reaches a colour context through its text
// (0) and background (1) colours, which must be black and white.
void TBitmap::BlitTransparent(HDC dc, int x, int y, int width, int height, bool stretch) {
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  Blit(dc, x, y, width, height, stretch, Handle, SRCINVERT);
  Blit(dc, x, y, width, height, stretch, Mask, SRCAND);
  Blit(dc, x, y, width, height, stretch, Handle, SRCINVERT);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

void TBitmap::DrawTransparent(HDC dc, int x, int y) { BlitTransparent(dc, x, y, 0, 0, false); }

void TBitmap::StretchDrawTransparent(HDC dc, int x, int y, int width, int height) {
  BlitTransparent(dc, x, y, width, height, true);
}

}  // namespace brimlo

namespace brimlo {

void DrawBitmap(TCanvas& canvas, int x, int y, TBitmap& bitmap) {
  if (!canvas.BeginDraw()) return;
  bitmap.Draw(canvas.DC, x, y);
  canvas.EndDraw();
}

void DrawBitmapTransparent(TCanvas& canvas, int x, int y, TBitmap& bitmap) {
  if (!canvas.BeginDraw()) return;
  bitmap.DrawTransparent(canvas.DC, x, y);
  canvas.EndDraw();
}

namespace {

template <typename Member>
void Forward(Member* member, int which) {
  auto* set = static_cast<TGraphicSet*>(member->Owner);
  if (!set) return;
  set->LastChanged = which;
  if (set->OnChange) set->OnChange(set, member);
}

void BitmapChanged(TBitmap* member) { Forward(member, TGraphicSet::ChangedBitmap); }
void IconChanged(TIcon* member) { Forward(member, TGraphicSet::ChangedIcon); }
void CursorChanged(TCursor* member) { Forward(member, TGraphicSet::ChangedCursor); }

}  // namespace

// The members are built before the wiring, so their construction tells nobody.
TGraphicSet::TGraphicSet() {
  Icon.Owner = this;
  Icon.OnChange = IconChanged;
  Cursor.Owner = this;
  Cursor.OnChange = CursorChanged;
  Bitmap.Owner = this;
  Bitmap.OnChange = BitmapChanged;
}

TGraphicSet& TGraphicSet::operator=(const TGraphicSet& source) {
  LastChanged = source.LastChanged;
  Icon.Assign(source.Icon);
  Cursor.Assign(source.Cursor);
  Bitmap.Assign(source.Bitmap);
  OnChange = source.OnChange;
  return *this;
}

}  // namespace brimlo
