/*
 * Converts and splits colour values, and keeps GDI pens and brushes in step with the fields that
 * describe them. A GDI object cannot be altered once made, so a new colour, style, width or hatch
 * means building another handle. Recreate does this from the current fields through Rebuild, and
 * the destructor deletes the last handle.
 */
#include "brimlo/graphics/color.h"
#include "lists/report.h"

#include "graphics/rebuilt.h"

namespace brimlo {

// A set top bit marks a system colour whose index is the low byte: 0x80000005 gives
// GetSysColor(5), while 0x00FF0000 is returned as it is.
COLORREF ResolveColor(COLORREF c) {
  if (static_cast<LONG>(c) < 0) return GetSysColor(static_cast<int>(c & 0xFF));
  return c;
}

// The first argument lands in the byte that ColorBlue reads and the last in the one ColorRed
// reads: MakeColor(1, 2, 3) is 0x010203, whose red is 3.
COLORREF MakeColor(BYTE a, BYTE b, BYTE c) {
  return (static_cast<COLORREF>(a) << 16) | (static_cast<COLORREF>(b) << 8) | c;
}

BYTE ColorRed(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
BYTE ColorGreen(COLORREF c) { return static_cast<BYTE>((c & 0xFF00) / 0x100); }
BYTE ColorBlue(COLORREF c) { return static_cast<BYTE>((c & 0xFF0000) / 0x10000); }

namespace {

HPEN CreateFrom(const LOGPEN& d) { return CreatePenIndirect(&d); }
HBRUSH CreateFrom(const LOGBRUSH& d) { return CreateBrushIndirect(&d); }

// h's description, or zeros where it has none of this kind (an extended pen
// has no short description). The type is checked too: on 64-bit Windows a
// brush's description has a pen's size.
template <class Description>
Description DescriptionOf(HGDIOBJ h, DWORD type) {
  Description d{};
  if (GetObjectType(h) != type || GetObjectA(h, sizeof d, &d) != sizeof d) d = Description{};
  return d;
}

// Replaces the object's handle by one built from d.
template <class Object, class Description>
void Rebuild(Object& object, const Description& d) {
  if (object.Handle) DeleteObject(object.Handle);
  object.Handle = Checked(CreateFrom(d), FailureGdiObject);
}

}  // namespace

// The fields must be set before Recreate, which reads them.
TPen::TPen(int style, COLORREF color, int width) : Color(color), Style(style), Width(width) {
  Recreate();
}

TPen::~TPen() {
  if (Handle) DeleteObject(Handle);
}

void TPen::SetColor(COLORREF value) { StoreAndRecreate(*this, Color, value); }
void TPen::SetStyle(int value) { StoreAndRecreate(*this, Style, value); }
void TPen::SetWidth(int value) { StoreAndRecreate(*this, Width, value); }

// Copies the description only: h stays the caller's, and null changes nothing. A handle that is
// not a plain pen reads as zeros, which gives a solid black pen.
void TPen::SetHandle(HPEN h) {
  if (!h) return;
  // Read before Recreate deletes the old handle, so h may be this pen's own.
  const LOGPEN lp = DescriptionOf<LOGPEN>(h, OBJ_PEN);
  Color = lp.lopnColor;
  Style = static_cast<int>(lp.lopnStyle);
  Width = lp.lopnWidth.x;
  Recreate();
}

void TPen::Assign(const TPen& source) { SetHandle(source.Handle); }

void TPen::Recreate() {
  LOGPEN lp{};
  lp.lopnStyle = static_cast<UINT>(Style);
  lp.lopnWidth.x = Width;
  lp.lopnColor = Color;
  Rebuild(*this, lp);
}

TBrush::TBrush(int style, COLORREF color, int hatch) : Color(color), Style(style), Hatch(hatch) {
  Recreate();
}

TBrush::~TBrush() {
  if (Handle) DeleteObject(Handle);
}

void TBrush::SetColor(COLORREF value) { StoreAndRecreate(*this, Color, value); }
void TBrush::SetStyle(int value) { StoreAndRecreate(*this, Style, value); }
void TBrush::SetHatch(int value) { StoreAndRecreate(*this, Hatch, value); }

// Works as for a pen: the brush is rebuilt from h's description and h itself is not kept.
void TBrush::SetHandle(HBRUSH h) {
  if (!h) return;
  const LOGBRUSH lb = DescriptionOf<LOGBRUSH>(h, OBJ_BRUSH);
  Color = lb.lbColor;
  Style = static_cast<int>(lb.lbStyle);
  Hatch = static_cast<int>(lb.lbHatch);
  Recreate();
}

void TBrush::Assign(const TBrush& source) { SetHandle(source.Handle); }

void TBrush::Recreate() {
  LOGBRUSH lb{};
  lb.lbStyle = static_cast<UINT>(Style);
  lb.lbColor = Color;
  lb.lbHatch = static_cast<ULONG_PTR>(Hatch);
  Rebuild(*this, lb);
}

}  // namespace brimlo
