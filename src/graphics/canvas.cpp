/*
 * Draws shapes and text with GDI either on an owner control's window or in a bitmap's image. The
 * drawing calls run between BeginDraw, which obtains a device context and selects the font, brush
 * and pen, and EndDraw, which undoes both, so no context is held from one call to the next. The
 * context and the objects it held before are kept in the canvas's fields, so a pair must be closed
 * before another is begun on the same canvas. Measuring text uses a context of its own and leaves
 * those fields alone.
 */
#include "brimlo/graphics/canvas.h"
#include "lists/report.h"

#include "brimlo/graphics/bitmap.h"
#include "lists/wide_text.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace brimlo {

namespace {

// A white 24-bit image to draw on, or null.
HBITMAP BlankImage(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP image = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Rows of a DIB are padded to four bytes: a width of 5 needs 15 bytes and takes 16. The padding
  // is filled along with the pixels.
  if (image) std::memset(bits, 0xFF, ((static_cast<size_t>(width) * 3 + 3) & ~size_t{3}) * static_cast<size_t>(height));
  return image;
}

// A memory device context holding the bitmap's image (made first when it has
// none), or null.
HDC BitmapDC(TBitmap& bitmap, HGDIOBJ& previous) {
  // Straight into the record: a blank image has no pixels to mask.
  if (!bitmap.Handle) bitmap.Handle = BlankImage(bitmap.Width, bitmap.Height);
  if (!bitmap.Handle) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return nullptr;
  previous = SelectObject(dc, bitmap.Handle);
  // Selection fails while the image is held by another context. The bitmap keeps its image in that
  // case, and only the new context is deleted.
  if (!previous || previous == HGDI_ERROR) {
    DeleteDC(dc);
    return nullptr;
  }
  return dc;
}

}  // namespace

// A bitmap takes precedence over the owner window. On false nothing has been selected and EndDraw
// must not be relied on to balance the call, so callers return at once.
bool TCanvas::BeginDraw() {
  if (Bitmap) {
    DC = BitmapDC(*Bitmap, PreviousBitmap);
  } else {
    // GetDC(null) is the whole screen: a control without a window draws nothing.
    if (!Owner || !Owner->Handle) return false;
    DC = Checked(GetDC(Owner->Handle), FailureGdiObject);
  }
  if (!DC) return false;
  PreviousFont = SelectObject(DC, Font.Handle);
  PreviousBrush = SelectObject(DC, Brush.Handle);
  PreviousPen = SelectObject(DC, Pen.Handle);
  return true;
}

void TCanvas::EndDraw() {
  if (!DC || (!Owner && !Bitmap)) return;
  // GDI cannot delete a pen or brush that is still selected, so the earlier objects go back before
  // the context is given up.
  SelectObject(DC, PreviousFont);
  SelectObject(DC, PreviousBrush);
  SelectObject(DC, PreviousPen);
  if (Bitmap) {
    // Frees the image for other contexts, such as the one TBitmap::Refresh selects it into.
    SelectObject(DC, PreviousBitmap);
    DeleteDC(DC);
  } else {
    ReleaseDC(Owner->Handle, DC);
  }
  DC = nullptr;
}

void TCanvas::MoveTo(int x, int y) {
  if (!BeginDraw()) return;
  MoveToEx(DC, x, y, nullptr);
  EndDraw();
}

void TCanvas::LineTo(int x, int y) {
  if (!BeginDraw()) return;
  ::LineTo(DC, x, y);
  EndDraw();
}

void TCanvas::Line(int x1, int y1, int x2, int y2) {
  if (!BeginDraw()) return;
  MoveToEx(DC, x1, y1, nullptr);
  ::LineTo(DC, x2, y2);
  EndDraw();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (!BeginDraw()) return;
  ::Rectangle(DC, left, top, right, bottom);
  EndDraw();
}

void TCanvas::Rectangle(const RECT& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }

void TCanvas::RoundRect(int left, int top, int right, int bottom, int width, int height) {
  if (!BeginDraw()) return;
  ::RoundRect(DC, left, top, right, bottom, width, height);
  EndDraw();
}

void TCanvas::RoundRect(const RECT& rect, int width, int height) {
  RoundRect(rect.left, rect.top, rect.right, rect.bottom, width, height);
}

void TCanvas::FillRect(const RECT& rect) {
  if (!BeginDraw()) return;
  ::FillRect(DC, &rect, Brush.Handle);
  EndDraw();
}

void TCanvas::Clear(COLORREF color) {
  if (!BeginDraw()) return;
  RECT all{};
  BITMAP image{};
  // The extent comes from the image itself, not from the bitmap's Width and Height fields. Without
  // a bitmap, BeginDraw has already made sure that Owner is set.
  if (Bitmap ? GetObjectA(Bitmap->Handle, sizeof image, &image) != 0 : GetClientRect(Owner->Handle, &all) != 0) {
    if (Bitmap) all = RECT{0, 0, image.bmWidth, image.bmHeight};
    // A solid colour with no brush of its own to make and free.
    SetBkColor(DC, color);
    // With no characters to draw, ETO_OPAQUE still fills the rectangle with the background colour.
    ExtTextOutW(DC, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
  }
  EndDraw();
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  if (!BeginDraw()) return;
  ::Ellipse(DC, left, top, right, bottom);
  EndDraw();
}

void TCanvas::Ellipse(const RECT& rect) { Ellipse(rect.left, rect.top, rect.right, rect.bottom); }

void TCanvas::TextOut(int x, int y, const char* text, COLORREF background) {
  if (!BeginDraw()) return;
  // GDI's A functions would take each byte of a UTF-8 string for a character.
  const WideString wide = WideFromAnsi(text);
  const int length = static_cast<int>(std::min<size_t>(wide.size(), INT_MAX));
  // The value -1 (0xFFFFFFFF) stands for no background: only the glyphs are painted.
  if (background == static_cast<COLORREF>(-1)) {
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, Font.Color);
    ::TextOutW(DC, x, y, wide.c_str(), length);
    // The other branch never sets the mode and needs it opaque for its background to show.
    SetBkMode(DC, OPAQUE);
  } else {
    SetBkColor(DC, background);
    SetTextColor(DC, Font.Color);
    ::TextOutW(DC, x, y, wide.c_str(), length);
  }
  EndDraw();
}

// The text is ignored: the result is the height of the font's line, the same for every string, or
// 0 when there is no window or the metrics cannot be read.
int TCanvas::TextHeight(const char*) {
  // GetDC(null) would measure with the screen's context.
  if (!Owner || !Owner->Handle) return 0;
  HDC dc = GetDC(Owner->Handle);
  HGDIOBJ previous = SelectObject(dc, Font.Handle);
  TEXTMETRICA tm{};
  if (!GetTextMetricsA(dc, &tm)) tm = TEXTMETRICA{};
  SelectObject(dc, previous);
  ReleaseDC(Owner->Handle, dc);
  return tm.tmHeight;
}

int TCanvas::TextWidth(const char* text) {
  if (!Owner || !Owner->Handle) return 0;
  const WideString wide = WideFromAnsi(text);
  HDC dc = GetDC(Owner->Handle);
  HGDIOBJ previous = SelectObject(dc, Font.Handle);
  SIZE size{};
  const int length = static_cast<int>(std::min<size_t>(wide.size(), INT_MAX));
  if (!GetTextExtentPoint32W(dc, wide.c_str(), length, &size)) size = SIZE{};
  SelectObject(dc, previous);
  ReleaseDC(Owner->Handle, dc);
  return size.cx;
}

void TCanvas::Assign(const TCanvas& source) {
  Owner = source.Owner;
  DC = source.DC;
  PreviousFont = source.PreviousFont;
  PreviousBrush = source.PreviousBrush;
  PreviousPen = source.PreviousPen;
  Bitmap = source.Bitmap;
  PreviousBitmap = source.PreviousBitmap;
  Font.Assign(source.Font);
  // Pen and brush are rebuilt from the source's descriptions, so each canvas has handles of its
  // own to delete.
  Pen.Assign(source.Pen);
  Brush.Assign(source.Brush);
}

}  // namespace brimlo
